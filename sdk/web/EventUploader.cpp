// The browser's EventUploader: the same outbox, batches, acknowledgement and retry pauses as
// the desktop's, with the page's fetch in place of the upload thread. A pass sends batch after
// batch, each one after the previous answer; a failure waits out its pause (1 s doubling to
// 60 s) on a browser timer, and events that arrive meanwhile wait with it. Offline the fetch
// fails at once and the events stay queued (and stored) for the next pass or start.
#include "sdk/desktop/EventUploader.h"

#include <emscripten.h>

#include <algorithm>
#include <map>

#include "engine/Log.h"
#include "sdk/web/Fetch.h"

namespace quill::sdk {

namespace {

struct PassState {
  bool sending = false;   // a batch is on its way
  bool waiting = false;   // a failed pass waits out its pause
  double pause = 0;
  EventUploader::Pass pass;
};

// Uploaders alive, so an answer that arrives after one is gone is dropped.
std::map<const EventUploader*, PassState>& uploaders() {
  static std::map<const EventUploader*, PassState> all;
  return all;
}

PassState* stateOf(const EventUploader* u) {
  auto it = uploaders().find(u);
  return it == uploaders().end() ? nullptr : &it->second;
}

}  // namespace

EventUploader::EventUploader(EventLog& log, std::string url, Options options)
    : log_(log), url_(std::move(url)), options_(options) {
  uploaders()[this].pause = options_.firstRetrySeconds;
}

EventUploader::~EventUploader() { uploaders().erase(this); }

// Starts a pass when none is running or waiting; the result comes later (the log says it).
EventUploader::Pass EventUploader::sendPending() {
  PassState* s = stateOf(this);
  if (!s || s->sending || s->waiting) return {};
  const auto batch = log_.pending(options_.batchSize);
  if (batch.empty()) return {};
  std::string body = "{\"events\":[";
  for (std::size_t i = 0; i < batch.size(); ++i) {
    if (i) body += ',';
    body += batch[i];
  }
  body += "]}";
  s->sending = true;
  const std::size_t count = batch.size();
  web::fetch("POST", url_, body, "application/json", options_.timeoutSeconds, [this, count](web::FetchResponse r) {
    PassState* s = stateOf(this);
    if (!s) return;
    s->sending = false;
    if (!r.ok()) {
      if (!lastFailed_) log::warning("events not sent to the collector ({}); {} kept queued", r.describe(), log_.pendingCount());
      lastFailed_ = true;
      s->waiting = true;
      const double pause = s->pause;
      s->pause = std::min(options_.maxRetrySeconds, s->pause * 2);
      emscripten_async_call([](void* self) {
        auto* uploader = static_cast<EventUploader*>(self);
        if (PassState* later = stateOf(uploader)) {
          later->waiting = false;
          uploader->sendPending();
        }
      }, this, static_cast<int>(pause * 1000));
      return;
    }
    if (lastFailed_) log::info("the collector answers again");
    lastFailed_ = false;
    s->pause = options_.firstRetrySeconds;
    log_.acknowledge(count);
    sendPending();  // the next batch, or events that came during this one
  });
  return {};
}

void EventUploader::start() { sendPending(); }  // events of an earlier run go first

void EventUploader::notify() { sendPending(); }

void EventUploader::run() {}

}  // namespace quill::sdk
