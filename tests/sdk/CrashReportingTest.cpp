// Crash reports: a crashing child process leaves one; the next start logs it once and
// moves it aside.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "sdk/desktop/CrashHandler.h"
#include "tests/sdk/TempDir.h"

namespace quill::sdk {
namespace {

std::string read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs `crash` in a child with the handler installed; returns the signal the child died of.
template <typename F>
int crashChild(const std::filesystem::path& report, F crash) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    installCrashHandler(report);
    crash();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

// A write to a page that allows no access: an invalid memory access on any kernel.
void badWrite() {
  void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  *static_cast<volatile int*>(page) = 1;
}

TEST(CrashReporting, AHandledCrashLeavesAReportWithABacktrace) {
  struct Case {
    int signal;
    const char* name;
    void (*crash)();
  };
  const Case cases[] = {
      {SIGSEGV, "SIGSEGV", [] { badWrite(); }},
      {SIGABRT, "SIGABRT", [] { std::abort(); }},
      {SIGFPE, "SIGFPE", [] { ::raise(SIGFPE); }},
  };
  for (const Case& c : cases) {
    testing::TempDir dir;
    const auto report = dir / DesktopCrashReporting::kReportFile;
    EXPECT_EQ(crashChild(report, c.crash), c.signal) << c.name;  // still dies of its signal
    const std::string text = read(report);
    EXPECT_NE(text.find("signal: " + std::to_string(c.signal) + " " + c.name), std::string::npos) << text;
    EXPECT_NE(text.find("pid: "), std::string::npos);
    const auto trace = text.find("backtrace:\n");
    ASSERT_NE(trace, std::string::npos) << text;
    EXPECT_GT(text.size(), trace + 20) << "no frames: " << text;
  }
}

TEST(CrashReporting, TheNextStartLogsTheReportOnceAndMovesItAside) {
  testing::TempDir dir;
  const auto report = dir / DesktopCrashReporting::kReportFile;
  ASSERT_EQ(crashChild(report, [] { std::abort(); }), SIGABRT);
  {
    log::Capture capture;
    DesktopCrashReporting first(dir.path());
    first.start();
    EXPECT_TRUE(first.crashedOnPreviousRun());
    EXPECT_TRUE(capture.contains("the previous run crashed: 6 SIGABRT"));
    EXPECT_FALSE(std::filesystem::exists(report));
    ASSERT_FALSE(first.archivedReport().empty());
    EXPECT_EQ(first.archivedReport().parent_path(), dir / DesktopCrashReporting::kArchiveDir);
    EXPECT_NE(read(first.archivedReport()).find("SIGABRT"), std::string::npos);
  }
  log::Capture capture;
  DesktopCrashReporting second(dir.path());
  second.start();
  EXPECT_FALSE(second.crashedOnPreviousRun());
  EXPECT_FALSE(capture.contains("previous run crashed"));
  // The handler of this test process is ours now; hand SIGABRT and the rest back.
  for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) ::signal(sig, SIG_DFL);
}

}  // namespace
}  // namespace quill::sdk
