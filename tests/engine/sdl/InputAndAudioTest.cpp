// SDL events into the engine's input, the audio player component on the frame loop,
// and the silent fallback when no sound device exists.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/PendingAudioBackend.h"
#include "engine/sdl/SdlApp.h"
#include "engine/sdl/SdlDisplay.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlMixer.h"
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

// Keys and typed text reach the engine as its own events; F11 and Alt+Enter stay with the
// window; a pointer on a boxed screen lands in the game's area.
TEST(SdlInputTest, KeysTextAndTheWindowsOwnKeys) {
  SdlDisplay display({.offscreen = true, .width = 1600, .height = 900});
  Engine engine;
  int toggles = 0;
  SdlInput input(display, engine.input(), [&] { ++toggles; });
  auto press = [&](SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    input.handle(e);
  };
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "ış");
  input.handle(text);
  press(SDLK_BACKSPACE, KMOD_NONE, 1);
  press(SDLK_RETURN);
  press(SDLK_KP_ENTER);
  press(SDLK_SPACE);
  press(SDLK_a);          // letters come as text only
  press(SDLK_F11);
  press(SDLK_RETURN, KMOD_LALT);
  press(SDLK_F11, KMOD_NONE, 1);  // held: one toggle
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 462 + 10, down.button.y = 20;  // the game's area starts 462 pixels in
  input.handle(down);
  engine.tick(0.016f);
  std::vector<std::string> seen;
  for (const KeyEvent& e : engine.input().keyEvents())
    seen.push_back(e.kind == KeyEvent::Kind::Text ? "text " + std::to_string(static_cast<std::uint32_t>(e.character))
                                                  : "key " + std::to_string(static_cast<int>(e.key)) + (e.repeat ? " held" : ""));
  EXPECT_EQ(seen, (std::vector<std::string>{"text 305", "text 351", "key 1 held", "key 0", "key 0", "key 2"}));
  EXPECT_EQ(toggles, 2);
  EXPECT_EQ(engine.input().pointerPosition(SdlInput::kMousePointer), (Vec2{10, 880}));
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

// The device opens while the game already runs: what was played before it came is started
// there (loops always, one-shots not yet stale), at the volume it has by then, and the ids
// handed out before keep working.
TEST(PendingAudioTest, SoundsPlayedBeforeTheDeviceOpensStartWhenItArrives) {
  static audio::PendingAudioBackend::Clock::time_point now{};
  now = {};
  auto at = [](double seconds) {
    now = audio::PendingAudioBackend::Clock::time_point{} +
          std::chrono::duration_cast<audio::PendingAudioBackend::Clock::duration>(std::chrono::duration<double>(seconds));
  };
  audio::PendingAudioBackend pending([] { return now; });
  audio::Samples coinSamples, musicSamples;
  coinSamples.data.assign(44100 / 5, 0.1f);  // 0.2 s
  musicSamples.data.assign(44100 * 8, 0.1f);
  const audio::ClipId coin = pending.loadSamples(coinSamples), music = pending.loadSamples(musicSamples);
  EXPECT_FLOAT_EQ(pending.clipSeconds(coin), 0.2f);

  const audio::VoiceId stale = pending.play(coin, 1.0f, false);
  const audio::VoiceId song = pending.play(music, 0.8f, true, audio::kHighestPriority);
  const audio::VoiceId stopped = pending.play(coin, 1.0f, false);
  pending.stop(stopped);
  at(1.5);
  const audio::VoiceId late = pending.play(coin, 0.7f, false, 40);
  pending.setVolume(song, 0.5f);
  at(1.6);
  EXPECT_FALSE(pending.audible());
  EXPECT_TRUE(pending.isPlaying(song));
  EXPECT_TRUE(pending.isPlaying(late));    // still within its 0.2 s
  EXPECT_FALSE(pending.isPlaying(stale));  // over
  EXPECT_FALSE(pending.isPlaying(stopped));

  at(2.0);
  auto device = std::make_unique<audio::SilentAudioBackend>();
  audio::SilentAudioBackend& silent = *device;
  pending.attach(std::move(device));
  ASSERT_EQ(silent.starts().size(), 2u);
  EXPECT_FLOAT_EQ(silent.clipSeconds(silent.starts()[0].clip), 8.0f);  // the music, at its volume by now
  EXPECT_FLOAT_EQ(silent.starts()[0].volume, 0.5f);
  EXPECT_TRUE(silent.starts()[0].loop);
  EXPECT_EQ(silent.starts()[0].priority, audio::kHighestPriority);
  EXPECT_FLOAT_EQ(silent.clipSeconds(silent.starts()[1].clip), 0.2f);  // the coin played half a second ago
  EXPECT_FLOAT_EQ(silent.starts()[1].volume, 0.7f);
  EXPECT_EQ(silent.starts()[1].priority, 40);

  // Afterwards everything goes to the device, through the same ids.
  pending.setVolume(song, 0.25f);
  EXPECT_TRUE(pending.isPlaying(song));
  pending.stop(song);
  EXPECT_FALSE(pending.isPlaying(song));
  EXPECT_GE(pending.play(coin, 1.0f, false), 0);
  EXPECT_EQ(silent.startCount(), 3u);
  audio::Samples chime;
  chime.data.assign(44100, 0.1f);
  const audio::ClipId after = pending.loadSamples(chime);
  EXPECT_FLOAT_EQ(pending.clipSeconds(after), 1.0f);
  EXPECT_GE(pending.play(after, 1.0f, false), 0);
  EXPECT_FLOAT_EQ(silent.clipSeconds(silent.starts().back().clip), 1.0f);
}

