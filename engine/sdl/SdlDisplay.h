#pragma once
// The screen: a resizable portrait window with a vsynced renderer, or an offscreen
// software surface for headless runs and tests. Drawing is in canvas units: the
// canvas is 2340 units high and as wide as the drawable's aspect allows.
#include <filesystem>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace quill::sdl {

inline constexpr float kCanvasHeight = 2340.0f;

struct DisplayOptions {
  bool offscreen = false;  // no window: render into a surface of width × height pixels
  int width = 540;         // window size in screen points, or the surface size
  int height = 1170;
  std::string title = "Quillmere";
  bool vsync = true;
};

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

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* target_ = nullptr;  // offscreen only
};

}  // namespace quill::sdl
