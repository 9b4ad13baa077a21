#pragma once
// The desktop frame loop: opens the screen and the sound device, feeds SDL events to the
// engine, ticks it at the display's pace (60 frames per second with vsync) and draws the
// tree. Headless runs draw offscreen and play no sound; with a frame count they step
// exactly 1/60 s per frame so screenshots are reproducible.
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/Assets.h"
#include "engine/audio/AudioBackend.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/SceneDrawer.h"
#include "engine/sdl/SdlDisplay.h"
#include "engine/sdl/SdlRenderer.h"

namespace quill {
class Engine;
}

namespace quill::sdl {

struct AppConfig {
  bool headless = false;
  int width = 540, height = 1170;
  std::optional<int> frames;                          // stop after this many frames
  std::optional<std::filesystem::path> screenshot;    // written after the last frame
};

// The sound device: SDL2_mixer when wanted and available, else the silent backend.
std::unique_ptr<audio::AudioBackend> openAudio(bool wanted);

class SdlApp {
 public:
  // Opens the display and the sound device and installs them for the engine (screen
  // size, text measuring, audio). Throws SdlError when the display cannot open.
  SdlApp(Engine& engine, const AssetStore& assets, const AppConfig& config);
  ~SdlApp();
  SdlApp(const SdlApp&) = delete;
  SdlApp& operator=(const SdlApp&) = delete;

  // Runs until the window closes, the engine asks to quit or the frame count is reached.
  // Returns the process exit code (non-zero when the screenshot could not be written).
  int run();

  // One frame under the caller's control (scripted play): the engine gets the display's
  // size and runs tick(dt); a window is drawn and presented. Offscreen nothing is drawn
  // (the picture depends only on the tree, so screenshot() draws when one is wanted).
  // Reads no SDL events: the caller owns the input.
  void runFrame(float dt);
  // Draws the current state of the tree, without running a frame, and writes it as PNG.
  // Throws SdlError when the file cannot be written.
  void screenshot(const std::filesystem::path& file);

  SdlDisplay& display() { return *display_; }
  float dpi() const { return display_->dpi(); }

  // Longest time step a frame may take; a stall (debugger, suspended laptop) does not
  // fast-forward the game.
  static constexpr float kMaxStep = 0.1f;

 private:
  void drawFrame();

  Engine& engine_;
  AppConfig config_;
  std::unique_ptr<SdlDisplay> display_;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<audio::AudioBackend> audio_;
  gfx::SceneDrawer drawer_;
  gfx::DrawList list_;
};

}  // namespace quill::sdl
