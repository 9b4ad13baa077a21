#include "engine/sdl/SdlDisplay.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/graphics/ArtPack.h"
#include "engine/graphics/BuiltinArt.h"
#include "engine/sdl/SdlError.h"

namespace quill::sdl {

void fail(const std::string& what) { throw SdlError(what + ": " + SDL_GetError()); }

namespace {

// Without XDG_RUNTIME_DIR (and no absolute WAYLAND_DISPLAY or WAYLAND_SOCKET) libwayland
// cannot connect, and says so on stderr itself when SDL probes it. The probe is left out
// then; the other drivers keep SDL's order. SDL_VIDEODRIVER from the environment wins.
void leaveOutUnreachableWayland() {
  auto set = [](const char* name) {
    const char* value = SDL_getenv(name);
    return value && *value;
  };
  const char* display = SDL_getenv("WAYLAND_DISPLAY");
  const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
  if (set("SDL_VIDEODRIVER") || set("WAYLAND_SOCKET") || (display && display[0] == '/') || (runtime && runtime[0] == '/'))
    return;
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string name = SDL_GetVideoDriver(i);
    if (name == "wayland") continue;
    drivers += (drivers.empty() ? "" : ",") + name;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

// The name of the GL rasteriser behind a renderer, or "" when it does not draw through GL.
std::string glRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
  if (std::string(info.name).rfind("opengl", 0) != 0 || !SDL_GL_GetCurrentContext()) return {};
  constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER, the same in GL and GLES
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
  return text ? reinterpret_cast<const char*>(text) : "";
}

// Mesa's CPU rasterisers: what a machine without a GPU driver (a virtual machine, a virtual
// display) offers as OpenGL.
bool isCpuRasteriser(const std::string& glRenderer) {
  for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
    if (glRenderer.find(cpu) != std::string::npos) return true;
  return false;
}

// No GPU device for a driver to open: Mesa could only rasterise on the CPU, so OpenGL is not
// even loaded (its libraries alone keep some 60 MB resident).
bool noGpuDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    (void)entry;
    return false;
  }
  return !std::filesystem::exists("/dev/nvidia0", error);
#else
  return false;
#endif
}

}  // namespace

SdlDisplay::SdlDisplay(const DisplayOptions& options) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (options.offscreen) {
    // ARGB8888: the format SDL's blitters have fast paths for (blending, modulation, fills).
    target_ = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target_) fail("cannot create the offscreen surface");
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    if (!renderer_) {
      SDL_FreeSurface(target_);
      fail("cannot create the offscreen renderer");
    }
  } else {
    leaveOutUnreachableWayland();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) fail("cannot start the video system");
    // Without a display SDL quietly picks a driver whose windows nobody sees; only take it
    // when it was asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
      throw SdlError("no display to open a window on");
    }
    openWindow(options);
    if (!window_) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
      fail("cannot open the window");
    }
    const Uint32 flags = static_cast<Uint32>(SDL_RENDERER_ACCELERATED) | (options.vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
    const bool driverNamed = SDL_getenv("SDL_RENDER_DRIVER") != nullptr;
    if (!driverNamed && noGpuDevice()) {
      log::info("no GPU device; drawing in software");
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, flags);
    // OpenGL on the CPU costs about five times the processor time and twice the memory of
    // SDL's software renderer handing its pixels straight to the window (measured on the
    // tutorial in a 540x1170 window); the game's drawing is tuned for the latter. A driver
    // named in SDL_RENDER_DRIVER is left as asked.
    if (renderer_ && !driverNamed) {
      if (const std::string gl = glRendererName(renderer_); isCpuRasteriser(gl)) {
        log::info("OpenGL here draws on the processor ({}); drawing in software instead", gl);
        SDL_DestroyRenderer(renderer_);
        // The window's own framebuffer, not one more GL texture behind it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
      }
    }
    if (!renderer_) {
      log::warning("no accelerated renderer ({}); drawing in software", SDL_GetError());
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
      SDL_DestroyWindow(window_);
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
      fail("cannot create a renderer for the window");
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    setIcon();
    SDL_ShowWindow(window_);
    fitAfterShowing(restored_);
    // Typed text (the system's layout and input method) for playing by keyboard.
    SDL_StartTextInput();
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

namespace {

// The usable area of every screen (less panels and docks), in points.
std::vector<PixelRect> usableScreens() {
  std::vector<PixelRect> screens;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) screens.push_back({r.x, r.y, r.w, r.h});
  }
  return screens;
}

// An asked-for size, made smaller in the same shape where the screen cannot hold it.
PixelRect givenSize(int width, int height, const std::vector<PixelRect>& screens) {
  PixelRect out{0, 0, width, height};
  if (!screens.empty()) {
    const PixelRect& s = screens.front();
    const double scale = std::min({1.0, static_cast<double>(s.width) / width, static_cast<double>(s.height) / height});
    if (scale < 1.0) {
      log::info("the window {}x{} is larger than the screen's {}x{}; opening it at {:.0f}%", width, height, s.width,
                s.height, scale * 100);
      out.width = std::max(1, static_cast<int>(width * scale));
      out.height = std::max(1, static_cast<int>(height * scale));
    }
    out.x = s.x + (s.width - out.width) / 2;
    out.y = s.y + (s.height - out.height) / 2;
  }
  return out;
}

FrameExtents frameOf(SDL_Window* window) {
  FrameExtents f;
  if (SDL_GetWindowBordersSize(window, &f.top, &f.left, &f.bottom, &f.right) != 0) return {};
  return f;
}

}  // namespace

