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
  decltype(&curl_easy_perform) perform;
  decltype(&curl_easy_getinfo) getinfo;
  decltype(&curl_easy_strerror) strerror;
  decltype(&curl_slist_append) slistAppend;
  decltype(&curl_slist_free_all) slistFreeAll;
};

template <typename Fn>
bool bind(void* library, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(dlsym(library, name));
  return fn != nullptr;
}

// Null when the library cannot be loaded (`why` says why).
const Curl* curl(std::string& why) {
  static std::string error;
  static const Curl* api = [] () -> const Curl* {
    static Curl c{};
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      const char* e = dlerror();
      error = fmt::format("no libcurl ({})", e ? e : "not found");
      return nullptr;
    }
    if (!(bind(library, "curl_global_init", c.globalInit) && bind(library, "curl_easy_init", c.init) &&
          bind(library, "curl_easy_cleanup", c.cleanup) && bind(library, "curl_easy_setopt", c.setopt) &&
          bind(library, "curl_easy_perform", c.perform) && bind(library, "curl_easy_getinfo", c.getinfo) &&
          bind(library, "curl_easy_strerror", c.strerror) && bind(library, "curl_slist_append", c.slistAppend) &&
          bind(library, "curl_slist_free_all", c.slistFreeAll))) {
      error = "libcurl lacks a function this build uses";
      return nullptr;  // stays loaded: nothing else to do with it
    }
    c.globalInit(CURL_GLOBAL_DEFAULT);
    return &c;
  }();
  if (!api) why = error;
  return api;
}

struct Transfer {
  Response response;
  bool truncated = false;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t->response.body.size() + n > kMaxBody) {
    t->truncated = true;
    return 0;  // aborts the transfer
  }
  t->response.body.append(data, n);
  return n;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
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

Response perform(const std::string& url, const std::string_view* postBody, std::string_view contentType, double timeoutSeconds) {
  Transfer t;
  const Curl* api = curl(t.response.error);
  if (!api) return t.response;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> transfer(api->init(), api->cleanup);
  if (!transfer) {
    t.response.error = "cannot start an HTTP transfer";
    return t.response;
  }
  CURL* c = transfer.get();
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
  const CURLcode code = api->perform(c);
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

}  // namespace

std::string Response::describe() const {
  if (!error.empty()) return error;
  return fmt::format("HTTP {}", status);
}

Response get(const std::string& url, double timeoutSeconds) { return perform(url, nullptr, {}, timeoutSeconds); }

Response post(const std::string& url, std::string_view body, std::string_view contentType, double timeoutSeconds) {
  return perform(url, &body, contentType, timeoutSeconds);
}

}  // namespace quill::sdk::http
