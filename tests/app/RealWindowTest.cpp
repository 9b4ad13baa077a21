// The desktop path from the OS to the game: quillmere in a real window on a virtual X
// display, real pointer events through XTest, pictures grabbed from the window.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/sdl/WindowPlacement.h"
#include "game/save/FirstStart.h"
#include "game/save/PosixFileSystem.h"
#include "game/save/SaveFile.h"
#include "tests/support/HeadlessTwin.h"
#include "tests/support/RealWindow.h"

namespace quill::test {
namespace {

namespace fs = std::filesystem;

constexpr LocalDateTime kStart{2026, 5, 4, 10, 0, 0};
constexpr const char* kStartText = "2026-05-04T10:00:00";

// The window's game keeps what the X, D-Bus and GL driver libraries allocate to the end of
// the process (some in modules already unloaded), so its leak check is off; the headless
// runs check the game's own code for leaks.
Environment windowEnvironment() {
  const char* asan = std::getenv("ASAN_OPTIONS");
  Environment env;
  env.set.push_back(std::string("ASAN_OPTIONS=") + (asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=0");
  // The machine's own sound set-up, so a missing sound card is met as a player meets it.
  env.unset.push_back("SDL_AUDIODRIVER");
  return env;
}

class RealWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!VirtualDisplay::available()) GTEST_SKIP() << "Xvfb is not installed; real-window tests need it";
    fs::create_directories(data);
  }
  void TearDown() override { fs::remove_all(dir); }

  // A player on level 5: the game opens on the home page.
  void saveAtLevel(int level) {
    save::Database db = save::makeFirstStartDatabase(kStart);
    db.userTable.at(0).level = level;  // the first row is Turkish, the first start's language
    save::PosixFileSystem files;
    ASSERT_TRUE(save::isOnDisk(save::SaveFile(files, data.string()).save(db)));
  }

  // Keeps what a failing check saw, beside the test's folder (which goes at the end).
  std::string keep(const Picture& picture, const std::string& name) {
    const fs::path file = fs::temp_directory_path() / ("quill_window_" + std::to_string(::getpid()) + "_" + name + ".png");
    picture.save(file);
    return file.string();
  }

