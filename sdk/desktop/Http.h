#pragma once
// Blocking HTTP through libcurl for the stand-ins' worker threads. Only http and https
// are spoken (no other scheme, no redirects), every call has a time limit, the answer is
// capped in size, and a call can be cut short from another thread (Cancel): a quitting
// app never waits for a server that took a request and does not answer.
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quill::sdk::http {

struct Response {
  long status = 0;                     // 0 when no answer came
  std::string body;
  std::string error;                   // transport problem (refused, timed out, cancelled, ...)
  bool cancelled = false;              // cut short by Cancel::cancel()
  std::optional<long> retryAfterSeconds;  // from a Retry-After header in seconds
  bool ok() const { return error.empty() && status >= 200 && status < 300; }
  // "HTTP 500", "timed out after 5000 ms", ...
  std::string describe() const;
};

inline constexpr std::size_t kMaxBody = 1 << 20;

// Ends, within a few milliseconds, every call given it that is under way, and makes those
// that come after it end at once; for an owner that is going away.
class Cancel {
 public:
  void cancel();
  bool cancelled() const { return cancelled_; }

 private:
  friend class Transfer;
  std::atomic<bool> cancelled_{false};
  std::mutex mutex_;
  std::vector<void*> inFlight_;  // libcurl multi handles to wake
};

Response get(const std::string& url, double timeoutSeconds, Cancel* cancel = nullptr);
Response post(const std::string& url, std::string_view body, std::string_view contentType, double timeoutSeconds,
              Cancel* cancel = nullptr);

}  // namespace quill::sdk::http
