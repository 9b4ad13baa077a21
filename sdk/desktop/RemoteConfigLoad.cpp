// Where the desktop's remote configuration comes from: the HTTP address (on the worker
// thread, through libcurl) or the local file.
#include "engine/SafeFile.h"
#include "sdk/desktop/DesktopRemoteConfig.h"
#include "sdk/desktop/Http.h"

namespace quill::sdk {

void DesktopRemoteConfig::request(std::function<void(FetchCompletion)> done) {
  auto inbox = queue_.inbox();
  std::weak_ptr<const void> owner = alive_;
  worker_.run([this, inbox, owner, done = std::move(done)]() mutable {
    Outcome outcome = load();
    inbox->post(owner, [this, outcome = std::move(outcome), done = std::move(done)] { finish(outcome, done); });
  });
}

DesktopRemoteConfig::Outcome DesktopRemoteConfig::load() const {
  Outcome o;
  std::string text;
  if (!source_.url.empty()) {
    const http::Response r = http::get(source_.url, source_.timeoutSeconds, &cancel_);
    if (r.status == 429) {
      o.throttled = true;
      o.retryAfterSeconds = r.retryAfterSeconds.value_or(60);
      o.problem = "HTTP 429 (too many requests)";
      return o;
    }
    if (!r.ok()) {
      o.problem = r.describe();
      return o;
    }
    text = r.body;
  } else if (!source_.file.empty()) {
    // As capped as an answer from the network, and never waited on (a FIFO).
    if (const std::error_code e = safefile::readFile(source_.file.string(), http::kMaxBody, text, safefile::Links::Follow)) {
      o.problem = "cannot read the file: " + e.message();
      return o;
    }
  } else {
    o.problem = "no address or file is set";
    return o;
  }
  o.values = parseDocument(text, o.problem);
  return o;
}

}  // namespace quill::sdk