  const fs::path dir = fs::temp_directory_path() / ("quill_window_" + std::to_string(::getpid()));
  const fs::path data = dir / "data";
};

TEST_F(RealWindowTest, ADragThatEndsOnTheSettingsButtonOpensSettings) {
  saveAtLevel(5);
  constexpr int kWidth = 400, kHeight = 866;
  HeadlessTwin twin(data, kWidth, kHeight, kStart);
  twin.play().waitUntilShown("settingsButton", 20);
  twin.play().wait(1.5);  // the page fills its texts and settles
  const Picture home = twin.screenshot();
  const WindowPoint settings = twin.centreOf("settingsButton");
  twin.play().tap("settingsButton");
  twin.play().waitUntilShown("settingsPanel", 5);
  twin.play().wait(1);
  const Picture settingsOpen = twin.screenshot();

  VirtualDisplay display;
  GameWindow game(display, {"--size", "400x866", "--data-dir", data.string(), "--now", kStartText}, windowEnvironment());
  ASSERT_EQ(game.width(), kWidth);
  ASSERT_EQ(game.height(), kHeight);
  // The top bar drawn as the twin draws it: the home page is up.
  const Region topBar{0, 0, kWidth, settings.y * 2};
  const auto before = game.waitUntilLike(home, topBar, 0.1);
  ASSERT_TRUE(before) << "the window never showed the home page's top bar: it shows " << keep(game.screenshot(), "window")
                      << ", the twin " << keep(home, "twin");

  // Down on the button, away over the top bar and back, up on the button: a click.
  game.drag({settings, {settings.x - 120, settings.y + 10}, {settings.x - 60, settings.y - 5}, settings});
  const Region panel{kWidth / 8, kHeight / 5, kWidth * 3 / 4, kHeight / 2};
  const auto after = game.waitUntilLike(settingsOpen, panel, 0.15, std::chrono::seconds(10));
  ASSERT_TRUE(after) << "the settings panel did not open: the window shows " << keep(game.screenshot(), "window")
                     << ", the twin " << keep(settingsOpen, "twin");
  EXPECT_GT(differingShare(*before, *after, panel), 0.3);

  EXPECT_EQ(game.close(), 0) << game.err();
  // Only the game's own log on the terminal, with or without a sound card, and one plain
  // line about the sound.
  const std::string err = game.err();
  EXPECT_THAT(foreignLines(err), ::testing::IsEmpty()) << err;
  int soundLines = 0;
  for (std::size_t at = err.find("] sound is "); at != std::string::npos; at = err.find("] sound is ", at + 1)) ++soundLines;
  EXPECT_EQ(soundLines, 1) << err;
}

// A first start goes straight into level 1; the mouse, pressed on R and dragged over A to F
// as real pointer events, traces RAF on the wheel, and the board shows the word found, as
// the twin (same clock, same seed, so the same letter order) draws it.
TEST_F(RealWindowTest, AWordTracedWithTheMouseFillsTheBoard) {
  constexpr int kWidth = 400, kHeight = 866;
  const std::string seed = "14";
  HeadlessTwin twin(data, kWidth, kHeight, kStart, 14);
  twin.play().waitUntilShown("arrowSwipePanel", 20);
  twin.play().wait(1);  // the lesson's cells have faded in
  const Picture lesson = twin.screenshot();
  const Region board = twin.regionOf("WordBoardPanel");
  const Region strip = twin.regionOf("selectedLettersPanel");
  const std::vector<WindowPoint> letters = twin.letterPath("RAF");
  ASSERT_EQ(letters.size(), 3u);
  twin.play().trace("RAF");
  twin.play().wait(3);  // the letters have flown to their cells; the second lesson is up
  const Picture found = twin.screenshot();
  ASSERT_GT(differingShare(lesson, found, board), 0.05) << "the twin's board did not change: " << keep(found, "twin");

  VirtualDisplay display;
  GameWindow game(display, {"--size", "400x866", "--data-dir", data.string(), "--now", kStartText, "--seed", seed},
                  windowEnvironment());
  const auto before = game.waitUntilLike(lesson, board, 0.1);
  ASSERT_TRUE(before) << "the window never showed level 1's lesson: it shows " << keep(game.screenshot(), "window")
                      << ", the twin " << keep(lesson, "twin");

  // Down on R, then through A to F a few pixels a move, the button held.
  game.moveTo(letters[0]);
  game.press();
  for (std::size_t i = 1; i < letters.size(); ++i) {
    const WindowPoint a = letters[i - 1], b = letters[i];
    constexpr int kMoves = 12;
    for (int m = 1; m <= kMoves; ++m) game.moveTo({a.x + (b.x - a.x) * m / kMoves, a.y + (b.y - a.y) * m / kMoves});
  }
  const auto held = game.waitForChange(*before, strip, 0.05, std::chrono::seconds(5));
  EXPECT_TRUE(held) << "the strip shows no letters while the mouse is down: " << keep(game.screenshot(), "held");
  game.release();

  const auto after = game.waitUntilLike(found, board, 0.1, std::chrono::seconds(15));
  ASSERT_TRUE(after) << "the window's board did not show RAF found: it shows " << keep(game.screenshot(), "window")
                     << ", the twin " << keep(found, "twin");
  EXPECT_GT(differingShare(*before, *after, board), 0.05);
  EXPECT_EQ(game.close(), 0) << game.err();
}


// A first start on a screen smaller than a phone's window: the window takes the screen's
// height in the phone's shape, lies inside the screen, and shows the top bar and the wheel
// as the twin at that size draws them. Escape is the back key: home, then out.
TEST_F(RealWindowTest, TheFirstWindowFitsTheScreenWithTheTopBarAndTheWheelInSight) {
  for (const auto& [screenW, screenH] : {std::pair{1280, 1024}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(screenW) + "x" + std::to_string(screenH));
    fs::remove_all(data);
    fs::create_directories(data);
    const sdl::PixelRect fitted = sdl::fittedWindow({0, 0, screenW, screenH}, {});
    Picture lesson;
    Region topBar, wheel;
    {
      HeadlessTwin twin(data, fitted.width, fitted.height, kStart, 14);
      twin.play().waitUntilShown("arrowSwipePanel", 20);
      twin.play().wait(1);
      lesson = twin.screenshot();
      topBar = twin.regionOf("topBarPanel");
      wheel = twin.regionOf("letterWheelContainer");
    }
    VirtualDisplay display(screenW, screenH);
    GameWindow game(display, {"--data-dir", data.string(), "--now", kStartText, "--seed", "14"}, windowEnvironment());
    const Region at = game.geometry();
    EXPECT_EQ(at.height, screenH);
    EXPECT_EQ(at.width, fitted.width);
    EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x + at.width <= screenW && at.y + at.height <= screenH)
        << at.x << "," << at.y << " " << at.width << "x" << at.height;
    ASSERT_TRUE(game.waitUntilLike(lesson, topBar, 0.1)) << "the top bar: " << keep(game.screenshot(), "window")
                                                          << ", the twin " << keep(lesson, "twin");
    EXPECT_TRUE(game.waitUntilLike(lesson, wheel, 0.1)) << "the wheel: " << keep(game.screenshot(), "window");

    game.key("Escape");  // the back key: from the level to the home page
    const Region middle{0, at.height / 3, at.width, at.height / 3};
    EXPECT_TRUE(game.waitForChange(lesson, middle, 0.2)) << keep(game.screenshot(), "escaped");
    game.key("Escape");  // on the home page it quits
    EXPECT_EQ(game.waitForExit(std::chrono::seconds(10)), 0) << game.err();
    // The window is remembered as it was left.
    std::string why;
    const auto remembered = sdl::readWindowState(data / sdl::kWindowStateFile, why);
    ASSERT_TRUE(remembered) << why;
    EXPECT_EQ(remembered->bounds.width, fitted.width);
    EXPECT_EQ(remembered->bounds.height, fitted.height);
  }
}

