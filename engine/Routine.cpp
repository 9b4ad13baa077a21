#include <algorithm>
#include <exception>
#include <limits>

#include "engine/Component.h"
#include "engine/Contain.h"
#include "engine/Log.h"
#include "engine/RoutineScheduler.h"

namespace quill {

namespace {
// Time comparisons tolerate float accumulation (six steps of 1/60 s are 0.1 s).
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

// ---------------------------------------------------------------- coroutine plumbing

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle self) noexcept {
  promise_type& p = self.promise();
  RoutineTask* task = p.task;
  if (p.parent && task && !task->finished) {
    task->leaf = p.parent;
    task->wait = RoutineTask::Wait::None;
    return p.parent;
  }
  if (task) task->finished = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    log::error("routine stopped by an exception: {}", e.what());
  } catch (...) {
    log::error("routine stopped by an unknown exception");
  }
  // The whole nest ends: the parents do not continue after a failed child.
  if (task) task->finished = true;
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
  promise_type& cp = child.promise();
  cp.task = parent.promise().task;
  cp.parent = parent;
  if (cp.task) {
    cp.task->leaf = child;
    cp.task->wait = RoutineTask::Wait::None;
  }
  return child;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
  RoutineTask* t = h.promise().task;
  t->wait = RoutineTask::Wait::Seconds;
  t->waitFrame = t->scheduler->frame();
  t->waitSeconds = seconds;
  t->waited = 0;
}

void NextFrame::await_suspend(Routine::Handle h) const {
  RoutineTask* t = h.promise().task;
  t->wait = RoutineTask::Wait::Frame;
  t->waitFrame = t->scheduler->frame();
}

void WaitUntil::await_suspend(Routine::Handle h) {
  RoutineTask* t = h.promise().task;
  t->wait = RoutineTask::Wait::Until;
  t->waitFrame = t->scheduler->frame();
  t->until = std::move(predicate);
}

// ---------------------------------------------------------------- scheduler

RoutineScheduler::~RoutineScheduler() { stopAll(); }

RoutineHandle RoutineScheduler::start(Routine routine, const Component* owner) {
  if (!routine || routine.done()) return {};
  auto task = std::make_unique<RoutineTask>();
  task->id = nextId_++;
  task->owner = owner;
  task->scheduler = this;
  task->leaf = routine.handle();
  task->leaf.promise().task = task.get();
  task->root = std::move(routine);
  RoutineTask& t = *task;
  tasks_.push_back(std::move(task));
  const RoutineHandle handle{t.id};
  run(t);
  return handle;
}

void RoutineScheduler::run(RoutineTask& task) {
  task.running = true;
  task.wait = RoutineTask::Wait::None;
  task.leaf.resume();
  task.running = false;
  if (task.finished || task.stopRequested) finish(task);
}

void RoutineScheduler::finish(RoutineTask& task) {
  task.finished = true;
  task.until = nullptr;
  // Destroying the root frame destroys every suspended child with it.
  Routine dead = std::move(task.root);
  task.leaf = {};
  needsCompact_ = true;
  if (!stepping_) compact();
}

void RoutineScheduler::stop(RoutineHandle handle) {
  if (!handle) return;
  for (auto& t : tasks_) {
    if (t->id != handle.id || t->finished) continue;
    if (t->running) t->stopRequested = true;
    else finish(*t);
    return;
  }
}

void RoutineScheduler::stopOwnedBy(const Component* owner) {
  if (!owner) return;
  // finish() may compact; iterate by index and re-check the size.
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    RoutineTask& t = *tasks_[i];
    if (t.owner != owner || t.finished) continue;
    if (t.running) {
      t.stopRequested = true;
    } else {
      const bool wasStepping = stepping_;
      stepping_ = true;  // defer compaction until the loop is done
      finish(t);
      stepping_ = wasStepping;
    }
  }
  if (!stepping_) compact();
}

void RoutineScheduler::stopAll() {
  const bool wasStepping = stepping_;
  stepping_ = true;
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    RoutineTask& t = *tasks_[i];
    if (t.finished) continue;
    if (t.running) t.stopRequested = true;
    else finish(t);
  }
  stepping_ = wasStepping;
  if (!stepping_) compact();
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
  for (const auto& t : tasks_)
    if (t->id == handle.id) return !t->finished && !t->stopRequested;
  return false;
}

std::size_t RoutineScheduler::runningCount() const {
  std::size_t n = 0;
  for (const auto& t : tasks_) n += (!t->finished && !t->stopRequested) ? 1 : 0;
  return n;
}

RoutineScheduler::Owners RoutineScheduler::ownersOf(const RoutineTask& t) {
  Owners state = Owners::Live;
  for (Routine::Handle h = t.leaf; h; h = h.promise().parent) {
    const Routine::promise_type& p = h.promise();
    if (!p.self) continue;
    if (p.selfToken.expired()) return Owners::Gone;  // never look at p.self then
    if (p.self->destroyPending()) state = Owners::Pending;
  }
  return state;
}

