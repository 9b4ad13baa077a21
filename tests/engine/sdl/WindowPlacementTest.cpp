// Where the window goes and where the game draws in it, and the remembered window's file.
#include "engine/sdl/WindowPlacement.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace quill::sdl {
namespace {

namespace fs = std::filesystem;

TEST(WindowPlacement, TheGameKeepsAPhoneOrTabletShapeWithBarsBeyond) {
  struct Case {
    int w, h;
    PixelRect area;
  };
  const Case cases[] = {
      {540, 1170, {0, 0, 540, 1170}},     // a phone: all of it
      {1536, 2048, {0, 0, 1536, 2048}},   // a tablet: all of it
      {1600, 900, {462, 0, 675, 900}},    // landscape: bars left and right
      {1920, 1080, {555, 0, 810, 1080}},  // a full-HD screen
      {300, 1200, {0, 250, 300, 700}},    // narrower than a tall phone: bars above and below
      {0, 0, {0, 0, 1, 1}},               // nothing drawn yet
  };
  for (const Case& c : cases) EXPECT_EQ(gameAreaFor(c.w, c.h), c.area) << c.w << "x" << c.h;
}

TEST(WindowPlacement, TheFirstWindowIsTheLargestPhoneShapeInsideTheScreenLessTheFrame) {
  // 1280 x 1024 without a window manager: the screen's height, centred.
  EXPECT_EQ(fittedWindow({0, 0, 1280, 1024}, {}), (PixelRect{404, 0, 472, 1024}));
  // A title bar of 30 and borders of 4, a panel of 40 at the top (the usable area).
  const PixelRect framed = fittedWindow({0, 40, 1920, 1040}, {30, 4, 4, 4});
  EXPECT_EQ(framed.height, 1040 - 34);
  EXPECT_EQ(framed.width, static_cast<int>(1006 * kPhoneShape));
  EXPECT_EQ(framed.y - 30, 40);
  // A screen too narrow for the height: the width decides.
  EXPECT_EQ(fittedWindow({0, 0, 400, 2000}, {}), (PixelRect{0, 567, 400, 866}));
}

TEST(WindowPlacement, ARememberedWindowIsTakenOnlyWhereItStillFits) {
  const PixelRect screens[] = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  const WindowState onSecond{{2000, 10, 400, 866}, false};
  const Placement kept = placeWindow(screens, 0, {}, onSecond);
  EXPECT_EQ(kept.window, onSecond);
  EXPECT_EQ(kept.note, "");

  const WindowState offScreen{{5000, 10, 400, 866}, true};
  const Placement moved = placeWindow(screens, 0, {}, offScreen);
  EXPECT_EQ(moved.window.bounds, fittedWindow(screens[0], {}));
  EXPECT_TRUE(moved.window.fullscreen);
  EXPECT_NE(moved.note.find("off the screens"), std::string::npos) << moved.note;

  const WindowState tooLarge{{0, 0, 1000, 3000}, false};
  const Placement fitted = placeWindow(screens, 1, {}, tooLarge);
  EXPECT_EQ(fitted.window.bounds, fittedWindow(screens[1], {}));
  EXPECT_NE(fitted.note.find("larger than any screen"), std::string::npos) << fitted.note;

  // Its frame must fit too: a window at the screen's top edge under a title bar does not.
  EXPECT_NE(placeWindow(screens, 0, {30, 0, 0, 0}, WindowState{{10, 0, 400, 866}, false}).note, "");
}

class WindowStateFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    dir = fs::temp_directory_path() / ("quill-window-" + std::to_string(rd()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  void write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
  fs::path dir;
};

TEST_F(WindowStateFile, WrittenAndReadBackAndNothingElseIsAWindow) {
  const fs::path file = dir / kWindowStateFile;
  std::string why;
  EXPECT_FALSE(readWindowState(file, why));
  EXPECT_EQ(why, "");  // no file: nothing to say
  const WindowState state{{-300, 25, 472, 1024}, true};
  ASSERT_TRUE(writeWindowState(file, state, why)) << why;
  EXPECT_EQ(readWindowState(file, why), state);

  for (const char* bad : {"", "{", "[1,2]", R"({"x": 0, "y": 0, "width": 10, "height": 1024, "fullscreen": false})",
                          R"({"x": 0, "y": 0, "width": 472, "height": 1024, "fullscreen": 1})",
                          R"({"x": 1e12, "y": 0, "width": 472, "height": 1024, "fullscreen": false})"}) {
    write(file, bad);
    EXPECT_FALSE(readWindowState(file, why)) << bad;
    EXPECT_NE(why, "") << bad;
  }
  write(file, std::string(5000, ' ') + windowStateText(state));  // larger than a window's file
  EXPECT_FALSE(readWindowState(file, why));
}

TEST_F(WindowStateFile, NeverReadOrWrittenThroughALinkNorWaitingOnAPipe) {
  const fs::path file = dir / kWindowStateFile, elsewhere = dir / "elsewhere.json";
  std::string why;
  const WindowState state{{10, 20, 472, 1024}, false};
  write(elsewhere, windowStateText(state));
  fs::create_symlink(elsewhere, file);
  EXPECT_FALSE(readWindowState(file, why));
  EXPECT_NE(why, "");
  // Writing replaces the link with a file of its own; the link's target stays as it was.
  const WindowState moved{{30, 40, 472, 1024}, true};
  ASSERT_TRUE(writeWindowState(file, moved, why)) << why;
  EXPECT_FALSE(fs::is_symlink(file));
  EXPECT_EQ(readWindowState(file, why), moved);
  EXPECT_EQ(readWindowState(elsewhere, why), state);
  // A link planted at the temporary name is not written through either.
  fs::create_symlink(elsewhere, dir / (std::string(kWindowStateFile) + ".tmp"));
  ASSERT_TRUE(writeWindowState(file, state, why)) << why;
  EXPECT_EQ(readWindowState(elsewhere, why), state);

  fs::remove(file);
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  EXPECT_FALSE(readWindowState(file, why));  // returns at once
  EXPECT_NE(why.find("not a regular file"), std::string::npos) << why;
}

}  // namespace
}  // namespace quill::sdl
