// Reports of an earlier run's crash, picked up at the next start (the handler that writes
// them is the platform's: signals on the desktop, the page's error handler in a browser).
#include <fmt/chrono.h>
#include <fmt/format.h>

#include <fstream>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "sdk/desktop/CrashHandler.h"

namespace quill::sdk {

DesktopCrashReporting::DesktopCrashReporting(std::filesystem::path dataDir) : dir_(std::move(dataDir)) {}

void DesktopCrashReporting::start() {
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  const auto report = dir_ / kReportFile;
  if (std::filesystem::exists(report, ec)) {
    crashed_ = true;
    std::ifstream in(report);
    std::string line, signal, firstFrame;
    bool inTrace = false;
    while (std::getline(in, line)) {
      if (line.rfind("signal: ", 0) == 0) signal = line.substr(8);
      else if (line == "backtrace:") inTrace = true;
      else if (inTrace && firstFrame.empty() && line.find("onCrash") == std::string::npos) firstFrame = line;
    }
    const auto stamp = fmt::format("{:%Y%m%d-%H%M%S}", std::chrono::floor<std::chrono::seconds>(wallClock().nowUtc()));
    std::filesystem::create_directories(dir_ / kArchiveDir, ec);
    archived_ = dir_ / kArchiveDir / fmt::format("crash-{}.txt", stamp);
    for (int i = 2; std::filesystem::exists(archived_, ec); ++i)
      archived_ = dir_ / kArchiveDir / fmt::format("crash-{}-{}.txt", stamp, i);
    std::filesystem::rename(report, archived_, ec);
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
