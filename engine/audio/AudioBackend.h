#pragma once
// The sound device behind the audio players: loads clips, starts and stops voices,
// sets their volume. The desktop implements it with SDL2_mixer; the silent backend
// stands in wherever no device exists (CI, containers, headless runs) and records
// what would have played.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quill::audio {

// Mono PCM in [-1, 1].
struct Samples {
  int sampleRate = 44100;
  std::vector<float> data;
  float seconds() const { return data.empty() ? 0.0f : static_cast<float>(data.size()) / static_cast<float>(sampleRate); }
};

using ClipId = int;   // -1: none
using VoiceId = int;  // -1: none

// How much a sound matters when voices run out: 0 most, 256 least.
inline constexpr int kHighestPriority = 0;
inline constexpr int kDefaultPriority = 128;
inline constexpr int kLowestPriority = 256;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Loads a WAV/OGG file; -1 when it cannot be read (the caller falls back).
  virtual ClipId loadFile(const std::filesystem::path& file) = 0;
  virtual ClipId loadSamples(const Samples& samples) = 0;
  // Length of a loaded clip in seconds (0 for unknown ids).
  virtual float clipSeconds(ClipId clip) const = 0;
  // Starts a voice at `volume` in [0, 1]; -1 when none can be had. A device with a fixed
  // number of voices that are all busy stops one for it: the least important one that is
  // not more important than this sound (a looping voice counts as more important than a
  // one-shot of its priority), the oldest among equals.
  virtual VoiceId play(ClipId clip, float volume, bool loop, int priority) = 0;
  VoiceId play(ClipId clip, float volume, bool loop) { return play(clip, volume, loop, kDefaultPriority); }
  virtual void setVolume(VoiceId voice, float volume) = 0;
  virtual void stop(VoiceId voice) = 0;
  // False once the voice ended, was stopped or gave its channel to another sound.
  virtual bool isPlaying(VoiceId voice) const = 0;
  // Whether sound really comes out (false for the silent backend).
  virtual bool audible() const = 0;
};

// No device: keeps clip lengths so players can time their clips, and a journal of
// starts for tests. Voices never run out; nothing tells when a one-shot ends, so only the
// most recent voices are remembered. Both are bounded.
class SilentAudioBackend final : public AudioBackend {
 public:
  static constexpr std::size_t kJournal = 1024;  // starts kept, and voices remembered

  struct Start {
    ClipId clip;
    float volume;
    bool loop;
    int priority = kDefaultPriority;
  };

  ClipId loadFile(const std::filesystem::path& file) override;
  ClipId loadSamples(const Samples& samples) override;
  float clipSeconds(ClipId clip) const override;
  using AudioBackend::play;
  VoiceId play(ClipId clip, float volume, bool loop, int priority) override;
  void setVolume(VoiceId voice, float volume) override;
  void stop(VoiceId voice) override;
  bool isPlaying(VoiceId voice) const override { return voices_.count(voice) != 0; }
  bool audible() const override { return false; }

  // The most recent starts (at most kJournal), oldest first.
  const std::vector<Start>& starts() const { return starts_; }
  std::uint64_t startCount() const { return startCount_; }
  // Volume last set on a voice (tests of fades); -1 for unknown, stopped or forgotten voices.
  float voiceVolume(VoiceId voice) const;

 private:
  struct Voice {
    float volume;
    bool loop;
  };
  std::vector<float> clipSeconds_;
  std::vector<Start> starts_;
  std::uint64_t startCount_ = 0;
  std::map<VoiceId, Voice> voices_;  // by id, so by age
  VoiceId nextVoice_ = 0;
};

}  // namespace quill::audio
