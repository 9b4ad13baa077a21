#pragma once
// Where the desktop window goes and which part of it the game draws on, as plain
// arithmetic (no SDL), so every rule is tested without a display:
// - the game's area: the whole drawable while its shape is a phone's or a tablet's, else
//   the largest box of the nearest such shape, centred (pillar- or letterboxed);
// - the first window: the largest phone-shaped (9 : 19.5) window inside a screen's usable
//   area less the window frame, centred on it;
// - a remembered window (size, position, full screen) is used only when it still lies
//   inside the usable area of a screen that is present.
// The remembered window lives in a small JSON file in the data directory, written as a new
// regular file renamed over the old one (never through a symbolic link) and read capped.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quill::sdl {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
  bool contains(const PixelRect& r) const {
    return r.x >= x && r.y >= y && r.x + r.width <= x + width && r.y + r.height <= y + height;
  }
};

// Width / height of the first window (a 1080 x 2340 phone), and the range the game lays
// out for without bars (a tall phone to a tablet).
inline constexpr double kPhoneShape = 9.0 / 19.5;
inline constexpr double kNarrowestShape = 9.0 / 21.0;
inline constexpr double kWidestShape = 3.0 / 4.0;

// The part of a width x height drawable the game draws on (origin top-left).
PixelRect gameAreaFor(int width, int height);

struct FrameExtents {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// The largest window of the phone's shape whose frame fits inside `usable`, centred there.
// Its rectangle is the window's inside (what SDL sizes and places).
PixelRect fittedWindow(const PixelRect& usable, const FrameExtents& frame);

struct WindowState {
  PixelRect bounds;  // the window's inside in points, when not full screen
  bool fullscreen = false;
  friend bool operator==(const WindowState&, const WindowState&) = default;
};

struct Placement {
  WindowState window;
  std::string note;  // why a remembered window was not taken (empty when it was, or none was)
};

// The window to open: the remembered one when it (with its frame) lies inside the usable
// area of one of `screens`, else the fitted one on screens[preferred] (or the first).
Placement placeWindow(std::span<const PixelRect> screens, std::size_t preferred, const FrameExtents& frame,
                      const std::optional<WindowState>& remembered);

// The file's text, and back; nullopt (and `why`) for anything that is not a window.
std::string windowStateText(const WindowState& state);
std::optional<WindowState> parseWindowState(std::string_view text, std::string& why);

// The remembered window, or nullopt with `why` ("" when there is no file).
std::optional<WindowState> readWindowState(const std::filesystem::path& file, std::string& why);
// Writes the window state; false (and `why`) when it cannot.
bool writeWindowState(const std::filesystem::path& file, const WindowState& state, std::string& why);

inline constexpr const char* kWindowStateFile = "window.json";

}  // namespace quill::sdl
