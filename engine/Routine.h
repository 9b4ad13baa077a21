#pragma once
// Resumable routines on C++20 coroutines.
//
//   Routine Blink(Image* lamp) {          // a coroutine returning Routine
//     co_await wait(0.1f);                // resumes in the first frame after 0.1 s
//     co_await nextFrame();               // resumes in the next frame
//     co_await waitUntil([&] { return ready; });
//     co_await Fade(lamp);                // runs a nested routine to its end
//   }
//
// Timing (all resumptions happen in the routines phase, after component updates):
//  - A routine runs synchronously from its start to its first wait.
//  - nextFrame(): resumes in the next frame.
//  - wait(t): counting starts at the end of the current frame; resumes in the first frame
//    in which t seconds have passed since then (at 60 fps, 0.1 s resumes in the 7th frame
//    after the frame that waited). wait(0) behaves as nextFrame().
//  - waitUntil(p): p is checked once per frame from the next frame on; resumes when true.
// Coroutine parameters are copied into the frame, but a lambda coroutine's captures are
// not: write routines as member functions or free functions taking values or Refs.
//
// Lifetime: a routine that is a member function of a component (or element) belongs to that
// object as well as to the component that started it. Once that object is being destroyed
// its frame is not resumed; once it is gone the whole nest ends: the routine, whatever
// awaits it, and the routine that was started. So `co_await panel->hide()` never resumes
// inside a freed panel, and the awaiting routine does not go on after it.
#if __has_include(<coroutine>)  // else engine/LibcxxCompat.h, included first, brings it
#include <coroutine>
#endif
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/Object.h"

namespace quill {

class RoutineScheduler;
struct RoutineTask;

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle self) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineTask* task = nullptr;
    std::coroutine_handle<promise_type> parent;
    // The object a member routine runs on (null for free functions and lambdas).
    const Object* self = nullptr;
    std::weak_ptr<void> selfToken;

    promise_type() = default;
    // For a member function the first argument is the object itself.
    template <typename Self, typename... Args>
    explicit promise_type(Self& object, Args&...) {
      if constexpr (std::is_base_of_v<Object, std::remove_cvref_t<Self>>) {
        self = &object;
        selfToken = object.token();
      }
    }
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception();
  };

  // Awaiting a routine runs it as a child; the awaiting routine continues when it ends.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = o.handle_;
      o.handle_ = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  explicit operator bool() const { return bool(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }

  ChildAwaiter operator co_await() const noexcept { return {handle_}; }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Identifies a started routine; empty when starting failed.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

inline WaitSeconds wait(float seconds) { return {seconds}; }
inline NextFrame nextFrame() { return {}; }
inline WaitUntil waitUntil(std::function<bool()> predicate) { return {std::move(predicate)}; }

}  // namespace quill
