#pragma once
// One background thread that runs jobs in order; the stand-ins keep slow calls (HTTP,
// the desktop's notification service) off the frame loop with it. The destructor waits
// for the job in progress and drops the rest.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace quill::sdk {

class Worker {
 public:
  Worker() = default;
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  void run(std::function<void()> job);
  // Blocks until every job given so far has finished (tests).
  void drain();

 private:
  void loop();
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> jobs_;
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace quill::sdk
