#include "sdk/desktop/CrashHandler.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <array>
#include <cstring>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/SafeFile.h"

namespace quill::sdk {

namespace {

// Everything the handler touches is prepared before a crash: the path, the stack.
char g_reportPath[4096];
constexpr std::size_t kAltStackSize = 64 * 1024;
alignas(16) char g_altStack[kAltStackSize];
constexpr std::array<int, 5> kSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

const char* signalName(int sig) {
  switch (sig) {
    case SIGSEGV: return "SIGSEGV (invalid memory access)";
    case SIGABRT: return "SIGABRT (abort)";
    case SIGBUS: return "SIGBUS (bus error)";
    case SIGFPE: return "SIGFPE (arithmetic error)";
    case SIGILL: return "SIGILL (illegal instruction)";
    default: return "signal";
  }
}

void put(int fd, const char* text) {
  std::size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t n = ::write(fd, text, left);
    if (n <= 0) return;
    text += n;
    left -= static_cast<std::size_t>(n);
  }
}

void putNumber(int fd, long long value) {
  char buf[24];
  int i = sizeof buf;
  const bool negative = value < 0;
  unsigned long long v = negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  buf[--i] = '\0';
  do {
    buf[--i] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v > 0);
  if (negative) buf[--i] = '-';
  put(fd, buf + i);
}

void onCrash(int sig) {
  // A new file only: start() moved the last report away, so whatever has the name now (a
  // link among them) was not made by the game and is left alone.
  const int fd = ::open(g_reportPath, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd >= 0) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    put(fd, "Quillmere crash report\nsignal: ");
    putNumber(fd, sig);
    put(fd, " ");
    put(fd, signalName(sig));
    put(fd, "\ntime: ");
    putNumber(fd, static_cast<long long>(now.tv_sec));
    put(fd, " (seconds since 1970, UTC)\npid: ");
    putNumber(fd, ::getpid());
    put(fd, "\nbacktrace:\n");
    void* frames[64];
    const int n = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, n, fd);
    ::fsync(fd);
    ::close(fd);
  }
  // Die as the signal would have made us die (core dump, exit status).
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

}  // namespace

void installCrashHandler(const std::filesystem::path& reportFile) {
  const std::string path = reportFile.string();
  if (path.size() >= sizeof g_reportPath) {
    log::error("crash reports: path too long ({}); crashes are not recorded", path);
    return;
  }
  std::memcpy(g_reportPath, path.c_str(), path.size() + 1);
  // backtrace() loads the unwinder (and allocates) on its first call: do that now, not in the handler.
  void* warm[4];
  (void)::backtrace(warm, 4);
  stack_t stack{};
  stack.ss_sp = g_altStack;
  stack.ss_size = kAltStackSize;
  ::sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_handler = &onCrash;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_ONSTACK | SA_RESETHAND;
  for (int sig : kSignals) ::sigaction(sig, &action, nullptr);
}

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
