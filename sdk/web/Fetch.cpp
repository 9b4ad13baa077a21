#include "sdk/web/Fetch.h"

#include <emscripten.h>
#include <fmt/format.h>

#include <cmath>
#include <map>

#include "sdk/desktop/Http.h"

namespace quill::sdk::web {

namespace {

std::map<int, FetchDone>& pending() {
  static std::map<int, FetchDone> calls;
  return calls;
}

bool speaksHttp(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

// Calls back quill_fetch_done with the status (0: none), the body, the error text and the
// Retry-After seconds (-1: none). Relative addresses are taken from the page's.
EM_JS(void, quill_fetch_start, (int id, const char* method, const char* url, const char* body, int bodyLength,
                                const char* contentType, int timeoutMs, int maxBody), {
  const done = (status, text, error, retryAfter) => {
    const t = allocateUTF8(text);
    const e = allocateUTF8(error);
    Module["_quill_fetch_done"](id, status, t, lengthBytesUTF8(text), e, retryAfter);
  };
  const init = { method: UTF8ToString(method), redirect: "error", cache: "no-store" };
  if (bodyLength > 0) {
    init.body = new TextDecoder().decode(HEAPU8.subarray(body, body + bodyLength));
    init.headers = { "Content-Type": UTF8ToString(contentType) };
  }
  const controller = typeof AbortController === "function" ? new AbortController() : null;
  if (controller) init.signal = controller.signal;
  let timedOut = false;
  const timer = setTimeout(() => { timedOut = true; if (controller) controller.abort(); }, timeoutMs);
  fetch(UTF8ToString(url), init)
    .then(async (response) => {
      const header = response.headers.get("Retry-After");
      const value = header === null || header.trim() === "" ? NaN : Number(header.trim());
      const seconds = Number.isInteger(value) && value >= 0 ? Math.min(value, 2147483647) : -1;
      const text = await response.text();
      clearTimeout(timer);
      if (text.length > maxBody) done(response.status, "", "the answer is larger than " + maxBody + " bytes", seconds);
      else done(response.status, text, "", seconds);
    })
    .catch((error) => {
      clearTimeout(timer);
      done(0, "", timedOut ? "timed out after " + timeoutMs + " ms" : (navigator.onLine === false ? "offline" : "no answer (" + error.message + ")"), -1);
    });
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void quill_fetch_done(int id, int status, char* body, int bodyLength, char* error,
                                                      int retryAfter) {
  FetchResponse r;
  r.status = status;
  r.body.assign(body, static_cast<std::size_t>(bodyLength));
  r.error = error;
  if (retryAfter >= 0) r.retryAfterSeconds = retryAfter;
  std::free(body);
  std::free(error);
  auto it = pending().find(id);
  if (it == pending().end()) return;
  FetchDone done = std::move(it->second);
  pending().erase(it);
  if (done) done(std::move(r));
}

std::string FetchResponse::describe() const {
  if (!error.empty()) return error;
  return fmt::format("HTTP {}", status);
}

void fetch(const std::string& method, const std::string& url, const std::string& body, const std::string& contentType,
           double timeoutSeconds, FetchDone done) {
  static int nextId = 1;
  const int id = nextId++;
  if (!speaksHttp(url)) {
    // Answered from the event loop as a real call would be, never inside this one.
    pending().emplace(id, std::move(done));
    emscripten_async_call([](void* arg) {
      const int call = static_cast<int>(reinterpret_cast<std::intptr_t>(arg));
      auto it = pending().find(call);
      if (it != pending().end()) {
        FetchDone d = std::move(it->second);
        pending().erase(it);
        FetchResponse r;
        r.error = "only http and https addresses are fetched";
        if (d) d(std::move(r));
      }
    }, reinterpret_cast<void*>(static_cast<std::intptr_t>(id)), 0);
    return;
  }
  pending().emplace(id, std::move(done));
  const double ms = std::isfinite(timeoutSeconds) && timeoutSeconds > 0 ? timeoutSeconds * 1000.0 : 10000.0;
  quill_fetch_start(id, method.c_str(), url.c_str(), body.data(), static_cast<int>(body.size()), contentType.c_str(),
                    static_cast<int>(std::min(ms, 600000.0)), static_cast<int>(kMaxBody));
}

int fetchesInFlight() { return static_cast<int>(pending().size()); }

}  // namespace quill::sdk::web

// The desktop's stand-ins hold an http::Cancel for their blocking calls; the page's calls never
// block, so cutting one short is only noted.
namespace quill::sdk::http {

void Cancel::cancel() { cancelled_ = true; }

}  // namespace quill::sdk::http
