#pragma once
// Runs started routines and delayed calls; the engine steps it in the routines phase.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Routine.h"

namespace quill {

class Component;

struct RoutineTask {
  enum class Wait { None, Frame, Seconds, Until };
  std::uint64_t id = 0;
  const Component* owner = nullptr;
  RoutineScheduler* scheduler = nullptr;
  Routine root;
  Routine::Handle leaf;  // innermost running routine of the nest
  Wait wait = Wait::None;
  std::int64_t waitFrame = 0;
  double waitSeconds = 0;
  double waited = 0;
  std::function<bool()> until;
  bool running = false;
  bool stopRequested = false;
  bool finished = false;
};

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Starts a routine (owned by `owner`, or by nobody) and runs it to its first wait.
  RoutineHandle start(Routine routine, const Component* owner = nullptr);
  // Stops a routine; safe from inside that routine (it ends at its next wait).
  void stop(RoutineHandle handle);
  void stopOwnedBy(const Component* owner);
  void stopAll();
  bool isRunning(RoutineHandle handle) const;
  std::size_t runningCount() const;

  // Calls fn once `delay` seconds of play time have passed, in a later frame.
  void invoke(std::function<void()> fn, float delay, const Component* owner = nullptr);
  void cancelInvokes(const Component* owner);
  std::size_t pendingInvokeCount() const;

  // Called by the engine: frame number and play time of the frame being run.
  void setFrame(std::int64_t frame, double time) {
    frame_ = frame;
    time_ = time;
  }
  std::int64_t frame() const { return frame_; }
  // Resumes every routine whose wait is over and runs the delayed calls that are due.
  void step(float dt);
  // Between frames: the play time at which a routine or delayed call is next due; the
  // current time when one needs the very next frame (a wait for a frame or a condition,
  // or a wait that starts counting in it); +infinity for none.
  double nextDue() const;

 private:
  friend struct WaitSeconds;
  friend struct NextFrame;
  friend struct WaitUntil;
  enum class Owners { Live, Pending, Gone };
  // Whether the objects of the nest's member routines are alive, being destroyed, or gone.
  static Owners ownersOf(const RoutineTask& task);
  void run(RoutineTask& task);
  void finish(RoutineTask& task);
  bool ready(RoutineTask& task, float dt);
  void compact();

  struct Invoke {
    const Component* owner;
    std::int64_t frame;
    double due;
    std::function<void()> fn;
    bool cancelled;
  };

  std::vector<std::unique_ptr<RoutineTask>> tasks_;
  std::vector<Invoke> invokes_;
  std::vector<Invoke> dueInvokes_;
  std::uint64_t nextId_ = 1;
  std::int64_t frame_ = 0;
  double time_ = 0;
  bool stepping_ = false;
  bool needsCompact_ = false;
};

}  // namespace quill
