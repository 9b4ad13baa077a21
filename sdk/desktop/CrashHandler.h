#pragma once
// Desktop crash reporting. start() installs handlers for SIGSEGV, SIGABRT, SIGBUS, SIGFPE
// and SIGILL that write `crash-report.txt` in the data directory: the signal, the time,
// the process id and a backtrace, using only async-signal-safe calls (open, write,
// backtrace_symbols_fd on a preloaded unwinder, on an alternate stack so a stack
// overflow is caught too); then the signal is raised again with the default action, so
// the process still dies as it would have.
//
// start() also looks for a report of an earlier run: it logs it once (its first lines)
// and moves it to crashes/crash-<time>.txt, so the next start does not report it again.
#include <filesystem>
#include <string>

#include "sdk/CrashReporting.h"

namespace quill::sdk {

class DesktopCrashReporting final : public CrashReporting {
 public:
  static constexpr const char* kReportFile = "crash-report.txt";
  static constexpr const char* kArchiveDir = "crashes";
  static constexpr std::size_t kMaxReportBytes = 256u << 10;

  explicit DesktopCrashReporting(std::filesystem::path dataDir);
  void start() override;
  bool crashedOnPreviousRun() const override { return crashed_; }
  // Where the previous report was moved (empty when there was none).
  const std::filesystem::path& archivedReport() const { return archived_; }

 private:
  std::filesystem::path dir_;
  bool crashed_ = false;
  std::filesystem::path archived_;
};

// Installs the handlers writing to `reportFile` (process-wide; a later call replaces the
// file). Exposed for tests that crash a child process.
void installCrashHandler(const std::filesystem::path& reportFile);

}  // namespace quill::sdk
