#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioSystem.h"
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
