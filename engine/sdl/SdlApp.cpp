#include "engine/sdl/SdlApp.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/PendingAudioBackend.h"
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
  // A window's sound device opens on a worker once the first frame is up (startAudio), so
  // no start waits for device probing; sounds played meanwhile wait for it.
  if (config.headless) {
    audio_ = openAudio(false);
  } else {
    auto pending = std::make_unique<audio::PendingAudioBackend>();
    pendingAudio_ = pending.get();
    audio_ = std::move(pending);
  }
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

void SdlApp::startAudio() {
  if (!pendingAudio_ || audioOpener_.joinable()) return;
  audio::PendingAudioBackend* pending = pendingAudio_;
  audioOpener_ = std::thread([pending] {
    try {
      pending->attach(openAudio(true));
    } catch (const std::exception& e) {
      log::error("sound is off: {}", e.what());
      pending->attach(std::make_unique<audio::SilentAudioBackend>());
    }
  });
}

SdlApp::~SdlApp() {
  if (audioOpener_.joinable()) audioOpener_.join();
  // The engine outlives the app: take back what was lent to it (null restores the estimate).
  engine_.setTextMeasurer(nullptr);
  engine_.setUrlOpener(nullptr);
  audio::install(nullptr, nullptr);
}

void SdlApp::setScreenSize() {
  const GameArea area = display_->gameArea();
  engine_.setScreenSize(static_cast<float>(area.width), static_cast<float>(area.height));
}

void SdlApp::drawFrame(bool complete, bool whole) {
  // The bars around a boxed game, and the viewport on its area. In software only a whole
  // frame starts there: the others draw over what the last one left.
  const bool software = display_->softwareSurface() != nullptr;
  prepared_ = !software || whole || complete || !drawnOnce_;
  if (prepared_) display_->prepareFrame();
  drawer_.build(engine_, list_);
  // In software only what changed is drawn and handed to the window; a GPU draws it all.
  drawn_ = renderer_->drawChanged(list_, 1.0f, complete, whole || complete);
  if (!drawn_) renderer_->drawFrame(list_, 1.0f, complete);
  drawnVersion_ = engine_.pictureVersion();
  drawnOnce_ = true;
  ++drawnFrames_;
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

void SdlApp::present() {
  if (!drawn_ || prepared_) {
    display_->present();
    return;
  }
  // The software renderer's pixels are the window's surface already: hand over what changed
  // (in the game area's coordinates).
  const GameArea area = display_->gameArea();
  presentRects_.clear();
  for (const gfx::Box& b : drawn_->boxes()) presentRects_.push_back({b.x0 + area.x, b.y0 + area.y, b.x1 - b.x0, b.y1 - b.y0});
  if (!presentRects_.empty())
    SDL_UpdateWindowSurfaceRects(display_->window(), presentRects_.data(), static_cast<int>(presentRects_.size()));
}

bool SdlApp::frame(float dt, bool redraw, bool complete) {
  setScreenSize();
  engine_.tick(dt);
  const bool draw = redraw || standIns_ || !drawnOnce_ || engine_.pictureVersion() != drawnVersion_;
  if (draw) {
    drawFrame(complete, redraw);
    standIns_ = renderer_->drewStandIns();
    if (!display_->offscreen()) present();
    noteFirstFrames();  // once its pixels are drawn and handed over
  }
  startAudio();  // once the first frame is up
  return draw;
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
  drawFrame(true, true);
  noteFirstFrames();
  display_->savePng(file);
}

double SdlApp::framePeriod() const {
  // The display's own rate when SDL knows it, else the rate the game asked for.
  if (SDL_Window* window = display_->window()) {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate >= 30 && mode.refresh_rate <= 500)
      return 1.0 / mode.refresh_rate;
  }
  return engine_.targetFrameRate() > 0 ? 1.0 / engine_.targetFrameRate() : kFrameStep;
}

void SdlApp::waitUntil(std::chrono::steady_clock::time_point deadline) const {
  // Whole milliseconds waiting for events (one wakes it at once), the rest asleep.
  using namespace std::chrono;
  while (true) {
    const auto left = deadline - steady_clock::now();
    if (left <= steady_clock::duration::zero()) return;
    if (!display_->offscreen() && left > milliseconds(2)) {
      if (SDL_WaitEventTimeout(nullptr, static_cast<int>(duration_cast<milliseconds>(left).count()) - 1)) return;
      continue;
    }
    std::this_thread::sleep_for(left);
    return;
  }
}

int SdlApp::run() {
  SdlInput input(*display_, engine_.input(), [this] { display_->toggleFullscreen(); });
  const bool fixedStep = config_.frames.has_value();
  Uint64 last = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  int count = 0;
  bool first = true;
  bool exposed = true;  // the window's content must be drawn again
  bool paced = false;   // frames are being held to the display's rate
  std::chrono::steady_clock::time_point next;  // when the next paced frame starts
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
    const auto frameStart = std::chrono::steady_clock::now();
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
      // At the display rate. A presented frame that took half a period or more waited for
      // vsync (or is slow): go on. Otherwise hold frames to a schedule of whole periods from
      // the first frame of the motion, so they come at the rate itself, not at a rounded
      // wait after each.
      using Steady = std::chrono::steady_clock;
      const auto period = std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(framePeriod()));
      if (presented && Steady::now() - frameStart >= period / 2) {
        paced = false;
        continue;
      }
      if (!paced) next = frameStart;
      paced = true;
      next += period;
      if (next < Steady::now()) next = Steady::now();  // behind: start again from now rather than in a burst
      waitUntil(next);
      continue;
    }
    paced = false;
    if (display_->offscreen()) SDL_Delay(wholeMilliseconds(wait));
    else SDL_WaitEventTimeout(nullptr, static_cast<int>(wholeMilliseconds(wait)));
  }
  return 0;
}

}  // namespace quill::sdl
