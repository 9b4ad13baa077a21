#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ChannelVoices.h"
#include "engine/audio/Synth.h"

namespace quill::audio {
namespace {

float rms(const Samples& s) {
  double sum = 0;
  for (float v : s.data) sum += static_cast<double>(v) * v;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(std::max<size_t>(s.data.size(), 1))));
}

// The fundamental period in samples over the first 50 ms: the first local peak of the
// autocorrelation that comes within 10 % of the strongest (so multiples of the period,
// which correlate almost as well, are not taken for it).
int period(const Samples& s) {
  const size_t window = 2205;
  std::vector<double> score(400, 0.0);
  for (size_t lag = 20; lag < score.size(); ++lag)
    for (size_t i = 0; i + lag < window; ++i) score[lag] += static_cast<double>(s.data[i]) * s.data[i + lag];
  const double best = *std::max_element(score.begin(), score.end());
  for (size_t lag = 21; lag + 1 < score.size(); ++lag)
    if (score[lag] >= 0.9 * best && score[lag] >= score[lag - 1] && score[lag] >= score[lag + 1]) return static_cast<int>(lag);
  return 0;
}

TEST(Synth, EverySoundIsAudibleAndOfItsLength) {
  const std::pair<Samples, float> sounds[] = {
      {synth::click(), 0.06f},       {synth::coinChime(), 0.55f}, {synth::successJingle(), 1.3f},
      {synth::musicLoop(), 8.0f},    {synth::slide(), 0.14f},     {synth::whoosh(), 0.35f},
      {synth::note(1), 0.7f},        {synth::note(12), 0.7f},
  };
  for (const auto& [s, seconds] : sounds) {
    EXPECT_NEAR(s.seconds(), seconds, 0.01f);
    EXPECT_GT(rms(s), 0.02f);
    for (float v : s.data) ASSERT_LE(std::fabs(v), 1.0f);
  }
}

TEST(Synth, MusicLoopHasNoSeam) {
  const Samples loop = synth::musicLoop();
  float largestStep = 0;
  for (size_t i = 1; i < loop.data.size(); ++i) largestStep = std::max(largestStep, std::fabs(loop.data[i] - loop.data[i - 1]));
  // Wrapping from the last sample to the first is no bigger a jump than any step inside.
  EXPECT_LE(std::fabs(loop.data.front() - loop.data.back()), largestStep);
  EXPECT_GT(rms(loop), 0.05f);
}

TEST(Synth, NoteSoundsRiseInPitch) {
  int previous = 1 << 30;
  for (int n = 1; n <= 12; ++n) {
    const int p = period(synth::note(n));
    const float expected = synth::kSampleRate / synth::noteFrequency(n);
    EXPECT_NEAR(static_cast<float>(p), expected, expected * 0.03f) << "note " << n;
    EXPECT_LT(p, previous) << "note " << n;
    previous = p;
  }
}

TEST(Synth, ClipNamesChooseTheirSound) {
  EXPECT_EQ(synth::forClipName("sounds/note_sound_5").data, synth::note(5).data);
  EXPECT_EQ(synth::forClipName("sounds/gamePageBackgroundSound").data.size(), synth::musicLoop().data.size());
  EXPECT_EQ(synth::forClipName("sounds/buttonSound").data, synth::click().data);
  EXPECT_EQ(synth::forClipName("sounds/collectSound").data, synth::coinChime().data);
  EXPECT_EQ(synth::forClipName("sounds/backSlide").data, synth::slide().data);
}

class PlayerTest : public ::testing::Test {
 protected:
  SilentAudioBackend device;
  AudioClip clipOf(float seconds) {
    Samples s;
    s.data.assign(static_cast<size_t>(seconds * 44100), 0.1f);
    return {"test", device.loadSamples(s), seconds};
  }
};

