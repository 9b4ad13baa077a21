// Crash reports in a browser: the page's error handlers (an uncaught error, a rejected
// promise, the wasm aborting) write crash-report.txt in the data directory in the desktop's
// format, with the browser's stack as the backtrace, and store it at once, so the next start
// reports it (CrashReports.cpp) as the desktop's does.
#include <emscripten.h>

#include "engine/Log.h"
#include "sdk/desktop/CrashHandler.h"

namespace quill::sdk {

namespace {

EM_JS(void, quill_install_crash_handler, (const char* path), {
  const file = UTF8ToString(path);
  let written = false;
  const report = (what, stack) => {
    if (written) return;  // the first failure is the one that counts
    written = true;
    const lines = ["Quillmere crash report", "signal: 0 (" + what + ")",
                   "time: " + Math.floor(Date.now() / 1000) + " (seconds since 1970, UTC)", "pid: 0", "backtrace:"];
    for (const line of String(stack || "").split("\n")) if (line.trim()) lines.push(line.trim());
    try {
      FS.writeFile(file, lines.join("\n") + "\n");
      if (Module["persistData"]) Module["persistData"]();
    } catch (e) {
      console.error("the crash report could not be written: " + e);
    }
    if (Module["onCrash"]) Module["onCrash"](what);
  };
  Module["reportCrash"] = report;
  window.addEventListener("error", (e) => {
    report("browser error: " + (e.message || "unknown"), e.error && e.error.stack ? e.error.stack : (e.filename || "") + ":" + (e.lineno || 0));
  });
  window.addEventListener("unhandledrejection", (e) => {
    const r = e.reason;
    report("unhandled rejection: " + (r && r.message ? r.message : String(r)), r && r.stack ? r.stack : "");
  });
  const previous = Module["onAbort"];
  Module["onAbort"] = (what) => {
    report("abort: " + what, new Error().stack);
    if (previous) previous(what);
  };
});

}  // namespace

void installCrashHandler(const std::filesystem::path& reportFile) {
  quill_install_crash_handler(reportFile.string().c_str());
  log::debug("crash reports go to {}", reportFile.string());
}

}  // namespace quill::sdk
