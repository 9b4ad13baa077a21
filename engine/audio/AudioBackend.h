#pragma once
// The sound device behind the audio players: loads clips, starts and stops voices,
// sets their volume. The desktop implements it with SDL2_mixer; the silent backend
// stands in wherever no device exists (CI, containers, headless runs) and records
// what would have played.
#include <cstdint>
#include <filesystem>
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

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Loads a WAV/OGG file; -1 when it cannot be read (the caller falls back).
  virtual ClipId loadFile(const std::filesystem::path& file) = 0;
  virtual ClipId loadSamples(const Samples& samples) = 0;
  // Length of a loaded clip in seconds (0 for unknown ids).
  virtual float clipSeconds(ClipId clip) const = 0;
  // Starts a voice; -1 when no voice is free. Volume in [0, 1].
  virtual VoiceId play(ClipId clip, float volume, bool loop) = 0;
  virtual void setVolume(VoiceId voice, float volume) = 0;
  virtual void stop(VoiceId voice) = 0;
  // Whether sound really comes out (false for the silent backend).
  virtual bool audible() const = 0;
};

// No device: keeps clip lengths so players can time their clips, and a journal of
// starts for tests.
class SilentAudioBackend final : public AudioBackend {
 public:
  struct Start {
    ClipId clip;
    float volume;
    bool loop;
  };

  ClipId loadFile(const std::filesystem::path& file) override;
  ClipId loadSamples(const Samples& samples) override;
  float clipSeconds(ClipId clip) const override;
  VoiceId play(ClipId clip, float volume, bool loop) override;
  void setVolume(VoiceId voice, float volume) override;
  void stop(VoiceId voice) override;
  bool audible() const override { return false; }

  const std::vector<Start>& starts() const { return starts_; }
  // Volume last set on a voice (tests of fades); -1 for unknown or stopped voices.
  float voiceVolume(VoiceId voice) const;

 private:
  std::vector<float> clipSeconds_;
  std::vector<Start> starts_;
  std::vector<float> voiceVolumes_;
};

}  // namespace quill::audio
