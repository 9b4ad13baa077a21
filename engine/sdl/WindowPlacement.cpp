#include "engine/sdl/WindowPlacement.h"

#include <fmt/format.h>
#include <simdjson.h>

#include <algorithm>
#include <cmath>

#include "engine/SafeFile.h"

namespace quill::sdl {

namespace {

// A window no screen could hold, or one too small to play on, is not a window.
constexpr std::int64_t kMinSide = 160, kMaxSide = 16384, kMaxOffset = 65536;
// The file holds five numbers: anything longer is not ours.
constexpr std::size_t kMaxFileBytes = 4096;

}  // namespace

PixelRect gameAreaFor(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  const double shape = static_cast<double>(width) / height;
  PixelRect area{0, 0, width, height};
  if (shape > kWidestShape) {
    area.width = std::max(1, static_cast<int>(std::lround(height * kWidestShape)));
  } else if (shape < kNarrowestShape) {
    area.height = std::max(1, static_cast<int>(std::lround(width / kNarrowestShape)));
  }
  area.x = (width - area.width) / 2;
  area.y = (height - area.height) / 2;
  return area;
}

PixelRect fittedWindow(const PixelRect& usable, const FrameExtents& frame) {
  const int roomW = std::max(1, usable.width - frame.left - frame.right);
  const int roomH = std::max(1, usable.height - frame.top - frame.bottom);
  int height = roomH;
  int width = static_cast<int>(std::floor(height * kPhoneShape));
  if (width > roomW) {
    width = roomW;
    height = std::min(roomH, static_cast<int>(std::floor(width / kPhoneShape)));
  }
  width = std::max(width, 1);
  height = std::max(height, 1);
  // Centred with its frame: the frame's sides may differ (a title bar on top only).
  const int outerW = width + frame.left + frame.right, outerH = height + frame.top + frame.bottom;
  return {usable.x + (usable.width - outerW) / 2 + frame.left, usable.y + (usable.height - outerH) / 2 + frame.top,
          width, height};
}

Placement placeWindow(std::span<const PixelRect> screens, std::size_t preferred, const FrameExtents& frame,
                      const std::optional<WindowState>& remembered) {
  Placement out;
  const PixelRect home = screens.empty() ? PixelRect{0, 0, 540, 1170}
                                         : screens[preferred < screens.size() ? preferred : 0];
  if (remembered) {
    const PixelRect& b = remembered->bounds;
    const PixelRect framed{b.x - frame.left, b.y - frame.top, b.width + frame.left + frame.right,
                           b.height + frame.top + frame.bottom};
    for (const PixelRect& screen : screens)
      if (screen.contains(framed)) {
        out.window = *remembered;
        return out;
      }
    const bool fitsSomewhere = std::any_of(screens.begin(), screens.end(), [&](const PixelRect& s) {
      return framed.width <= s.width && framed.height <= s.height;
    });
    out.note = fmt::format("the remembered window {}x{} at {},{} {}; fitted to the screen instead", b.width, b.height,
                           b.x, b.y, fitsSomewhere ? "lies off the screens present" : "is larger than any screen present");
    out.window.fullscreen = remembered->fullscreen;
  }
  out.window.bounds = fittedWindow(home, frame);
  return out;
}

std::string windowStateText(const WindowState& s) {
  return fmt::format("{{\"x\": {}, \"y\": {}, \"width\": {}, \"height\": {}, \"fullscreen\": {}}}\n", s.bounds.x,
                     s.bounds.y, s.bounds.width, s.bounds.height, s.fullscreen ? "true" : "false");
}

std::optional<WindowState> parseWindowState(std::string_view text, std::string& why) {
  simdjson::dom::parser parser;
  simdjson::dom::element root;
  if (parser.parse(text.data(), text.size()).get(root)) {
    why = "it is not JSON";
    return std::nullopt;
  }
  simdjson::dom::object object;
  if (root.get(object)) {
    why = "it is not a JSON object";
    return std::nullopt;
  }
  WindowState state;
  auto number = [&](const char* key, std::int64_t low, std::int64_t high, int& into) {
    std::int64_t value = 0;
    if (object[key].get(value) || value < low || value > high) {
      why = fmt::format("\"{}\" is not a whole number from {} to {}", key, low, high);
      return false;
    }
    into = static_cast<int>(value);
    return true;
  };
  if (!number("x", -kMaxOffset, kMaxOffset, state.bounds.x) || !number("y", -kMaxOffset, kMaxOffset, state.bounds.y) ||
      !number("width", kMinSide, kMaxSide, state.bounds.width) ||
      !number("height", kMinSide, kMaxSide, state.bounds.height))
    return std::nullopt;
  if (object["fullscreen"].get(state.fullscreen)) {
    why = "\"fullscreen\" is not true or false";
    return std::nullopt;
  }
  return state;
}

std::optional<WindowState> readWindowState(const std::filesystem::path& file, std::string& why) {
  why.clear();
  // Not through a link, never waiting on a pipe someone put there, capped (engine/SafeFile).
  std::string text;
  if (const std::error_code e = safefile::readFile(file.string(), kMaxFileBytes, text)) {
    if (e != std::errc::no_such_file_or_directory) why = fmt::format("{} cannot be read: it {}", file.string(), e.message());
    return std::nullopt;
  }
  std::string problem;
  auto state = parseWindowState(text, problem);
  if (!state) why = fmt::format("{} is not a window: {}", file.string(), problem);
  return state;
}

bool writeWindowState(const std::filesystem::path& file, const WindowState& state, std::string& why) {
  why.clear();
  // A new file renamed over the name: a link there is replaced, never written through.
  if (const std::error_code e = safefile::replaceFile(file.string(), windowStateText(state), 0644)) {
    why = fmt::format("cannot replace {}: {}", file.string(), e.message());
    return false;
  }
  return true;
}

}  // namespace quill::sdl