bool RoutineScheduler::ready(RoutineTask& t, float dt) {
  if (frame_ <= t.waitFrame) return false;  // never in the frame that waited
  switch (t.wait) {
    case RoutineTask::Wait::None:
    case RoutineTask::Wait::Frame: return true;
    case RoutineTask::Wait::Seconds:
      // The frame right after the wait is where counting starts.
      if (frame_ > t.waitFrame + 1) t.waited += dt;
      return t.waited + kTimeEpsilon >= t.waitSeconds;
    case RoutineTask::Wait::Until: {
      if (!t.until) return true;
      // Held in a local while it runs: it may stop this very routine, which clears t.until.
      std::function<bool()> predicate = std::move(t.until);
      bool done = false;
      // A predicate that throws ends its routine, as an exception inside the routine would.
      if (!contain([&] { done = predicate(); }, "the predicate of a routine's waitUntil")) {
        finish(t);
        return false;
      }
      if (!done && !t.finished) t.until = std::move(predicate);
      return done;
    }
  }
  return true;
}

void RoutineScheduler::step(float dt) {
  struct Stepping {
    RoutineScheduler& s;
    bool was;
    ~Stepping() {
      s.stepping_ = was;
      if (!was) s.compact();
    }
  } stepping{*this, stepping_};
  stepping_ = true;
  // Routines started during this step are appended and wait for the next frame anyway.
  const std::size_t count = tasks_.size();
  for (std::size_t i = 0; i < count && i < tasks_.size(); ++i) {
    RoutineTask& t = *tasks_[i];
    if (t.finished || t.running) continue;
    if (t.owner && t.owner->destroyPending()) continue;  // stopped at the end of the frame
    if (const Owners owners = ownersOf(t); owners != Owners::Live) {
      if (owners == Owners::Gone) finish(t);  // a routine of the nest lost its object
      continue;
    }
    if (!ready(t, dt)) continue;
    if (t.finished) continue;  // a predicate may have stopped it
    t.until = nullptr;
    run(t);
  }

  // Delayed calls: move the due ones out first, since a call may schedule or cancel others.
  dueInvokes_.clear();
  for (auto& inv : invokes_) {
    if (!inv.cancelled && frame_ > inv.frame && time_ + kTimeEpsilon >= inv.due &&
        !(inv.owner && inv.owner->destroyPending())) {
      dueInvokes_.push_back(std::move(inv));
      inv.cancelled = true;
    }
  }
  std::erase_if(invokes_, [](const Invoke& inv) { return inv.cancelled; });
  for (std::size_t i = 0; i < dueInvokes_.size(); ++i) {
    if (dueInvokes_[i].cancelled) continue;
    if (const Component* owner = dueInvokes_[i].owner; owner && owner->destroyPending()) continue;
    auto fn = std::move(dueInvokes_[i].fn);
    if (fn) contain(fn, "a delayed call");
  }
  dueInvokes_.clear();
}

double RoutineScheduler::nextDue() const {
  double due = std::numeric_limits<double>::infinity();
  for (const auto& task : tasks_) {
    const RoutineTask& t = *task;
    if (t.finished || t.stopRequested) continue;
    // A wait counts the frames after the one after it: that frame is needed first.
    if (t.wait != RoutineTask::Wait::Seconds || frame_ <= t.waitFrame) return time_;
    due = std::min(due, time_ + std::max(0.0, t.waitSeconds - t.waited - kTimeEpsilon));
  }
  for (const Invoke& inv : invokes_)
    if (!inv.cancelled) due = std::min(due, std::max(inv.due - kTimeEpsilon, time_));
  return due;
}

void RoutineScheduler::compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  std::erase_if(tasks_, [](const std::unique_ptr<RoutineTask>& t) { return t->finished; });
}

void RoutineScheduler::invoke(std::function<void()> fn, float delay, const Component* owner) {
  invokes_.push_back({owner, frame_, time_ + double(delay), std::move(fn), false});
}

void RoutineScheduler::cancelInvokes(const Component* owner) {
  for (auto& inv : invokes_)
    if (inv.owner == owner) inv.cancelled = true;
  for (auto& inv : dueInvokes_)
    if (inv.owner == owner) inv.cancelled = true;
  if (!stepping_) std::erase_if(invokes_, [](const Invoke& inv) { return inv.cancelled; });
}

std::size_t RoutineScheduler::pendingInvokeCount() const {
  std::size_t n = 0;
  for (const auto& inv : invokes_) n += inv.cancelled ? 0 : 1;
  return n;
}

}  // namespace quill
