// Where the browser's remote configuration comes from: the address, through the page's fetch
// (a file setting means a file served beside the page). The answer reaches finish() through
// the main-thread queue, as the desktop worker's does.
#include <utility>

#include "sdk/desktop/DesktopRemoteConfig.h"
#include "sdk/web/Fetch.h"

namespace quill::sdk {

void DesktopRemoteConfig::request(std::function<void(FetchCompletion)> done) {
  auto inbox = queue_.inbox();
  std::weak_ptr<const void> owner = alive_;
  const std::string url = !source_.url.empty() ? source_.url : source_.file.string();
  if (url.empty()) {
    inbox->post(owner, [this, done = std::move(done)] {
      Outcome o;
      o.problem = "no address or file is set";
      finish(o, done);
    });
    return;
  }
  web::fetch("GET", url, "", "", source_.timeoutSeconds,
             [this, inbox, owner, done = std::move(done)](web::FetchResponse r) mutable {
               Outcome o;
               if (r.status == 429) {
                 o.throttled = true;
                 o.retryAfterSeconds = r.retryAfterSeconds.value_or(60);
                 o.problem = "HTTP 429 (too many requests)";
               } else if (!r.ok()) {
                 o.problem = r.describe();
               } else {
                 o.values = parseDocument(r.body, o.problem);
               }
               inbox->post(owner, [this, o = std::move(o), done = std::move(done)] { finish(o, done); });
             });
}

}  // namespace quill::sdk
