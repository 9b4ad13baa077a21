#pragma once
// Blocking HTTP through libcurl for the stand-ins' worker threads. Only http and https
// are spoken (no other scheme, no redirects), every call has a time limit, and the answer
// is capped in size.
#include <optional>
#include <string>
#include <string_view>

namespace quill::sdk::http {

struct Response {
  long status = 0;                     // 0 when no answer came
  std::string body;
  std::string error;                   // transport problem (refused, timed out, ...)
  std::optional<long> retryAfterSeconds;  // from a Retry-After header in seconds
  bool ok() const { return error.empty() && status >= 200 && status < 300; }
  // "HTTP 500", "timed out after 5000 ms", ...
  std::string describe() const;
};

inline constexpr std::size_t kMaxBody = 1 << 20;

Response get(const std::string& url, double timeoutSeconds);
Response post(const std::string& url, std::string_view body, std::string_view contentType, double timeoutSeconds);

}  // namespace quill::sdk::http
