#pragma once
// HTTP from the page: the browser's fetch, for the web builds of the uploader and the remote
// configuration. As on the desktop: http and https only, no redirects, a time limit on every
// call and the answer capped in size. Nothing blocks: `done` runs later on the main thread,
// from the browser's event loop, never inside the call that asked.
#include <functional>
#include <optional>
#include <string>

namespace quill::sdk::web {

struct FetchResponse {
  long status = 0;                        // 0 when no answer came
  std::string body;
  std::string error;                      // refused, offline, timed out, too large, ...
  std::optional<long> retryAfterSeconds;  // a Retry-After header in seconds
  bool ok() const { return error.empty() && status >= 200 && status < 300; }
  // "HTTP 500", "timed out after 5000 ms", ...
  std::string describe() const;
};

inline constexpr std::size_t kMaxBody = 1 << 20;

using FetchDone = std::function<void(FetchResponse)>;

// `method` "GET" or "POST"; `contentType` for a POST's body.
void fetch(const std::string& method, const std::string& url, const std::string& body, const std::string& contentType,
           double timeoutSeconds, FetchDone done);

// Requests started and not yet answered (tests, the page's status).
int fetchesInFlight();

}  // namespace quill::sdk::web