TEST_F(PlayerTest, OneShotDelayedAndLoopingPlayback) {
  AudioPlayer player(&device);
  player.clip = clipOf(0.5f);
  player.play();
  EXPECT_TRUE(player.isPlaying());
  player.update(0.3f);
  EXPECT_TRUE(player.isPlaying());
  player.update(0.3f);
  EXPECT_FALSE(player.isPlaying());

  player.playDelayed(0.5f);
  player.update(0.4f);
  EXPECT_EQ(device.starts().size(), 1u);  // not started yet
  player.update(0.2f);
  ASSERT_EQ(device.starts().size(), 2u);
  player.update(0.35f);  // 0.1 s overshoot + 0.35 s = 0.45 s into the clip
  EXPECT_TRUE(player.isPlaying());
  player.update(0.1f);
  EXPECT_FALSE(player.isPlaying());

  player.loop = true;
  player.play();
  EXPECT_TRUE(device.starts().back().loop);
  player.update(10.0f);
  EXPECT_TRUE(player.isPlaying());
  player.stop();
  EXPECT_FALSE(player.isPlaying());
  player.playDelayed(1.0f);
  player.stop();  // a pending start is cancelled too
  player.update(2.0f);
  EXPECT_EQ(device.starts().size(), 3u);
}

TEST_F(PlayerTest, VolumeFadesFollowFrameTime) {
  AudioPlayer player(&device);
  player.clip = clipOf(30.0f);
  player.setVolume(0.0f);
  player.play();
  player.fadeVolume(1.0f, 15.0f);
  player.update(7.5f);
  EXPECT_NEAR(player.volume(), 0.5f, 1e-5f);
  EXPECT_NEAR(device.voiceVolume(0), 0.5f, 1e-5f);
  player.update(10.0f);
  EXPECT_FLOAT_EQ(player.volume(), 1.0f);
  EXPECT_FALSE(player.fading());
  player.update(-1.0f);  // a negative step changes nothing
  EXPECT_FLOAT_EQ(player.volume(), 1.0f);

  // One-shots play over the main clip at the player's volume times their scale.
  player.setVolume(0.5f);
  player.playOneShot(clipOf(0.2f), 0.5f);
  EXPECT_FLOAT_EQ(device.starts().back().volume, 0.25f);
  EXPECT_TRUE(player.isPlaying());
}

// The silent device keeps a bounded journal of what would have played, newest last.
TEST_F(PlayerTest, SilentJournalStaysBounded) {
  const AudioClip c = clipOf(0.1f);
  for (int i = 0; i < 100000; ++i) device.play(c.id, static_cast<float>(i % 100) / 100, false);
  EXPECT_LE(device.starts().size(), 1024u);
  EXPECT_FLOAT_EQ(device.starts().back().volume, 0.99f);
}

// A device whose voices can run out and be taken away, over the silent one.
class ScarceDevice : public AudioBackend {
 public:
  SilentAudioBackend inner;
  bool full = false;
  ClipId loadFile(const std::filesystem::path& f) override { return inner.loadFile(f); }
  ClipId loadSamples(const Samples& s) override { return inner.loadSamples(s); }
  float clipSeconds(ClipId c) const override { return inner.clipSeconds(c); }
  using AudioBackend::play;
  VoiceId play(ClipId c, float v, bool loop, int priority) override { return full ? -1 : inner.play(c, v, loop, priority); }
  void setVolume(VoiceId v, float volume) override { inner.setVolume(v, volume); }
  void stop(VoiceId v) override { inner.stop(v); }
  bool isPlaying(VoiceId v) const override { return inner.isPlaying(v); }
  bool audible() const override { return false; }
};

