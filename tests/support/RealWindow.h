#pragma once
// The game in a real window on a virtual X display, driven the way a player's desktop
// drives it: real X pointer events (XTest) and pictures grabbed from the window.
//
//   if (!VirtualDisplay::available()) GTEST_SKIP() << "Xvfb is not installed";
//   VirtualDisplay display;
//   GameWindow game(display, {"--size", "400x866", "--data-dir", dir});
//   const Picture before = game.screenshot();
//   game.drag({game.fromCanvas({900, 2250}), {200, 300}, game.fromCanvas({985, 2250})});
//   auto after = game.waitForChange(before, game.whole(), 0.05);
//   EXPECT_EQ(game.close(), 0);
//
// A trace over the wheel: aim with HeadlessTwin::letterPath, then press, moveTo each
// letter, screenshot while the pointer is still down, release.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/Picture.h"
#include "tests/support/Process.h"

namespace quill::test {

// An Xvfb display of its own (a free display number), stopped when the object goes.
class VirtualDisplay {
 public:
  static bool available();  // Xvfb is installed
  // Throws std::runtime_error when Xvfb does not come up.
  explicit VirtualDisplay(int width = 1024, int height = 1400);
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  const std::string& name() const { return name_; }  // ":N", for DISPLAY

 private:
  std::unique_ptr<Child> server_;
  std::string name_;
};

struct WindowPoint {
  int x = 0, y = 0;  // pixels in the window, origin top-left
};

class GameWindow {
 public:
  // Starts `program` (empty: the quillmere these tests were built with) with `args` on `display` and
  // waits until its window is mapped and drawn. Throws std::runtime_error (with the
  // game's stderr) when no window shows up within `timeout`.
  GameWindow(const VirtualDisplay& display, std::vector<std::string> args, Environment env = {},
             std::chrono::milliseconds timeout = std::chrono::seconds(60), std::string program = {});
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  Region whole() const { return {0, 0, width_, height_}; }

  // What the window shows now.
  Picture screenshot();
  // Grabs until `done` holds for the picture; that grab, or none after `timeout`.
  std::optional<Picture> waitUntil(const std::function<bool(const Picture&)>& done,
                                   std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Until the picture differs from `before` in `region` by at least `share` (see differingShare).
  std::optional<Picture> waitForChange(const Picture& before, Region region, double share,
                                       std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Until `region` looks like it does in `expected` (a twin's screenshot): at most
  // `share` of it differs. Different renderers draw edges a little differently.
  std::optional<Picture> waitUntilLike(const Picture& expected, Region region, double share = 0.1,
                                       std::chrono::milliseconds timeout = std::chrono::seconds(30));

  // Where the window is on the screen (its inside, as the X server has it now); the size
  // the grabs take is read again with it (after a resize or full screen).
  Region geometry();
  // Asks the X server for a new size and place on the screen (without a window manager it
  // is given at once; a grab needs the whole window on the screen) and waits until the
  // window has it.
  void resize(int width, int height, WindowPoint at = {0, 0});

  // Real key events (XTest): one key by its X name ("Return", "BackSpace", "Escape",
  // "F11", "a"), held with Alt when asked; typed ASCII letters and digits, a key each.
  void key(const std::string& keysym, bool alt = false);
  void type(const std::string& ascii);
  // The game's exit status once it has ended by itself (-1 when it has not within `timeout`).
  int waitForExit(std::chrono::milliseconds timeout);

  // Real pointer events, in window pixels; `pause` lets the game run frames in between.
  void moveTo(WindowPoint to);
  void press();
  void release();
  // Down at the first point, moves no more than `step` pixels apart through every
  // point, up at the last.
  void drag(const std::vector<WindowPoint>& path, int step = 6);
  std::chrono::milliseconds pause{8};

  // Canvas units (the 2340-unit-high root canvas from its bottom-left corner, as scripts
  // use) to window pixels, in the game's area of the window.
  WindowPoint fromCanvas(float x, float y) const;

  // Asks the window to close, as a window manager does, and returns the game's exit
  // status (-1 when it had to be killed after `timeout`).
  int close(std::chrono::milliseconds timeout = std::chrono::seconds(30));
  // The game's stderr so far.
  std::string err() const;

 private:
  struct X;
  std::unique_ptr<X> x_;
  std::unique_ptr<Child> game_;
  int width_ = 0, height_ = 0;
};

}  // namespace quill::test
