#include "sdk/desktop/Http.h"

#include <curl/curl.h>
#include <dlfcn.h>
#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <memory>
#include <mutex>

namespace quill::sdk::http {

namespace {

// libcurl is loaded at the first transfer (on a worker), not linked: it and the TLS,
// Kerberos, LDAP and SSH libraries it links cost every start some thirty shared libraries
// before main.
struct Curl {
  decltype(&curl_global_init) globalInit;
  decltype(&curl_easy_init) init;
  decltype(&curl_easy_cleanup) cleanup;
  decltype(&curl_easy_setopt) setopt;
  decltype(&curl_easy_getinfo) getinfo;
  decltype(&curl_easy_strerror) strerror;
  decltype(&curl_slist_append) slistAppend;
  decltype(&curl_slist_free_all) slistFreeAll;
  decltype(&curl_multi_init) multiInit;
  decltype(&curl_multi_cleanup) multiCleanup;
  decltype(&curl_multi_add_handle) multiAdd;
  decltype(&curl_multi_remove_handle) multiRemove;
  decltype(&curl_multi_perform) multiPerform;
  decltype(&curl_multi_info_read) multiInfoRead;
  decltype(&curl_multi_poll) multiPoll;
  decltype(&curl_multi_wakeup) multiWakeup;
};

template <typename Fn>
bool bind(void* library, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(dlsym(library, name));
  return fn != nullptr;
}

std::string curlError;  // why it could not be loaded; written once, before `curlApi` is read

const Curl* loadCurl() {
  static Curl c{};
  void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* e = dlerror();
    curlError = fmt::format("no libcurl ({})", e ? e : "not found");
    return nullptr;
  }
  if (!(bind(library, "curl_global_init", c.globalInit) && bind(library, "curl_easy_init", c.init) &&
        bind(library, "curl_easy_cleanup", c.cleanup) && bind(library, "curl_easy_setopt", c.setopt) &&
        bind(library, "curl_easy_getinfo", c.getinfo) && bind(library, "curl_easy_strerror", c.strerror) &&
        bind(library, "curl_slist_append", c.slistAppend) && bind(library, "curl_slist_free_all", c.slistFreeAll) &&
        bind(library, "curl_multi_init", c.multiInit) && bind(library, "curl_multi_cleanup", c.multiCleanup) &&
        bind(library, "curl_multi_add_handle", c.multiAdd) && bind(library, "curl_multi_remove_handle", c.multiRemove) &&
        bind(library, "curl_multi_perform", c.multiPerform) && bind(library, "curl_multi_info_read", c.multiInfoRead) &&
        bind(library, "curl_multi_poll", c.multiPoll) && bind(library, "curl_multi_wakeup", c.multiWakeup))) {
    curlError = "libcurl lacks a function this build uses";
    return nullptr;  // it stays loaded: nothing else to do with it
  }
  c.globalInit(CURL_GLOBAL_DEFAULT);
  return &c;
}

// The library's functions, loaded on first use (thread-safe); null when it cannot be loaded.
const Curl* curlApi() {
  static const Curl* api = loadCurl();
  return api;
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
std::optional<CURLcode> run(const Curl& api, CURL* easy, CURLM* multi, Cancel* cancel) {
  api.multiAdd(multi, easy);
  std::optional<CURLcode> result;
  for (;;) {
    int running = 0;
    if (api.multiPerform(multi, &running) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    if (running == 0) {
      int left = 0;
      result = CURLE_GOT_NOTHING;
      while (CURLMsg* m = api.multiInfoRead(multi, &left))
        if (m->msg == CURLMSG_DONE && m->easy_handle == easy) result = m->data.result;
      break;
    }
    if (cancel && cancel->cancelled()) break;
    // Wakes on the socket, on curl's own timers, or on Cancel::cancel (curl_multi_wakeup).
    api.multiPoll(multi, nullptr, 0, 1000, nullptr);
    if (cancel && cancel->cancelled()) break;
  }
  api.multiRemove(multi, easy);
  return result;
}

}  // namespace

Response Transfer::perform(const std::string& url, const std::string_view* postBody, std::string_view contentType,
                           double timeoutSeconds, Cancel* cancel) {
  Received t;
  if (cancel && cancel->cancelled()) {
    t.response.error = "cancelled";
    t.response.cancelled = true;
    return t.response;
  }
  const Curl* api = curlApi();
  if (!api) {
    t.response.error = curlError;
    return t.response;
  }
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(api->init(), api->cleanup);
  if (!curl) {
    t.response.error = "cannot start an HTTP transfer";
    return t.response;
  }
  CURL* c = curl.get();
  const long timeoutMs = timeoutSeconds > 0 ? static_cast<long>(timeoutSeconds * 1000) : 5000;
  api->setopt(c, CURLOPT_URL, url.c_str());
  api->setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  api->setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  api->setopt(c, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for timeouts
  api->setopt(c, CURLOPT_TIMEOUT_MS, timeoutMs);
  api->setopt(c, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  api->setopt(c, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  api->setopt(c, CURLOPT_WRITEFUNCTION, &onBody);
  api->setopt(c, CURLOPT_WRITEDATA, &t);
  api->setopt(c, CURLOPT_HEADERFUNCTION, &onHeader);
  api->setopt(c, CURLOPT_HEADERDATA, &t);
  api->setopt(c, CURLOPT_USERAGENT, "quillmere");
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, api->slistFreeAll);
  std::string contentHeader;
  if (postBody) {
    contentHeader = fmt::format("Content-Type: {}", contentType);
    headers.reset(api->slistAppend(nullptr, contentHeader.c_str()));
    api->setopt(c, CURLOPT_HTTPHEADER, headers.get());
    api->setopt(c, CURLOPT_POSTFIELDS, postBody->data());
    api->setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody->size()));
  }
  std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(api->multiInit(), api->multiCleanup);
  if (!multi) {
    t.response.error = "cannot start an HTTP transfer";
    return t.response;
  }
  if (cancel) {
    const std::lock_guard lock(cancel->mutex_);
    cancel->inFlight_.push_back(multi.get());
  }
  const std::optional<CURLcode> done = run(*api, c, multi.get(), cancel);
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
    api->getinfo(c, CURLINFO_RESPONSE_CODE, &t.response.status);
  } else if (t.truncated) {
    t.response.error = fmt::format("answer larger than {} bytes", kMaxBody);
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    t.response.error = fmt::format("timed out after {} ms", timeoutMs);
  } else {
    t.response.error = api->strerror(code);
  }
  return t.response;
}

void Cancel::cancel() {
  cancelled_ = true;
  const std::lock_guard lock(mutex_);
  // A transfer in flight means the library is loaded.
  for (void* multi : inFlight_) curlApi()->multiWakeup(static_cast<CURLM*>(multi));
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
