// Reports of an earlier run's crash, picked up at the next start (the handler that writes
// them is the platform's: signals on the desktop, the page's error handler in a browser).
#include <fmt/chrono.h>
#include <fmt/format.h>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/SafeFile.h"
#include "sdk/desktop/CrashHandler.h"

namespace quill::sdk {

DesktopCrashReporting::DesktopCrashReporting(std::filesystem::path dataDir) : dir_(std::move(dataDir)) {}

void DesktopCrashReporting::start() {
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  const auto report = dir_ / kReportFile;
  if (!safefile::isMissing(report.string())) {
    crashed_ = true;
    // A report is a few kilobytes; whatever it is, it is never followed or waited on.
    std::string text;
    if (const std::error_code e = safefile::readFile(report.string(), kMaxReportBytes, text))
      log::warning("{} {}", report.string(), e.message());
    std::string signal, firstFrame;
    bool inTrace = false;
    for (std::size_t at = 0; at < text.size();) {
      std::size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      const std::string_view line = std::string_view(text).substr(at, end - at);
      at = end + 1;
      if (line.starts_with("signal: ")) signal = line.substr(8);
      else if (line == "backtrace:") inTrace = true;
      else if (inTrace && firstFrame.empty() && line.find("onCrash") == std::string_view::npos) firstFrame = line;
    }
    const auto stamp = fmt::format("{:%Y%m%d-%H%M%S}", std::chrono::floor<std::chrono::seconds>(wallClock().nowUtc()));
    // Moved into a directory of the game's own, never through a link to one elsewhere.
    ec = safefile::makeDirectory((dir_ / kArchiveDir).string());
    if (!ec) {
      archived_ = dir_ / kArchiveDir / fmt::format("crash-{}.txt", stamp);
      for (int i = 2; !safefile::isMissing(archived_.string()) && i < 1000; ++i)
        archived_ = dir_ / kArchiveDir / fmt::format("crash-{}-{}.txt", stamp, i);
      std::filesystem::rename(report, archived_, ec);
    }
    if (ec) {
      // Left in place it would be reported at every start; remove it rather.
      std::filesystem::remove(report, ec);
      archived_.clear();
    }
    log::warning("the previous run crashed: {}{}; report {}", signal.empty() ? "unknown signal" : signal,
                 firstFrame.empty() ? "" : ", in " + firstFrame, archived_.empty() ? "removed (cannot move it)" : "kept as " + archived_.string());
  }
  installCrashHandler(report);
}

}  // namespace quill::sdk
