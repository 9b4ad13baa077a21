#pragma once
// The desktop frame loop: opens the screen (and, on a worker after the first frame, the
// sound device), feeds SDL events to the engine, ticks it and draws the tree when the
// picture changed (in software only where it changed). While something moves it runs at
// the display's rate (vsync, or a schedule of its periods); when only the clock runs it
// sleeps until the next thing due (an event, a routine's wait, a delayed call, a tween's
// start), waking at least every kIdleStep for components that poll. Headless runs draw
// offscreen and play no sound; with a frame count they step exactly 1/60 s per frame so
// screenshots are reproducible.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "engine/Assets.h"
#include "engine/audio/AudioBackend.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/SceneDrawer.h"
#include "engine/sdl/SdlDisplay.h"
#include "engine/sdl/SdlRenderer.h"

namespace quill {
class Engine;
}
namespace quill::audio {
class PendingAudioBackend;
}

namespace quill::sdl {

struct AppConfig {
  bool headless = false;
  int width = 540, height = 1170;
  std::optional<int> frames;                          // stop after this many frames
  std::optional<std::filesystem::path> screenshot;    // written after the last frame
  bool sizeGiven = false;              // a window takes width × height; else it fits the screen
  std::filesystem::path windowFile{};  // where the window is remembered; empty: nowhere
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
  // In a browser (SdlWebLoop.cpp): hands the frames to the page's animation frames and
  // returns at once; the app and the engine must outlive main().
  void runInBrowser();

  // One frame under the caller's control (scripted play): the engine gets the display's
  // size and runs tick(dt); a window is drawn and presented when the picture changed.
  // Offscreen nothing is drawn (the picture depends only on the tree, so screenshot()
  // draws when one is wanted). Reads no SDL events: the caller owns the input.
  void runFrame(float dt);
  // One frame of run() without events or pacing: tick(dt), then draw (and present in a
  // window) when the engine's picture changed since the last drawing, or when `redraw`
  // (a window exposed); `complete` makes every texture at its size at once (a frame that
  // becomes a screenshot). Returns whether it drew.
  bool frame(float dt, bool redraw = false, bool complete = false);
  // How long run() may wait after a frame before the next one: 0 when the next frame is
  // needed at the display rate, else the play time until the engine's next wake, at most
  // kIdleStep.
  double idleWait() const;
  // Frames drawn so far (tests, logs).
  std::int64_t drawnFrames() const { return drawnFrames_; }
  // Draws the current state of the tree, without running a frame, and writes it as PNG.
  // Throws SdlError when the file cannot be written.
  void screenshot(const std::filesystem::path& file);

  SdlDisplay& display() { return *display_; }
  float dpi() const { return display_->dpi(); }

  // Longest time step a frame may take; a stall (debugger, suspended laptop) does not
  // fast-forward the game.
  static constexpr float kMaxStep = 0.1f;
  // Longest sleep of a still screen: below kMaxStep, so play time keeps up with the clock,
  // and short enough that what components poll every frame (timers) stays close to time.
  static constexpr double kIdleStep = 0.08;

 private:
  void drawFrame(bool complete = false, bool whole = false);
  void present();
  void setScreenSize();  // the game's area to the engine
  void noteFirstFrames();
  void startAudio();
  double framePeriod() const;
  void waitUntil(std::chrono::steady_clock::time_point deadline) const;

  Engine& engine_;
  AppConfig config_;
  std::unique_ptr<SdlDisplay> display_;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<audio::AudioBackend> audio_;
  audio::PendingAudioBackend* pendingAudio_ = nullptr;  // a window's device, until it opened
  std::thread audioOpener_;
  gfx::SceneDrawer drawer_;
  gfx::DrawList list_;
  const gfx::Region* drawn_ = nullptr;  // what the last software drawing changed
  bool prepared_ = false;               // the last drawing started with the whole window
  std::vector<SDL_Rect> presentRects_;
  std::uint64_t drawnVersion_ = 0;
  bool drawnOnce_ = false;
  std::int64_t drawnFrames_ = 0;
  bool standIns_ = false;  // the last drawing had stand-ins: draw once more
  int loggedScene_ = -2;  // the scene whose first drawn frame was logged last
};

}  // namespace quill::sdl