// Resized to a landscape 1600 x 900, the game stands in the middle with bars beside it, and
// a word traced there with the mouse fills the board.
TEST_F(RealWindowTest, ALandscapeWindowIsBoxedAndStillPlays) {
  constexpr int kWide = 1600, kHigh = 900;
  Picture lesson, found;
  Region board;
  std::vector<WindowPoint> letters;
  {
    HeadlessTwin twin(data, kWide, kHigh, kStart, 14);
    twin.play().waitUntilShown("arrowSwipePanel", 20);
    twin.play().wait(1);
    lesson = twin.screenshot();
    board = twin.regionOf("WordBoardPanel");
    letters = twin.letterPath("RAF");
    twin.play().trace("RAF");
    twin.play().wait(3);
    found = twin.screenshot();
  }
  VirtualDisplay display(1920, 1080);
  GameWindow game(display, {"--data-dir", data.string(), "--now", kStartText, "--seed", "14"}, windowEnvironment());
  game.resize(kWide, kHigh);
  ASSERT_EQ(game.width(), kWide);
  const auto before = game.waitUntilLike(lesson, board, 0.1);
  ASSERT_TRUE(before) << "the boxed window never showed the lesson: " << keep(game.screenshot(), "window") << ", the twin "
                      << keep(lesson, "twin");
  const sdl::PixelRect area = sdl::gameAreaFor(kWide, kHigh);
  ASSERT_GT(area.x, 0);  // a portrait game in a landscape window: bars left and right
  EXPECT_EQ(before->crop({0, 0, area.x - 1, kHigh}).distinctColours(), 1);
  EXPECT_EQ(before->crop({area.x + area.width + 1, 0, kWide - area.x - area.width - 1, kHigh}).distinctColours(), 1);
  EXPECT_GT(before->crop({area.x, 0, area.width, kHigh}).distinctColours(), 20);

  game.drag(letters, 4);
  EXPECT_TRUE(game.waitUntilLike(found, board, 0.1, std::chrono::seconds(15)))
      << "RAF traced in the boxed window: " << keep(game.screenshot(), "window") << ", the twin " << keep(found, "twin");
  EXPECT_EQ(game.close(), 0) << game.err();
}

