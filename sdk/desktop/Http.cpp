#include "sdk/desktop/Http.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <memory>
#include <mutex>

namespace quill::sdk::http {

namespace {

void globalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Received {
  Response response;
  bool truncated = false;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Received*>(user);
  const size_t n = size * count;
  if (t->response.body.size() + n > kMaxBody) {
    t->truncated = true;
    return 0;  // aborts the transfer
  }
  t->response.body.append(data, n);
  return n;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Received*>(user);
  const size_t n = size * count;
  std::string_view line(data, n);
  constexpr std::string_view name = "retry-after:";
  if (line.size() > name.size()) {
    bool match = true;
    for (size_t i = 0; i < name.size() && match; ++i)
      match = std::tolower(static_cast<unsigned char>(line[i])) == name[i];
    if (match) {
      std::string_view v = line.substr(name.size());
      while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
      long seconds = 0;
      const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seconds);
      if (ec == std::errc() && end != v.data() && seconds >= 0) t->response.retryAfterSeconds = seconds;
    }
  }
  return n;
}

}  // namespace

// One call on a multi handle of its own, so a Cancel can wake its wait at once.
class Transfer {
 public:
  static Response perform(const std::string& url, const std::string_view* postBody, std::string_view contentType,
                          double timeoutSeconds, Cancel* cancel);
};

namespace {

// Runs the easy handle to its end, or until `cancel` says stop; the libcurl code, or
// nullopt when cancelled.
std::optional<CURLcode> run(CURL* easy, CURLM* multi, Cancel* cancel) {
  curl_multi_add_handle(multi, easy);
  std::optional<CURLcode> result;
  for (;;) {
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    if (running == 0) {
      int left = 0;
      result = CURLE_GOT_NOTHING;
      while (CURLMsg* m = curl_multi_info_read(multi, &left))
        if (m->msg == CURLMSG_DONE && m->easy_handle == easy) result = m->data.result;
      break;
    }
    if (cancel && cancel->cancelled()) break;
    // Wakes on the socket, on curl's own timers, or on Cancel::cancel (curl_multi_wakeup).
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    if (cancel && cancel->cancelled()) break;
  }
  curl_multi_remove_handle(multi, easy);
  return result;
}

}  // namespace

Response Transfer::perform(const std::string& url, const std::string_view* postBody, std::string_view contentType,
                           double timeoutSeconds, Cancel* cancel) {
  globalInit();
  Received t;
  if (cancel && cancel->cancelled()) {
    t.response.error = "cancelled";
    t.response.cancelled = true;
    return t.response;
  }
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) {
    t.response.error = "cannot start an HTTP transfer";
    return t.response;
  }
  CURL* c = curl.get();
  const long timeoutMs = timeoutSeconds > 0 ? static_cast<long>(timeoutSeconds * 1000) : 5000;
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for timeouts
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(c, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &onBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &onHeader);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "quillmere");
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, &curl_slist_free_all);
  std::string contentHeader;
  if (postBody) {
    contentHeader = fmt::format("Content-Type: {}", contentType);
    headers.reset(curl_slist_append(nullptr, contentHeader.c_str()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, postBody->data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody->size()));
  }
  std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), &curl_multi_cleanup);
  if (!multi) {
    t.response.error = "cannot start an HTTP transfer";
    return t.response;
  }
  if (cancel) {
    const std::lock_guard lock(cancel->mutex_);
    cancel->inFlight_.push_back(multi.get());
  }
  const std::optional<CURLcode> done = run(c, multi.get(), cancel);
  if (cancel) {
    const std::lock_guard lock(cancel->mutex_);
    std::erase(cancel->inFlight_, static_cast<void*>(multi.get()));
  }
  if (!done) {
    t.response.error = "cancelled";
    t.response.cancelled = true;
    return t.response;
  }
  const CURLcode code = *done;
  if (code == CURLE_OK) {
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &t.response.status);
  } else if (t.truncated) {
    t.response.error = fmt::format("answer larger than {} bytes", kMaxBody);
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    t.response.error = fmt::format("timed out after {} ms", timeoutMs);
  } else {
    t.response.error = curl_easy_strerror(code);
  }
  return t.response;
}

void Cancel::cancel() {
  cancelled_ = true;
  const std::lock_guard lock(mutex_);
  for (void* multi : inFlight_) curl_multi_wakeup(static_cast<CURLM*>(multi));
}

std::string Response::describe() const {
  if (!error.empty()) return error;
  return fmt::format("HTTP {}", status);
}

Response get(const std::string& url, double timeoutSeconds, Cancel* cancel) {
  return Transfer::perform(url, nullptr, {}, timeoutSeconds, cancel);
}

Response post(const std::string& url, std::string_view body, std::string_view contentType, double timeoutSeconds,
              Cancel* cancel) {
  return Transfer::perform(url, &body, contentType, timeoutSeconds, cancel);
}

}  // namespace quill::sdk::http
