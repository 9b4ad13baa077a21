#pragma once
// Sends the event log's outbox to a collector: batches of events as one JSON document,
// {"events":[...]}, by HTTP POST. A batch leaves the outbox only when the collector answers
// 2xx; a refused connection, a timeout or any other status keeps it queued for the next try.
// Each event carries its id, so a collector can drop the rare repeat of a batch whose
// answer was lost.
//
// sendPending() makes one pass on the calling thread; start() runs passes on a thread of
// its own, whenever events arrive and after failures with growing pauses (1 s to 60 s).
// Going away cuts a request in flight short: the app quits at once, and the batch stays
// queued (its events may reach the collector twice; their ids tell it).
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

#include "sdk/desktop/EventLog.h"
#include "sdk/desktop/Http.h"

namespace quill::sdk {

class EventUploader {
 public:
  struct Options {
    std::size_t batchSize = 50;
    double timeoutSeconds = 10;
    double firstRetrySeconds = 1;
    double maxRetrySeconds = 60;
  };
  struct Pass {
    std::size_t sent = 0;
    bool failed = false;
  };

  EventUploader(EventLog& log, std::string url, Options options);
  EventUploader(EventLog& log, std::string url) : EventUploader(log, std::move(url), Options{}) {}
  ~EventUploader();
  EventUploader(const EventUploader&) = delete;
  EventUploader& operator=(const EventUploader&) = delete;

  // Sends batch after batch until the outbox is empty or one fails.
  Pass sendPending();
  void start();
  // New events are waiting (wakes the thread).
  void notify();

 private:
  void run();

  EventLog& log_;
  std::string url_;
  Options options_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  bool poked_ = false;
  http::Cancel cancel_;
  std::thread thread_;
  bool lastFailed_ = false;
};

}  // namespace quill::sdk