// A start that gets no voice is not playing. Music waits for one and starts as soon as
// there is one, also after losing its voice to a more important sound; a one-shot that
// found no voice is not played late.
TEST(PlayerVoicesTest, FailedStartIsNotPlayingAndMusicRetries) {
  ScarceDevice device;
  Samples s;
  s.data.assign(44100, 0.1f);
  const AudioClip clip{"music", device.loadSamples(s), 1.0f};
  AudioPlayer music(&device);
  music.clip = clip;
  music.loop = true;
  music.priority = kHighestPriority;
  device.full = true;
  music.play();
  EXPECT_FALSE(music.isPlaying());
  music.update(0.1f);
  EXPECT_FALSE(music.isPlaying());
  device.full = false;
  music.update(0.1f);
  EXPECT_TRUE(music.isPlaying());
  ASSERT_EQ(device.inner.startCount(), 1u);
  EXPECT_EQ(device.inner.starts().back().priority, kHighestPriority);

  device.inner.stop(device.inner.startCount() - 1);  // its channel taken
  device.full = true;
  music.update(0.1f);
  EXPECT_FALSE(music.isPlaying());
  device.full = false;
  music.update(0.1f);
  EXPECT_TRUE(music.isPlaying());
  music.stop();
  EXPECT_FALSE(music.isPlaying());
  music.update(0.1f);
  EXPECT_EQ(device.inner.startCount(), 2u);

  AudioPlayer chime(&device);
  chime.clip = clip;
  device.full = true;
  chime.play();
  EXPECT_FALSE(chime.isPlaying());
  device.full = false;
  chime.update(0.1f);
  EXPECT_FALSE(chime.isPlaying());
  EXPECT_EQ(device.inner.startCount(), 2u);
}

// Which channel a new sound takes when all are busy: the least important sound's, oldest
// first, loops kept over one-shots of their priority, never a more important one's.
TEST(ChannelVoicesTest, NewSoundsTakeTheLeastImportantChannel) {
  ChannelVoices voices(3);
  bool busy[3] = {false, false, false};
  VoiceId last = -1;
  auto start = [&](int priority, bool loop) {
    const int c = voices.choose(priority, loop, [&](int channel) { return busy[channel]; });
    if (c >= 0) {
      busy[c] = true;
      last = voices.assign(c, priority, loop);
    }
    return c;
  };
  EXPECT_EQ(start(128, true), 0);  // music
  const VoiceId music = last;
  EXPECT_EQ(start(128, false), 1);  // coin
  const VoiceId firstCoin = last;
  EXPECT_EQ(start(128, false), 2);   // coin
  EXPECT_EQ(start(128, false), 1);   // another coin: the oldest coin's channel, not the music's
  EXPECT_EQ(start(64, false), 2);    // the chime over the older coin
  EXPECT_EQ(start(200, false), -1);  // nothing less important to take
  EXPECT_EQ(start(128, false), 1);   // the coin, not the chime
  EXPECT_EQ(start(0, false), 1);     // the most important takes the least important: a coin
  busy[2] = false;                   // the chime ended by itself
  EXPECT_EQ(start(256, false), 2);
  EXPECT_EQ(voices.channelOf(music), 0);
  EXPECT_EQ(voices.channelOf(firstCoin), -1);
  EXPECT_EQ(voices.channelOf(last), 2);
}

TEST(ClipLibraryTest, UsesTheFileWhenPresentAndSynthesisesOtherwise) {
  const auto root = std::filesystem::temp_directory_path() / ("quill_clip_library_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "sounds");
  std::ofstream(root / "sounds" / "buttonSound.wav") << "RIFF";
  SilentAudioBackend device;
  AssetStore assets(root);
  ClipLibrary clips(device, assets);
  const AudioClip file = clips.get("sounds/buttonSound");
  const AudioClip made = clips.get("sounds/note_sound_3");
  EXPECT_TRUE(file.valid());
  EXPECT_FLOAT_EQ(file.seconds, 1.0f);  // the silent device's stand-in length for files
  EXPECT_NEAR(made.seconds, 0.7f, 0.01f);
  EXPECT_EQ(clips.get("sounds/note_sound_3").id, made.id);  // loaded once
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace quill::audio
