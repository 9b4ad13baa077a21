#include "sdk/desktop/CrashHandler.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>


#include <array>
#include <cstring>

#include "engine/Log.h"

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

}  // namespace quill::sdk
