// The browser build has no threads: the jobs the desktop hands to a thread (showing a
// notification, which the page does without blocking) run at once, in order, on the caller's.
#include "sdk/desktop/Worker.h"

#include <exception>

#include "engine/Log.h"

namespace quill::sdk {

Worker::~Worker() = default;

void Worker::run(std::function<void()> job) {
  try {
    job();
  } catch (const std::exception& e) {
    log::error("background job failed: {}", e.what());
  }
}

void Worker::drain() {}

void Worker::loop(const std::shared_ptr<State>&) {}

}  // namespace quill::sdk
