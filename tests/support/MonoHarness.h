#pragma once
// The Mono serializer harness (tests/nrbf/mono/SaveHarness.cs) as tests use it:
// whether it may run, and running it without a shell. Targets get QUILL_MONO and
// QUILL_MONO_HARNESS from quill_use_mono_harness() (tests/nrbf/CMakeLists.txt).
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace quill::testing {

inline bool monoSkipRequested() {
  const char* skip = std::getenv("QUILL_NO_MONO");
  return skip && std::string_view(skip) == "1";
}

// Succeeds when mono and the compiled harness are there; otherwise says how to get them.
inline ::testing::AssertionResult monoHarnessAvailable() {
  if (std::string_view(QUILL_MONO).empty() || std::string_view(QUILL_MONO_HARNESS).empty())
    return ::testing::AssertionFailure() << "mono or mcs was not found when configuring: install mono-mcs and "
                                            "mono-runtime, or set QUILL_NO_MONO=1 to skip these tests";
  if (!std::filesystem::exists(QUILL_MONO_HARNESS))
    return ::testing::AssertionFailure() << "Mono harness not built: " << QUILL_MONO_HARNESS;
  return ::testing::AssertionSuccess();
}

// Runs the harness with `args` (no shell); returns its exit status, -1 when it could not run.
inline int runMonoHarness(std::vector<std::string> args) {
  args.insert(args.begin(), {QUILL_MONO, QUILL_MONO_HARNESS});
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace quill::testing

// In SetUp or a test body: skips on QUILL_NO_MONO=1, fails loudly when Mono is missing.
#define QUILL_REQUIRE_MONO()                                                                    \
  do {                                                                                          \
    if (::quill::testing::monoSkipRequested()) GTEST_SKIP() << "QUILL_NO_MONO=1: Mono compatibility not checked"; \
    ASSERT_TRUE(::quill::testing::monoHarnessAvailable());                                      \
  } while (0)
