#pragma once
// The sound device on the desktop: SDL2_mixer channels. open() gives null when no
// audio device exists; callers then keep the silent backend. With every channel busy a
// new sound takes the channel of a less important one (audio::ChannelVoices); a voice's
// volume is set before it starts, so its first buffer already plays at it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/ChannelVoices.h"

struct Mix_Chunk;

namespace quill::sdl {

struct MixerLibrary;

class SdlMixer final : public audio::AudioBackend {
 public:
  static std::unique_ptr<SdlMixer> open();
  ~SdlMixer() override;

  audio::ClipId loadFile(const std::filesystem::path& file) override;
  audio::ClipId loadSamples(const audio::Samples& samples) override;
  float clipSeconds(audio::ClipId clip) const override;
  using audio::AudioBackend::play;
  audio::VoiceId play(audio::ClipId clip, float volume, bool loop, int priority) override;
  void setVolume(audio::VoiceId voice, float volume) override;
  void stop(audio::VoiceId voice) override;
  bool isPlaying(audio::VoiceId voice) const override { return channelOf(voice) >= 0; }
  bool audible() const override { return true; }

 private:
  SdlMixer(const MixerLibrary& mix, int frequency, int channels, std::uint16_t format);
  int channelOf(audio::VoiceId voice) const;
  audio::ClipId keep(Mix_Chunk* chunk);

  const MixerLibrary& mix_;
  int frequency_, outputChannels_;
  std::uint16_t format_;
  std::vector<Mix_Chunk*> chunks_;
  audio::ChannelVoices voices_;
};

}  // namespace quill::sdl
