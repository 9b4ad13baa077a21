#include "engine/sdl/SdlApp.h"

#include <SDL.h>

#include <algorithm>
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
}

std::unique_ptr<audio::AudioBackend> openAudio(bool wanted) {
  if (!wanted) {
    log::info("sound is off: headless run");
  } else if (auto mixer = SdlMixer::open()) {
    return mixer;
  }
  return std::make_unique<audio::SilentAudioBackend>();
}

SdlApp::SdlApp(Engine& engine, const AssetStore& assets, const AppConfig& config) : engine_(engine), config_(config) {
  display_ = std::make_unique<SdlDisplay>(DisplayOptions{config.headless, config.width, config.height, "Quillmere", true});
  renderer_ = std::make_unique<SdlRenderer>(display_->renderer(), assets);
  drawer_.setPictureAspect([this](const std::string& name) { return renderer_->pictures().aspect(name); });
  audio_ = openAudio(!config.headless);
  audio::install(audio_.get(), &assets);
  engine_.setTextMeasurer(std::make_unique<SdlLayoutMeasurer>(renderer_->text()));
  engine_.setScreenSize(static_cast<float>(display_->pixelWidth()), static_cast<float>(display_->pixelHeight()));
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

void SdlApp::drawFrame() {
  drawer_.build(engine_, list_);
  display_->clear();
  renderer_->draw(list_, 1.0f);
}

void SdlApp::runFrame(float dt) {
  engine_.setScreenSize(static_cast<float>(display_->pixelWidth()), static_cast<float>(display_->pixelHeight()));
  engine_.tick(dt);
  if (display_->offscreen()) return;
  drawFrame();
  display_->present();
}

void SdlApp::screenshot(const std::filesystem::path& file) {
  drawFrame();
  display_->savePng(file);
}

int SdlApp::run() {
  SdlInput input(*display_, engine_.input());
  const bool fixedStep = config_.frames.has_value();
  Uint64 last = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  int frame = 0;
  bool first = true;
  while (true) {
    SDL_Event event;
    bool quit = false;
    while (SDL_PollEvent(&event))
      if (!input.handle(event)) quit = true;
    if (quit || engine_.quitRequested()) break;

    const Uint64 now = SDL_GetPerformanceCounter();
    float dt = fixedStep || first ? kFrameStep : static_cast<float>(static_cast<double>(now - last) / frequency);
    dt = std::min(dt, kMaxStep);
    last = now;
    first = false;

    engine_.setScreenSize(static_cast<float>(display_->pixelWidth()), static_cast<float>(display_->pixelHeight()));
    engine_.tick(dt);
    ++frame;
    const bool lastFrame = config_.frames && frame >= *config_.frames;
    if (!input.minimised() || lastFrame) drawFrame();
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
    if (display_->offscreen()) {
      // Nothing paces an offscreen run but the clock; a fixed-step run goes flat out.
      if (!fixedStep) SDL_Delay(static_cast<Uint32>(kFrameStep * 1000));
      continue;
    }
    display_->present();
    if (input.minimised()) SDL_Delay(50);  // vsync does not pace a hidden window
    // Without vsync (some drivers) hold the frame to the rate the game asked for.
    const double target = engine_.targetFrameRate() > 0 ? 1.0 / engine_.targetFrameRate() : kFrameStep;
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
    if (spent < target * 0.5) SDL_Delay(static_cast<Uint32>((target - spent) * 1000));
  }
  return 0;
}

}  // namespace quill::sdl