void SdlDisplay::openWindow(const DisplayOptions& options) {
  windowFile_ = options.windowFile;
  const std::vector<PixelRect> screens = usableScreens();
  WindowState state;
  restored_ = false;
  if (options.sizeGiven) {
    state.bounds = givenSize(options.width, options.height, screens);
  } else {
    std::optional<WindowState> remembered;
    if (!windowFile_.empty()) {
      std::string why;
      remembered = readWindowState(windowFile_, why);
      if (!why.empty()) log::warning("{}; the window opens fitted to the screen", why);
    }
    const Placement placement = placeWindow(screens, 0, {}, remembered);
    if (!placement.note.empty()) log::info("{}", placement.note);
    state = placement.window;
    restored_ = remembered && placement.note.empty();
  }
  windowed_ = state.bounds;
  startFullscreen_ = state.fullscreen;
  // Hidden until placed: the frame is known only once the window is shown.
  window_ = SDL_CreateWindow(options.title.c_str(), state.bounds.x, state.bounds.y, state.bounds.width,
                             state.bounds.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
}

void SdlDisplay::fitAfterShowing(bool restored) {
  SDL_PumpEvents();
  const FrameExtents frame = frameOf(window_);
  if (frame.top || frame.left || frame.bottom || frame.right) {
    // With its frame the window must still lie inside the screen: a restored one that
    // does not is fitted, and a fitted one is fitted again with the frame taken off.
    const std::vector<PixelRect> screens = usableScreens();
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &w, &h);
    const std::optional<WindowState> now = WindowState{{x, y, w, h}, false};
    const Placement placement = placeWindow(screens, static_cast<std::size_t>(std::max(0, SDL_GetWindowDisplayIndex(window_))),
                                            frame, restored ? now : std::nullopt);
    if (!(placement.window.bounds == PixelRect{x, y, w, h})) {
      if (!placement.note.empty()) log::info("{}", placement.note);
      SDL_SetWindowSize(window_, placement.window.bounds.width, placement.window.bounds.height);
      SDL_SetWindowPosition(window_, placement.window.bounds.x, placement.window.bounds.y);
      windowed_ = placement.window.bounds;
    }
  }
  if (startFullscreen_) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  log::info("window {}x{} points at {},{}{}", windowed_.width, windowed_.height, windowed_.x, windowed_.y,
            startFullscreen_ ? ", full screen" : "");
}

bool SdlDisplay::fullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlDisplay::toggleFullscreen() {
  if (!window_) return;
  const bool on = !fullscreen();
  if (on) windowChanged();  // the window as it is, to come back to
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::warning("cannot {} full screen: {}", on ? "go" : "leave", SDL_GetError());
    return;
  }
  if (!on) {
    SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }
  log::info("full screen {}", on ? "on" : "off");
}

void SdlDisplay::windowChanged() {
  if (!window_ || fullscreen()) return;
  const Uint32 flags = SDL_GetWindowFlags(window_);
  if (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) return;
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
}

