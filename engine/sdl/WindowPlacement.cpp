#include "engine/sdl/WindowPlacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <simdjson.h>

#include <fmt/format.h>

namespace quill::sdl {

namespace {

// A window no screen could hold, or one too small to play on, is not a window.
constexpr std::int64_t kMinSide = 160, kMaxSide = 16384, kMaxOffset = 65536;
// The file holds five numbers: anything longer is not ours.
constexpr std::size_t kMaxFileBytes = 4096;

std::string errorText() { return std::strerror(errno); }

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
  // Not through a link, and never waiting on a pipe someone put there.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno != ENOENT) why = fmt::format("cannot open {}: {}", file.string(), errorText());
    return std::nullopt;
  }
  struct stat info {};
  std::string text;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    why = fmt::format("{} is not a regular file", file.string());
  } else if (static_cast<std::uint64_t>(info.st_size) > kMaxFileBytes) {
    why = fmt::format("{} is {} bytes, more than a window's {}", file.string(), info.st_size, kMaxFileBytes);
  } else {
    text.resize(kMaxFileBytes + 1);
    std::size_t got = 0;
    while (got < text.size()) {
      const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    if (got > kMaxFileBytes) why = fmt::format("{} grew past {} bytes while read", file.string(), kMaxFileBytes);
  }
  ::close(fd);
  if (!why.empty()) return std::nullopt;
  std::string problem;
  auto state = parseWindowState(text, problem);
  if (!state) why = fmt::format("{} is not a window: {}", file.string(), problem);
  return state;
}

bool writeWindowState(const std::filesystem::path& file, const WindowState& state, std::string& why) {
  why.clear();
  const std::string text = windowStateText(state);
  const std::string temp = file.string() + ".tmp";
  // The temporary name is ours: whatever is there (a stale copy, a link) goes, and the new
  // file is made afresh, so nothing is written through a link.
  ::unlink(temp.c_str());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = fmt::format("cannot create {}: {}", temp, errorText());
    return false;
  }
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  const bool written = done == text.size();
  if (!written) why = fmt::format("cannot write {}: {}", temp, errorText());
  if (::close(fd) != 0 && written) why = fmt::format("cannot write {}: {}", temp, errorText());
  // rename() replaces the name itself: a link at `file` is replaced, never followed.
  if (why.empty() && ::rename(temp.c_str(), file.c_str()) != 0)
    why = fmt::format("cannot replace {}: {}", file.string(), errorText());
  if (!why.empty()) {
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace quill::sdl
