#pragma once
// The screen: a resizable portrait window with a vsynced renderer, or an offscreen
// software surface for headless runs and tests. The game draws on its area of the
// drawable (WindowPlacement.h): all of it at a phone's or tablet's shape, else a centred
// box with black bars. The window opens fitted to the screen (or as it was left, when
// that still fits), toggles desktop full screen, and is remembered when it closes.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/sdl/WindowPlacement.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace quill::sdl {

inline constexpr float kCanvasHeight = 2340.0f;

struct DisplayOptions {
  bool offscreen = false;  // no window: render into a surface of width × height pixels
  int width = 540;         // the surface size; a window's size when `sizeGiven`
  int height = 1170;
  // The window takes width × height points (made smaller, same shape, where the screen is
  // smaller); otherwise it fits the screen, or is as remembered.
  bool sizeGiven = false;
  std::string title = "Quillmere";
  bool vsync = true;
  // Where the window is remembered (size, position, full screen); empty: not remembered.
  std::filesystem::path windowFile{};
};

using GameArea = PixelRect;

class SdlDisplay {
 public:
  // Throws SdlError when neither the window nor the renderer can be made.
  explicit SdlDisplay(const DisplayOptions& options);
  ~SdlDisplay();
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }  // null when offscreen
  bool offscreen() const { return window_ == nullptr; }

  // Drawable size in pixels (larger than the window's points on high-density screens).
  int pixelWidth() const;
  int pixelHeight() const;
  float canvasWidth() const { return kCanvasHeight * static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }
  float pixelsPerUnit() const { return static_cast<float>(pixelHeight()) / kCanvasHeight; }

  // A window position in points (as mouse events report it) in drawable pixels, origin top-left.
  void windowToPixels(float windowX, float windowY, float& pixelX, float& pixelY) const;
  // The part of the drawable the game draws on, in drawable pixels (origin top-left).
  GameArea gameArea() const { return gameAreaFor(pixelWidth(), pixelHeight()); }
  bool boxed() const;  // the game area leaves bars
  // Before a frame: black bars where the game does not draw, and the renderer's viewport
  // on the game's area (a no-op when the game fills the drawable).
  void prepareFrame();

  // Desktop full screen (the game centred in it) on and off; F11 and Alt+Enter.
  void toggleFullscreen();
  bool fullscreen() const;
  // Follows the window's moves and resizes (SDL window events), for remembering it.
  void windowChanged();
  // Writes the window's size, position and full-screen state to the window file.
  void rememberWindow() const;

  // The screen's dots per inch (SDL_GetDisplayDPI), or kFallbackDpi when unknown.
  float dpi() const;
  static constexpr float kFallbackDpi = 160.0f;

  // The surface a software renderer draws into (the offscreen target, or a software-drawn
  // window's surface), for drawing straight into it; null on a GPU renderer.
  SDL_Surface* softwareSurface() const;

  void clear();
  void present();
  // Writes what has been drawn since clear() as a PNG. Throws SdlError on failure.
  void savePng(const std::filesystem::path& file) const;
  // The drawn pixels as 32-bit RGBA (tests read these).
  SDL_Surface* readPixels() const;  // caller frees with SDL_FreeSurface

 private:
  void setIcon();
  void openWindow(const DisplayOptions& options);
  void fitAfterShowing(bool restored);

  SDL_Window* window_ = nullptr;
  std::filesystem::path windowFile_;
  PixelRect windowed_;  // the window's inside when last not full screen
  bool restored_ = false;         // opened as remembered
  bool startFullscreen_ = false;  // remembered full screen
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* target_ = nullptr;  // offscreen only
};

}  // namespace quill::sdl
