// SDL events into the engine's input, the audio player component on the frame loop,
// and the silent fallback when no sound device exists.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/sdl/SdlApp.h"
#include "engine/sdl/SdlDisplay.h"
#include "engine/sdl/SdlInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace quill::sdl {
namespace {

class Recorder : public ComponentOf<Recorder>, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  std::vector<std::pair<char, Vec2>> events;
  std::vector<std::string> app;
  int backs = 0;
  void onPointerDown(const PointerEvent& e) override { events.push_back({'d', e.screenPosition}); }
  void onDrag(const PointerEvent& e) override { events.push_back({'m', e.screenPosition}); }
  void onPointerUp(const PointerEvent& e) override { events.push_back({'u', e.screenPosition}); }
  void update(float) override { backs += engine().input().backKeyDown(); }
  void onApplicationPause(bool paused) override { app.push_back(paused ? "pause" : "resume"); }
  void onApplicationFocus(bool focused) override { app.push_back(focused ? "focus" : "blur"); }
};

SDL_Event mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x, e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
  }
  return e;
}

SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

TEST(SdlInputTest, MouseTouchKeysAndWindowStateReachTheEngine) {
  SdlDisplay display({.offscreen = true, .width = 200, .height = 400});
  Engine engine;
  engine.setScreenSize(200, 400);
  Element* root = engine.createRoot("Canvas");
  root->add<Canvas>();
  Element* pad = root->createChild("Pad");
  pad->setAnchors({0, 0}, {1, 1});
  pad->setSizeDelta({0, 0});
  pad->add<Image>();
  auto* rec = pad->add<Recorder>();
  engine.tick(0.016f);

  SdlInput input(display, engine.input());
  input.handle(mouse(SDL_MOUSEBUTTONDOWN, 50, 100));
  input.handle(mouse(SDL_MOUSEMOTION, 60, 120));
  input.handle(mouse(SDL_MOUSEBUTTONUP, 70, 140));
  input.handle(mouse(SDL_MOUSEMOTION, 90, 90));  // released: no drag
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 77;
  finger.tfinger.x = 0.25f, finger.tfinger.y = 0.75f;
  input.handle(finger);
  finger.type = SDL_FINGERUP;
  input.handle(finger);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_AC_BACK;
  input.handle(key);
  engine.tick(0.016f);

  // Window points to screen pixels with the origin at the bottom-left.
  const std::vector<std::pair<char, Vec2>> expected{
      {'d', {50, 300}}, {'m', {60, 280}}, {'u', {70, 260}}, {'d', {50, 100}}, {'u', {50, 100}}};
  EXPECT_EQ(rec->events, expected);
  EXPECT_EQ(rec->backs, 1);

  key.key.keysym.sym = SDLK_ESCAPE;
  key.key.repeat = 1;  // a held key is one press
  input.handle(key);
  input.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
  input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));  // already in the background: nothing new
  engine.tick(0.016f);
  input.handle(windowEvent(SDL_WINDOWEVENT_RESTORED));
  input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  engine.tick(0.016f);
  EXPECT_EQ(rec->backs, 1);
  EXPECT_EQ(rec->app, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(input.handle(quit));
}

TEST(AudioSourceTest, FadesAndDelaysRunOnTheFrameLoop) {
  audio::SilentAudioBackend device;
  audio::Samples second;
  second.data.assign(44100, 0.1f);
  const audio::AudioClip clip{"c", device.loadSamples(second), 1.0f};

  Engine engine;
  auto* source = engine.createRoot("Sound")->add<audio::AudioSource>();
  source->setBackend(&device);
  source->setClip(clip);
  source->setVolume(0);
  source->play();
  source->fadeVolume(1, 0.5f);
  for (int i = 0; i < 15; ++i) engine.tick(1.0f / 60);
  EXPECT_NEAR(source->volume(), 0.5f, 1e-4f);
  for (int i = 0; i < 60; ++i) engine.tick(1.0f / 60);
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);
  EXPECT_FALSE(source->isPlaying());  // the one-second clip is over

  source->playDelayed(0.5f);
  for (int i = 0; i < 29; ++i) engine.tick(1.0f / 60);
  EXPECT_EQ(device.starts().size(), 1u);
  engine.tick(1.0f / 60);
  engine.tick(1.0f / 60);
  EXPECT_EQ(device.starts().size(), 2u);
  source->element().setActive(false);  // a disabled player falls silent
  EXPECT_FALSE(source->isPlaying());
}

TEST(AudioFallbackTest, NoDeviceMeansTheSilentBackend) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  const auto wanted = openAudio(true);
  ASSERT_NE(wanted, nullptr);
  EXPECT_FALSE(wanted->audible());
  const auto headless = openAudio(false);
  EXPECT_FALSE(headless->audible());
  ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace quill::sdl
