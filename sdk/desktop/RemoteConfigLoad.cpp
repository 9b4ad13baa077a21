// Where the desktop's remote configuration comes from: the HTTP address (on the worker
// thread, through libcurl) or the local file.
#include <fstream>
#include <sstream>

#include "engine/Clock.h"
#include "engine/Log.h"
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
    const http::Response r = http::get(source_.url, source_.timeoutSeconds);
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
    std::ifstream in(source_.file, std::ios::binary);
    if (!in) {
      o.problem = "cannot read the file";
      return o;
    }
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
  } else {
    o.problem = "no address or file is set";
    return o;
  }
  o.values = parseDocument(text, o.problem);
  return o;
}

}  // namespace quill::sdk
