#include "tests/support/RealWindow.h"

#include "engine/sdl/WindowPlacement.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <thread>

namespace quill::test {

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kCanvasHeight = 2340;  // the root canvas the game lays out on
constexpr const char* kWindowTitle = "Quillmere";

// A grab of a window that is going away (or not mapped yet) is an X error; Xlib's
// default handler would end the test process. The grab then comes back empty.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

// The top-level window titled kWindowTitle that is mapped, if any: a child of the root,
// or, under a window manager, of the frame it put around the window.
Window findGameWindow(Display* display, Window under = 0, int depth = 0) {
  Window root = under ? under : DefaultRootWindow(display), parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
  for (unsigned i = 0; i < count && !found && depth < 2; ++i) found = findGameWindow(display, children[i], depth + 1);
  for (unsigned i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    XWindowAttributes attributes{};
    if (XFetchName(display, children[i], &name) && name) {
      if (std::string(name) == kWindowTitle && XGetWindowAttributes(display, children[i], &attributes) &&
          attributes.map_state == IsViewable)
        found = children[i];
      XFree(name);
    }
  }
  if (children) XFree(children);
  return found;
}

// 8 bits a channel from a pixel of an X image with these masks.
std::uint8_t channel(unsigned long pixel, unsigned long mask) {
  if (!mask) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  const unsigned long top = mask >> shift;
  return static_cast<std::uint8_t>(((pixel >> shift) & top) * 255 / top);
}

}  // namespace

// ---------------------------------------------------------------- the display

bool VirtualDisplay::available() { return onPath("Xvfb"); }

VirtualDisplay::VirtualDisplay(int width, int height) {
  // Xvfb picks a free display number and writes it to the pipe once it accepts clients.
  // Without MIT-SHM the pictures travel in plain X requests: a machine whose sandbox does
  // not share System V memory between the server and its clients still shows them.
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("cannot make a pipe for Xvfb");
  ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  try {
    server_ = std::make_unique<Child>(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                                               std::to_string(width) + "x" + std::to_string(height) + "x24",
                                                               "-nolisten", "tcp", "-noreset", "-extension", "MIT-SHM"});
  } catch (...) {
    ::close(fds[0]);
    ::close(fds[1]);
    throw;
  }
  ::close(fds[1]);
  std::string number;
  const auto until = Clock::now() + std::chrono::seconds(30);
  while (Clock::now() < until && number.find('\n') == std::string::npos) {
    pollfd p{fds[0], POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) {
      if (!server_->running()) break;
      continue;
    }
    char buffer[16];
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    number.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  if (number.find('\n') == std::string::npos) throw std::runtime_error("Xvfb did not start: " + server_->err());
  name_ = ":" + number.substr(0, number.find('\n'));
}

VirtualDisplay::~VirtualDisplay() {
  server_->signal(SIGTERM);
  server_->wait(std::chrono::seconds(10));
}

// ---------------------------------------------------------------- the window

struct GameWindow::X {
  Display* display = nullptr;
  Window window = 0;
  ~X() {
    if (display) XCloseDisplay(display);
  }
  // The window's top-left corner on the screen.
  WindowPoint origin() const {
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {x, y};
  }
};

GameWindow::GameWindow(const VirtualDisplay& display, std::vector<std::string> args, Environment env,
                       std::chrono::milliseconds timeout, std::string program)
    : x_(std::make_unique<X>()) {
  XSetErrorHandler(ignoreXError);
  x_->display = XOpenDisplay(display.name().c_str());
  if (!x_->display) throw std::runtime_error("cannot open the display " + display.name());
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(x_->display, &event, &error, &major, &minor))
    throw std::runtime_error("the display " + display.name() + " has no XTest extension");

  args.insert(args.begin(), program.empty() ? std::string(QUILLMERE_BINARY) : program);
  env.set.push_back("DISPLAY=" + display.name());
  game_ = std::make_unique<Child>(args, env);

  const auto until = Clock::now() + timeout;
  int colours = 0;
  while (Clock::now() < until && game_->running()) {
    if (!x_->window) x_->window = findGameWindow(x_->display);
    if (x_->window) {
      XWindowAttributes attributes{};
      XGetWindowAttributes(x_->display, x_->window, &attributes);
      width_ = attributes.width;
      height_ = attributes.height;
      // Drawn: the first frames are on screen, not the blank window.
      if (width_ > 0 && height_ > 0 && (colours = screenshot().distinctColours()) > 20) return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::string why = "the game ended";
  if (game_->running())
    why = x_->window ? "the window (" + std::to_string(width_) + "x" + std::to_string(height_) + ") showed only " +
                           std::to_string(colours) + " colours within the time"
                     : "no window titled " + std::string(kWindowTitle) + " was mapped within the time";
  throw std::runtime_error(why + "; its stderr:\n" + game_->err());
}

GameWindow::~GameWindow() {
  if (game_ && game_->running()) close(std::chrono::seconds(10));
}

Picture GameWindow::screenshot() {
  Picture picture;
  XImage* image = XGetImage(x_->display, x_->window, 0, 0, static_cast<unsigned>(width_), static_cast<unsigned>(height_),
                            AllPlanes, ZPixmap);
  if (!image) return picture;
  picture.width = image->width;
  picture.height = image->height;
  picture.rgba.resize(static_cast<std::size_t>(picture.width) * picture.height * 4);
  auto* out = picture.rgba.data();
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      *out++ = channel(pixel, image->red_mask);
      *out++ = channel(pixel, image->green_mask);
      *out++ = channel(pixel, image->blue_mask);
      *out++ = 255;
    }
  XDestroyImage(image);
  return picture;
}

