// Runs the quillmere executable: headless screenshots, argument errors, and (when Xvfb
// is installed) a real window on a virtual display.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/Process.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs argv without a shell, with the environment minus `unset`; returns the exit status
// (-1 when it did not exit normally).
int run(std::vector<std::string> args, const std::vector<std::string>& unset = {}) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    bool drop = false;
    for (const auto& name : unset) drop = drop || entry.rfind(name + "=", 0) == 0;
    if (!drop) env.push_back(*e);
  }
  env.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), env.data()) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class QuillmereRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("quillmere_run_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // The screenshot has the screen's size and real content: many distinct colours and
  // no single colour covering most of it.
  static void expectDrawn(const fs::path& png, int width, int height) {
    ASSERT_TRUE(fs::exists(png));
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, width);
    EXPECT_EQ(rgba->h, height);
    std::vector<int> buckets(4096, 0);
    for (int y = 0; y < rgba->h; ++y) {
      const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
      for (int x = 0; x < rgba->w; ++x) ++buckets[(row[x * 4] >> 4) << 8 | (row[x * 4 + 1] >> 4) << 4 | (row[x * 4 + 2] >> 4)];
    }
    const int total = rgba->w * rgba->h;
    int used = 0, largest = 0;
    for (int b : buckets) used += b > 0, largest = std::max(largest, b);
    EXPECT_GT(used, 100);
    EXPECT_LT(largest, total / 2);
    SDL_FreeSurface(rgba);
  }

  fs::path dir;
};

TEST_F(QuillmereRun, HeadlessScreenshotAfterThirtyFrames) {
  const fs::path png = dir / "out.png";
  ASSERT_EQ(run({QUILLMERE_BINARY, "--headless", "--screenshot", png.string(), "--frames", "30", "--data-dir", (dir / "data").string()}), 0);
  expectDrawn(png, 540, 1170);
  EXPECT_TRUE(fs::exists(dir / "data" / "quillmere.log"));  // logs go to the data directory
}

TEST_F(QuillmereRun, VersionAndOnlyTheGamesOwnLinesOnTheTerminal) {
  const auto version = quill::test::runProcess({QUILLMERE_BINARY, "--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "quillmere " QUILL_VERSION "\n");
  EXPECT_EQ(version.err, "");
  EXPECT_NE(quill::test::runProcess({QUILLMERE_BINARY, "--help"}).out.find("--version"), std::string::npos);

  // A headless run opens no sound device and says so once; nothing but our log lines.
  const auto run = quill::test::runProcess(
      {QUILLMERE_BINARY, "--headless", "--frames", "10", "--data-dir", (dir / "data").string()}, {{}, {"SDL_AUDIODRIVER"}});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(quill::test::foreignLines(run.err).empty()) << run.err;
  EXPECT_NE(run.err.find("[info] sound is off: headless run\n"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("sound is"), run.err.rfind("sound is")) << run.err;

  // No display at all (no X, no Wayland session): the game's message, not the libraries'.
  const auto noDisplay = quill::test::runProcess(
      {QUILLMERE_BINARY, "--frames", "1", "--data-dir", (dir / "data").string()},
      {{}, {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"}});
  EXPECT_EQ(noDisplay.status, 1);
  EXPECT_EQ(quill::test::foreignLines(noDisplay.err),
            (std::vector<std::string>{"quillmere: no display to open a window on", "(--headless runs without a window)"}))
      << noDisplay.err;
}

TEST_F(QuillmereRun, BadArgumentsFailWithoutRunning) {
  EXPECT_EQ(run({QUILLMERE_BINARY, "--frames", "zero", "--headless"}), 2);
  EXPECT_EQ(run({QUILLMERE_BINARY, "--no-such-option"}), 2);
  EXPECT_EQ(run({QUILLMERE_BINARY, "--help"}), 0);
  const fs::path blocked = dir / "file";
  std::ofstream(blocked) << "x";  // a file where the data directory should go
  EXPECT_EQ(run({QUILLMERE_BINARY, "--headless", "--frames", "1", "--data-dir", (blocked / "sub").string()}), 1);
  // A window without any display is an error, not an invisible window.
  EXPECT_EQ(run({QUILLMERE_BINARY, "--frames", "1", "--data-dir", dir.string()}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}), 1);
  // An unwritable screenshot path fails the run.
  EXPECT_EQ(run({QUILLMERE_BINARY, "--headless", "--frames", "1", "--data-dir", dir.string(), "--screenshot",
                 (blocked / "x.png").string()}),
            1);
}

TEST_F(QuillmereRun, WindowUnderXvfb) {
  if (run({"sh", "-c", "command -v xvfb-run >/dev/null"}) != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const fs::path png = dir / "window.png";
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);  // exercise the mixer without a sound card
  // Under AddressSanitizer: the X11/D-Bus/GL driver libraries keep a few allocations to
  // the end of the process (some from unloaded modules that no suppression can name).
  // The headless run above keeps leak checking for our own code.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string savedAsan = asan ? asan : "";
  ::setenv("ASAN_OPTIONS", (savedAsan.empty() ? std::string("detect_leaks=0") : savedAsan + ":detect_leaks=0").c_str(), 1);
  const int rc = run({"xvfb-run", "-a", "-s", "-screen 0 1024x1400x24", QUILLMERE_BINARY, "--screenshot", png.string(), "--frames",
                      "30", "--size", "400x866", "--data-dir", (dir / "data").string()});
  ::unsetenv("SDL_AUDIODRIVER");
  if (asan) {
    ::setenv("ASAN_OPTIONS", savedAsan.c_str(), 1);
  } else {
    ::unsetenv("ASAN_OPTIONS");
  }
  ASSERT_EQ(rc, 0);
  expectDrawn(png, 400, 866);
}

}  // namespace
