#include "sdk/desktop/EventUploader.h"

#include <algorithm>
#include <chrono>

#include "engine/Log.h"
#include "sdk/desktop/Http.h"

namespace quill::sdk {

EventUploader::EventUploader(EventLog& log, std::string url, Options options)
    : log_(log), url_(std::move(url)), options_(options) {}

EventUploader::~EventUploader() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  cancel_.cancel();
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

EventUploader::Pass EventUploader::sendPending() {
  Pass pass;
  while (true) {
    const auto batch = log_.pending(options_.batchSize);
    if (batch.empty()) break;
    std::string body = "{\"events\":[";
    for (std::size_t i = 0; i < batch.size(); ++i) {
      if (i) body += ',';
      body += batch[i];
    }
    body += "]}";
    const http::Response r = http::post(url_, body, "application/json", options_.timeoutSeconds, &cancel_);
    if (r.cancelled) {
      log::info("event upload stopped as the game ends; {} event(s) stay queued for the next start", log_.pendingCount());
      pass.failed = true;
      break;
    }
    if (!r.ok()) {
      if (!lastFailed_) log::warning("events not sent to the collector ({}); {} kept queued", r.describe(), log_.pendingCount());
      lastFailed_ = true;
      pass.failed = true;
      break;
    }
    if (lastFailed_) log::info("the collector answers again");
    lastFailed_ = false;
    log_.acknowledge(batch.size());
    pass.sent += batch.size();
  }
  return pass;
}

void EventUploader::start() {
  if (thread_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    poked_ = true;  // events of an earlier run go first
  }
  thread_ = std::thread([this] { run(); });
}

void EventUploader::notify() {
  {
    const std::lock_guard lock(mutex_);
    poked_ = true;
  }
  wake_.notify_all();
}

void EventUploader::run() {
  double pause = options_.firstRetrySeconds;
  bool retrying = false;  // the last pass failed: wait `pause`, then try again
  while (true) {
    {
      std::unique_lock lock(mutex_);
      if (stop_) return;
      const auto wait = std::chrono::duration<double>(retrying ? pause : 3600.0);
      // A failed pass waits out its pause even when new events arrive (no hammering).
      wake_.wait_for(lock, wait, [&] { return stop_ || (!retrying && poked_); });
      if (stop_) return;
      poked_ = false;
    }
    const Pass pass = sendPending();
    pause = !pass.failed ? options_.firstRetrySeconds : retrying ? std::min(options_.maxRetrySeconds, pause * 2) : pause;
    retrying = pass.failed;
  }
}

}  // namespace quill::sdk
