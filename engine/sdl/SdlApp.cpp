#include "engine/sdl/SdlApp.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/AudioSystem.h"
#include "engine/graphics/ScreenMetrics.h"
#include "engine/sdl/SdlError.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlLayoutMeasurer.h"
#include "engine/sdl/SdlMixer.h"

namespace quill::sdl {

namespace {
constexpr float kFrameStep = 1.0f / 60.0f;

// The program's start, as near as a library sees it: static initialisation, before main.
const std::chrono::steady_clock::time_point g_programStart = std::chrono::steady_clock::now();

double millisecondsSinceStart() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_programStart).count();
}

Uint32 wholeMilliseconds(double seconds) {
  return static_cast<Uint32>(std::ceil(std::max(0.0, seconds) * 1000.0));
}
}  // namespace

std::unique_ptr<audio::AudioBackend> openAudio(bool wanted) {
  if (!wanted) {
    log::info("sound is off: headless run");
  } else if (auto mixer = SdlMixer::open()) {
    return mixer;
  }
  return std::make_unique<audio::SilentAudioBackend>();
}

SdlApp::SdlApp(Engine& engine, const AssetStore& assets, const AppConfig& config) : engine_(engine), config_(config) {
  display_ = std::make_unique<SdlDisplay>(
      DisplayOptions{config.headless, config.width, config.height, config.sizeGiven, "Quillmere", true, config.windowFile});
  renderer_ = std::make_unique<SdlRenderer>(display_->renderer(), assets);
  renderer_->setSoftwareSurface([this] { return display_->softwareSurface(); });
  drawer_.setPictureAspect([this](const std::string& name) { return renderer_->pictures().aspect(name); });
  audio_ = openAudio(!config.headless);
  audio::install(audio_.get(), &assets);
  engine_.setTextMeasurer(std::make_unique<SdlLayoutMeasurer>(renderer_->text()));
  setScreenSize();
  engine_.service<gfx::ScreenMetrics>().dpi = display_->dpi();
  engine_.setTargetFrameRate(60);
  engine_.setMaximumDeltaTime(kMaxStep);
  // A window session hands URLs to the desktop (SDL starts the opener without a shell);
  // headless runs keep the engine's logging stand-in, so tests and CI open nothing.
  if (!config.headless)
    engine_.setUrlOpener([](std::string_view url) {
      if (SDL_OpenURL(std::string(url).c_str()) != 0) log::warning("cannot open {}: {}", url, SDL_GetError());
    });
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(display_->renderer(), &info);
  const char* video = SDL_GetCurrentVideoDriver();
  log::info("screen {}x{} px, {:.0f} dpi, video {}, renderer {}", display_->pixelWidth(), display_->pixelHeight(), display_->dpi(),
            video ? video : "none (offscreen)", info.name ? info.name : "?");
}

SdlApp::~SdlApp() {
  // The engine outlives the app: take back what was lent to it (null restores the estimate).
  engine_.setTextMeasurer(nullptr);
  engine_.setUrlOpener(nullptr);
  audio::install(nullptr, nullptr);
}

void SdlApp::setScreenSize() {
  const GameArea area = display_->gameArea();
  engine_.setScreenSize(static_cast<float>(area.width), static_cast<float>(area.height));
}

void SdlApp::drawFrame(bool complete) {
  display_->prepareFrame();
  drawer_.build(engine_, list_);
  renderer_->drawFrame(list_, 1.0f, complete);
  drawnVersion_ = engine_.pictureVersion();
  drawnOnce_ = true;
  ++drawnFrames_;
  noteFirstFrames();
}

void SdlApp::noteFirstFrames() {
  const int scene = engine_.scenes().activeIndex();
  if (scene == loggedScene_) return;
  const bool first = loggedScene_ == -2;
  loggedScene_ = scene;
  if (first) log::info("first frame drawn {:.1f} ms after start", millisecondsSinceStart());
  if (!engine_.scenes().activeName().empty())
    log::info("first frame of {} drawn {:.1f} ms after start, {:.3f} s of play before it", engine_.scenes().activeName(),
              millisecondsSinceStart(), engine_.time());
}

bool SdlApp::frame(float dt, bool redraw, bool complete) {
  setScreenSize();
  engine_.tick(dt);
  if (!redraw && !standIns_ && drawnOnce_ && engine_.pictureVersion() == drawnVersion_) return false;
  drawFrame(complete);
  standIns_ = renderer_->drewStandIns();
  if (!display_->offscreen()) display_->present();
  return true;
}

double SdlApp::idleWait() const {
  if (standIns_) return 0;  // the exact drawing comes next frame
  const double wake = engine_.nextWakeTime();
  const double now = engine_.time();
  if (!(wake > now)) return 0;
  return std::min(wake - now, kIdleStep);
}

void SdlApp::runFrame(float dt) {
  if (display_->offscreen()) {
    setScreenSize();
    engine_.tick(dt);
    return;
  }
  frame(dt);
}

void SdlApp::screenshot(const std::filesystem::path& file) {
  drawFrame(true);
  display_->savePng(file);
}

int SdlApp::run() {
  SdlInput input(*display_, engine_.input(), [this] { display_->toggleFullscreen(); });
  const bool fixedStep = config_.frames.has_value();
  Uint64 last = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  int count = 0;
  bool first = true;
  bool exposed = true;  // the window's content must be drawn again
  while (true) {
    SDL_Event event;
    bool quit = false;
    while (SDL_PollEvent(&event)) {
      if (!input.handle(event)) quit = true;
      if (event.type == SDL_WINDOWEVENT) {
        exposed = true;
        if (event.window.event == SDL_WINDOWEVENT_MOVED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          display_->windowChanged();
      }
    }
    if (quit || engine_.quitRequested()) {
      display_->rememberWindow();
      break;
    }

    const Uint64 now = SDL_GetPerformanceCounter();
    float dt = fixedStep || first ? kFrameStep : static_cast<float>(static_cast<double>(now - last) / frequency);
    dt = std::min(dt, kMaxStep);
    last = now;
    first = false;

    ++count;
    const bool lastFrame = config_.frames && count >= *config_.frames;
    bool presented = false;
    if (input.minimised() && !lastFrame) {
      setScreenSize();
      engine_.tick(dt);
      exposed = true;  // drawn again when it comes back
    } else {
      presented = frame(dt, exposed || lastFrame, lastFrame && config_.screenshot) && !display_->offscreen();
      exposed = false;
    }
    if (lastFrame) {
      if (config_.screenshot) {
        try {
          display_->savePng(*config_.screenshot);
          log::info("screenshot written to {}", config_.screenshot->string());
        } catch (const SdlError& e) {
          log::error("{}", e.what());
          return 1;
        }
      }
      break;
    }
    if (fixedStep && display_->offscreen()) continue;  // nothing paces it: flat out

    double wait = idleWait();
    if (input.minimised()) wait = std::max(wait, 0.05);  // vsync does not pace a hidden window
    if (wait <= 0) {
      // At the display rate. A presented frame waited for vsync; without vsync (some
      // drivers) or without a drawing, hold the frame to the rate the game asked for.
      const double target = engine_.targetFrameRate() > 0 ? 1.0 / engine_.targetFrameRate() : kFrameStep;
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
      if (!presented || spent < target * 0.5) wait = target - spent;
    }
    if (wait <= 0) continue;
    if (display_->offscreen()) SDL_Delay(wholeMilliseconds(wait));
    else SDL_WaitEventTimeout(nullptr, static_cast<int>(wholeMilliseconds(wait)));
  }
  return 0;
}

}  // namespace quill::sdl