// The desktop mixer on SDL's dummy device (real channels, real time, no sound card).
class SdlMixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    mixer = SdlMixer::open();
    ASSERT_NE(mixer, nullptr);
  }
  void TearDown() override {
    mixer.reset();
    ::unsetenv("SDL_AUDIODRIVER");
  }
  audio::AudioClip clip(const char* name, float seconds) {
    audio::Samples s;
    s.data.assign(static_cast<size_t>(seconds * 44100), 0.1f);
    const audio::ClipId id = mixer->loadSamples(s);
    return {name, id, mixer->clipSeconds(id)};
  }
  // Lengths of the clips sounding now, one per channel.
  std::multiset<Uint32> sounding() const {
    std::multiset<Uint32> lengths;
    for (int c = 0; c < Mix_AllocateChannels(-1); ++c)
      if (Mix_Playing(c)) lengths.insert(Mix_GetChunk(c)->alen);
    return lengths;
  }
  std::unique_ptr<SdlMixer> mixer;
};

// With every channel busy, a new sound takes the oldest one's channel instead of being
// dropped, and music started then really sounds while it says it plays.
TEST_F(SdlMixerTest, FullChannelsMakeRoomForNewSoundsAndMusic) {
  const audio::AudioClip coin = clip("coin", 5), music = clip("music", 6);
  for (int i = 0; i < 30; ++i) EXPECT_GE(mixer->play(coin.id, 1, false), 0) << "coin " << i;
  audio::AudioPlayer player(mixer.get());
  player.clip = music;
  player.loop = true;
  player.play();
  player.update(0.1f);
  const auto lengths = sounding();
  EXPECT_EQ(lengths.size(), static_cast<size_t>(Mix_AllocateChannels(-1)));
  const std::set<Uint32> kinds(lengths.begin(), lengths.end());
  EXPECT_TRUE(player.isPlaying());
  EXPECT_EQ(kinds.size(), 2u);  // coins, and the music on a channel of its own
}

// Priorities pick what goes when the channels run out: the word-found chime over the
// fifteenth coin, never the music for a coin.
TEST_F(SdlMixerTest, PriorityDecidesWhichSoundGives) {
  const audio::AudioClip coin = clip("coin", 5), music = clip("music", 6), chime = clip("chime", 4);
  const audio::VoiceId song = mixer->play(music.id, 1, true, audio::kDefaultPriority);
  std::vector<audio::VoiceId> coins;
  for (int i = 0; i < 40; ++i) coins.push_back(mixer->play(coin.id, 1, false, audio::kDefaultPriority + 10));
  EXPECT_TRUE(mixer->isPlaying(song));
  EXPECT_FALSE(mixer->isPlaying(coins.front()));  // the oldest coins gave way
  EXPECT_TRUE(mixer->isPlaying(coins.back()));
  EXPECT_LT(mixer->play(coin.id, 1, false, audio::kLowestPriority), 0);  // less important than all
  const audio::VoiceId found = mixer->play(chime.id, 0.5f, false, audio::kDefaultPriority - 64);
  ASSERT_GE(found, 0);
  EXPECT_TRUE(mixer->isPlaying(found));
  EXPECT_TRUE(mixer->isPlaying(song));
  int chimeChannel = -1;
  for (int c = 0; c < Mix_AllocateChannels(-1); ++c)
    if (Mix_Playing(c) && Mix_GetChunk(c)->alen != Mix_GetChunk(0)->alen && Mix_Volume(c, -1) == MIX_MAX_VOLUME / 2) chimeChannel = c;
  EXPECT_GE(chimeChannel, 0);  // started at its own volume
  mixer->stop(found);
  EXPECT_FALSE(mixer->isPlaying(found));
}

}  // namespace
}  // namespace quill::sdl