std::optional<Picture> GameWindow::waitUntil(const std::function<bool(const Picture&)>& done, std::chrono::milliseconds timeout) {
  const auto until = Clock::now() + timeout;
  do {
    Picture now = screenshot();
    if (done(now)) return now;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  } while (Clock::now() < until && game_->running());
  return std::nullopt;
}

std::optional<Picture> GameWindow::waitForChange(const Picture& before, Region region, double share,
                                                 std::chrono::milliseconds timeout) {
  return waitUntil([&](const Picture& now) { return differingShare(before, now, region) >= share; }, timeout);
}

std::optional<Picture> GameWindow::waitUntilLike(const Picture& expected, Region region, double share,
                                                 std::chrono::milliseconds timeout) {
  return waitUntil([&](const Picture& now) { return differingShare(expected, now, region) <= share; }, timeout);
}

void GameWindow::moveTo(WindowPoint to) {
  const WindowPoint origin = x_->origin();
  XTestFakeMotionEvent(x_->display, DefaultScreen(x_->display), origin.x + to.x, origin.y + to.y, CurrentTime);
  XSync(x_->display, False);
  std::this_thread::sleep_for(pause);
}

void GameWindow::press() {
  XTestFakeButtonEvent(x_->display, 1, True, CurrentTime);
  XSync(x_->display, False);
  std::this_thread::sleep_for(pause);
}

void GameWindow::release() {
  XTestFakeButtonEvent(x_->display, 1, False, CurrentTime);
  XSync(x_->display, False);
  std::this_thread::sleep_for(pause);
}

void GameWindow::drag(const std::vector<WindowPoint>& path, int step) {
  if (path.empty()) return;
  moveTo(path.front());
  press();
  for (std::size_t i = 1; i < path.size(); ++i) {
    const WindowPoint a = path[i - 1], b = path[i];
    const int moves = std::max(1, static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / std::max(step, 1))));
    for (int m = 1; m <= moves; ++m)
      moveTo({a.x + (b.x - a.x) * m / moves, a.y + (b.y - a.y) * m / moves});
  }
  release();
}

WindowPoint GameWindow::fromCanvas(float x, float y) const {
  const sdl::PixelRect area = sdl::gameAreaFor(width_, height_);
  const float scale = static_cast<float>(area.height) / kCanvasHeight;
  return {area.x + static_cast<int>(std::lround(x * scale)),
          area.y + static_cast<int>(std::lround(static_cast<float>(area.height) - y * scale))};
}

Region GameWindow::geometry() {
  const WindowPoint at = x_->origin();
  XWindowAttributes attributes{};
  XGetWindowAttributes(x_->display, x_->window, &attributes);
  width_ = attributes.width;
  height_ = attributes.height;
  return {at.x, at.y, attributes.width, attributes.height};
}

void GameWindow::resize(int width, int height, WindowPoint at) {
  XMoveResizeWindow(x_->display, x_->window, at.x, at.y, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XSync(x_->display, False);
  const auto until = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < until) {
    const Region now = geometry();
    if (now.width == width && now.height == height) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const Region now = geometry();
  width_ = now.width;
  height_ = now.height;
}

void GameWindow::key(const std::string& keysym, bool alt) {
  const KeyCode code = XKeysymToKeycode(x_->display, XStringToKeysym(keysym.c_str()));
  const KeyCode altCode = XKeysymToKeycode(x_->display, XK_Alt_L);
  if (!code) throw std::runtime_error("the display has no key " + keysym);
  if (alt) XTestFakeKeyEvent(x_->display, altCode, True, CurrentTime);
  XTestFakeKeyEvent(x_->display, code, True, CurrentTime);
  XTestFakeKeyEvent(x_->display, code, False, CurrentTime);
  if (alt) XTestFakeKeyEvent(x_->display, altCode, False, CurrentTime);
  XSync(x_->display, False);
  std::this_thread::sleep_for(pause * 4);
}

void GameWindow::type(const std::string& ascii) {
  for (char c : ascii) key(std::string(1, c));
}

int GameWindow::waitForExit(std::chrono::milliseconds timeout) {
  const auto until = Clock::now() + timeout;
  while (Clock::now() < until && game_->running()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return game_->running() ? -1 : game_->wait(std::chrono::milliseconds(100));
}

int GameWindow::close(std::chrono::milliseconds timeout) {
  if (game_->running()) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = x_->window;
    event.xclient.message_type = XInternAtom(x_->display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x_->display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(x_->display, x_->window, False, NoEventMask, &event);
    XSync(x_->display, False);
  }
  return game_->wait(timeout);
}

std::string GameWindow::err() const { return game_->err(); }

}  // namespace quill::test
