#include "sdk/desktop/Worker.h"

#include <exception>

#include "engine/Log.h"

namespace quill::sdk {

Worker::~Worker() {
  std::unique_lock lock(state_->mutex);
  state_->stop = true;
  state_->jobs.clear();
  state_->changed.notify_all();
  bool idle = true;
  if (exitWait_ == kWaitForever)
    state_->changed.wait(lock, [&] { return !state_->busy; });
  else
    idle = state_->changed.wait_for(lock, exitWait_, [&] { return !state_->busy; });
  lock.unlock();
  if (!thread_.joinable()) return;
  if (idle) {
    thread_.join();
  } else {
    log::warning("a background job is still running after {} ms; it is left to finish on its own", exitWait_.count());
    thread_.detach();
  }
}

void Worker::run(std::function<void()> job) {
  {
    const std::lock_guard lock(state_->mutex);
    state_->jobs.push_back(std::move(job));
    if (!thread_.joinable()) thread_ = std::thread([state = state_] { loop(state); });
  }
  state_->changed.notify_all();
}

void Worker::drain() {
  std::unique_lock lock(state_->mutex);
  state_->changed.wait(lock, [&] { return state_->jobs.empty() && !state_->busy; });
}

void Worker::loop(const std::shared_ptr<State>& state) {
  std::unique_lock lock(state->mutex);
  while (true) {
    state->changed.wait(lock, [&] { return state->stop || !state->jobs.empty(); });
    if (state->stop) return;
    auto job = std::move(state->jobs.front());
    state->jobs.pop_front();
    state->busy = true;
    lock.unlock();
    try {
      job();
    } catch (const std::exception& e) {
      log::error("background job failed: {}", e.what());
    }
    job = nullptr;  // what the job holds goes now, on this thread, not with the last reference
    lock.lock();
    state->busy = false;
    state->changed.notify_all();
  }
}

}  // namespace quill::sdk
