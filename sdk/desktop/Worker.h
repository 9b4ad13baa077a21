#pragma once
// One background thread that runs jobs in order; the stand-ins keep slow calls (HTTP,
// the desktop's notification service) off the frame loop with it. The destructor drops the
// jobs not yet begun and waits for the one in progress, at most `exitWait`: a job that a
// hung service holds longer is left to finish alone, so closing the game never waits on it.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace quill::sdk {

class Worker {
 public:
  static constexpr std::chrono::milliseconds kWaitForever = std::chrono::milliseconds::max();

  explicit Worker(std::chrono::milliseconds exitWait = kWaitForever) : exitWait_(exitWait) {}
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // A job left behind at exit may outlive the worker's owner: it must hold (by value or
  // shared pointer) everything it touches.
  void run(std::function<void()> job);
  // Blocks until every job given so far has finished (tests).
  void drain();

 private:
  // Shared with the thread, which may outlive the worker when a job is left behind.
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::function<void()>> jobs;
    bool busy = false;
    bool stop = false;
  };
  static void loop(const std::shared_ptr<State>& state);

  std::chrono::milliseconds exitWait_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
  std::thread thread_;
};

}  // namespace quill::sdk
