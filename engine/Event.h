#pragma once
// Event<Args...>: a list of listeners called in order. Listeners added or removed while the
// event runs take effect from the next call. Copying an element does not copy listeners
// (a copy starts with none; wire it after instantiate()). A listener that throws is logged
// and the others still run.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Contain.h"

namespace quill {

template <typename... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using Id = std::uint64_t;

  Event() = default;
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }

  Id addListener(Listener fn) {
    const Id id = nextId_++;
    listeners_.push_back({id, std::move(fn)});
    return id;
  }
  void removeListener(Id id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void removeAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }
  bool empty() const { return listeners_.empty(); }

  void invoke(Args... args) const {
    if (listeners_.empty()) return;
    const auto snapshot = listeners_;  // a listener may change the list (or destroy its owner)
    for (const auto& e : snapshot)
      if (e.fn) contain([&] { e.fn(args...); }, "an event listener");
  }

 private:
  struct Entry {
    Id id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  Id nextId_ = 1;
};

}  // namespace quill