void SdlDisplay::rememberWindow() const {
  if (!window_ || windowFile_.empty()) return;
  std::string why;
  const WindowState state{windowed_, fullscreen()};
  if (!writeWindowState(windowFile_, state, why)) log::warning("the window is not remembered: {}", why);
}

bool SdlDisplay::boxed() const { return !(gameArea() == PixelRect{0, 0, pixelWidth(), pixelHeight()}); }

void SdlDisplay::prepareFrame() {
  SDL_RenderSetViewport(renderer_, nullptr);
  if (!boxed()) return;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const GameArea area = gameArea();
  const SDL_Rect viewport{area.x, area.y, area.width, area.height};
  SDL_RenderSetViewport(renderer_, &viewport);
}

void SdlDisplay::setIcon() {
  // The emblem the menu entry shows too: from the art pack when it is there (painting it
  // took a tenth of a windowed start's instructions before the first frame).
  gfx::Bitmap emblem;
  const Pack* pack = gfx::bakedArt();
  const auto blob = pack ? pack->find(gfx::packedArtName("images/logo", gfx::aspectBucket(1.0f))) : std::nullopt;
  if (auto baked = blob ? gfx::decodeArt(*blob) : std::nullopt) {
    pack->release(*blob);
    gfx::resample(*baked, 128, 128, emblem);
  } else {
    emblem = gfx::generateArt("images/logo", 1.0f, 128);
  }
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<gfx::Rgba*>(emblem.pixels.data()), emblem.width,
                                                         emblem.height, 32, emblem.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

SdlDisplay::~SdlDisplay() {
  SDL_DestroyRenderer(renderer_);
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  if (target_) SDL_FreeSurface(target_);
}

int SdlDisplay::pixelWidth() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return std::max(w, 1);
}

int SdlDisplay::pixelHeight() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return std::max(h, 1);
}

void SdlDisplay::windowToPixels(float windowX, float windowY, float& pixelX, float& pixelY) const {
  float sx = 1.0f, sy = 1.0f;
  if (window_) {
    int pointsW = 0, pointsH = 0;
    SDL_GetWindowSize(window_, &pointsW, &pointsH);
    if (pointsW > 0) sx = static_cast<float>(pixelWidth()) / static_cast<float>(pointsW);
    if (pointsH > 0) sy = static_cast<float>(pixelHeight()) / static_cast<float>(pointsH);
  }
  pixelX = windowX * sx;
  pixelY = windowY * sy;
}

float SdlDisplay::dpi() const {
  if (!window_) return kFallbackDpi;
  const int index = SDL_GetWindowDisplayIndex(window_);
  float diagonal = 0;
  if (index < 0 || SDL_GetDisplayDPI(index, &diagonal, nullptr, nullptr) != 0 || !(diagonal > 20.0f && diagonal < 2000.0f))
    return kFallbackDpi;
  return diagonal;
}

SDL_Surface* SdlDisplay::softwareSurface() const {
  if (target_) return target_;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return nullptr;
  return SDL_GetWindowSurface(window_);
}

void SdlDisplay::clear() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
}

void SdlDisplay::present() { SDL_RenderPresent(renderer_); }

SDL_Surface* SdlDisplay::readPixels() const {
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, pixelWidth(), pixelHeight(), 32, SDL_PIXELFORMAT_RGBA32);
  if (!pixels) fail("cannot allocate the screenshot");
  // The whole drawable, bars included, as the player sees it (reads stay inside the viewport).
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer_, &viewport);
  SDL_RenderSetViewport(renderer_, nullptr);
  const int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels->pixels, pixels->pitch);
  if (boxed()) SDL_RenderSetViewport(renderer_, &viewport);
  if (read != 0) {
    SDL_FreeSurface(pixels);
    fail("cannot read the drawn pixels");
  }
  return pixels;
}

void SdlDisplay::savePng(const std::filesystem::path& file) const {
  SDL_Surface* pixels = readPixels();
  const int rc = IMG_SavePNG(pixels, file.string().c_str());
  SDL_FreeSurface(pixels);
  if (rc != 0) fail("cannot write " + file.string());
}

}  // namespace quill::sdl