// Level 1 typed with real key events: a stray letter, Backspace, then RAF and Enter fill
// the board as RAF traced does; FAR typed after Backspace emptied a try ends the level.
TEST_F(RealWindowTest, WordsTypedWithRealKeysFillTheBoardAsTracedOnes) {
  constexpr int kWidth = 400, kHeight = 866;
  Picture lesson, afterRaf, afterFar;
  Region board, strip;
  {
    HeadlessTwin twin(data, kWidth, kHeight, kStart, 14);
    twin.play().waitUntilShown("arrowSwipePanel", 20);
    twin.play().wait(1);
    lesson = twin.screenshot();
    board = twin.regionOf("WordBoardPanel");
    strip = twin.regionOf("selectedLettersPanel");
    twin.play().trace("RAF");
    twin.play().wait(3);
    afterRaf = twin.screenshot();
    twin.play().trace("FAR");
    twin.play().waitUntilShown("completeNextButton", 10);
    twin.play().wait(2);
    afterFar = twin.screenshot();
  }
  VirtualDisplay display;
  GameWindow game(display, {"--size", "400x866", "--data-dir", data.string(), "--now", kStartText, "--seed", "14"},
                  windowEnvironment());
  const auto before = game.waitUntilLike(lesson, board, 0.1);
  ASSERT_TRUE(before) << "the window never showed level 1's lesson: " << keep(game.screenshot(), "window");

  game.type("rf");
  EXPECT_TRUE(game.waitForChange(*before, strip, 0.05, std::chrono::seconds(5)))
      << "the strip shows no typed letters: " << keep(game.screenshot(), "typed");
  game.key("BackSpace");
  game.type("af");
  game.key("Return");
  EXPECT_TRUE(game.waitUntilLike(afterRaf, board, 0.1, std::chrono::seconds(15)))
      << "RAF typed: " << keep(game.screenshot(), "window") << ", the twin " << keep(afterRaf, "twin");

  game.type("fa");
  game.key("BackSpace");
  game.key("BackSpace");  // the try is empty: nothing to judge
  game.key("Return");
  game.type("far");
  game.key("Return");
  const Region panel = {kWidth / 8, kHeight / 2, kWidth * 3 / 4, kHeight / 4};
  EXPECT_TRUE(game.waitUntilLike(afterFar, panel, 0.2, std::chrono::seconds(20)))
      << "FAR typed: " << keep(game.screenshot(), "window") << ", the twin " << keep(afterFar, "twin");
  EXPECT_EQ(game.close(), 0) << game.err();
}


// Under a window manager (openbox, which reports its frame and takes full-screen requests):
// the window with its frame fits the screen; F11 makes it the whole screen with the game
// boxed in the middle, Alt+Enter brings the window back, and it is remembered as it was.
TEST_F(RealWindowTest, UnderAWindowManagerTheFrameFitsAndF11GoesFullScreen) {
  if (!onPath("openbox")) GTEST_SKIP() << "openbox is not installed";
  saveAtLevel(5);
  constexpr int kScreenW = 1280, kScreenH = 1024;
  VirtualDisplay display(kScreenW, kScreenH);
  Child manager({"openbox", "--sm-disable"}, {{"DISPLAY=" + display.name()}, {}});
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  GameWindow game(display, {"--data-dir", data.string(), "--now", kStartText}, windowEnvironment());
  const Region windowed = game.geometry();
  EXPECT_GT(windowed.y, 0) << "no title bar above the window";
  EXPECT_LT(windowed.height, kScreenH);
  EXPECT_TRUE(windowed.x >= 0 && windowed.x + windowed.width <= kScreenW && windowed.y + windowed.height <= kScreenH);

  auto waitForGeometry = [&](auto done) {
    for (int i = 0; i < 250; ++i) {
      if (done(game.geometry())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  };
  game.key("F11");
  ASSERT_TRUE(waitForGeometry([](Region r) { return r.width == kScreenW && r.height == kScreenH; }))
      << "F11 did not make the window the whole screen";
  const sdl::PixelRect area = sdl::gameAreaFor(kScreenW, kScreenH);
  const auto boxed = game.waitUntil([&](const Picture& p) {
    return p.crop({0, 0, area.x - 1, kScreenH}).distinctColours() == 1 &&
           p.crop({area.x, 0, area.width, kScreenH}).distinctColours() > 20;
  });
  EXPECT_TRUE(boxed) << "the full screen does not show the game boxed: " << keep(game.screenshot(), "fullscreen");

  game.key("Return", true);  // Alt+Enter
  EXPECT_TRUE(waitForGeometry([&](Region r) { return r.width == windowed.width && r.height == windowed.height; }))
      << "Alt+Enter did not bring the window back";
  EXPECT_EQ(game.close(), 0) << game.err();
  std::string why;
  const auto remembered = sdl::readWindowState(data / sdl::kWindowStateFile, why);
  ASSERT_TRUE(remembered) << why;
  EXPECT_FALSE(remembered->fullscreen);
  EXPECT_EQ(remembered->bounds.width, windowed.width);
  EXPECT_EQ(remembered->bounds.height, windowed.height);
}

}  // namespace
}  // namespace quill::test
