#include "engine/audio/AudioBackend.h"

#include <fstream>

namespace quill::audio {

ClipId SilentAudioBackend::loadFile(const std::filesystem::path& file) {
  // Nothing plays, so the clip's real length is unknown; readable files count as one second.
  if (!std::ifstream(file, std::ios::binary)) return -1;
  clipSeconds_.push_back(1.0f);
  return static_cast<ClipId>(clipSeconds_.size() - 1);
}

ClipId SilentAudioBackend::loadSamples(const Samples& samples) {
  clipSeconds_.push_back(samples.seconds());
  return static_cast<ClipId>(clipSeconds_.size() - 1);
}

float SilentAudioBackend::clipSeconds(ClipId clip) const {
  return clip >= 0 && static_cast<size_t>(clip) < clipSeconds_.size() ? clipSeconds_[static_cast<size_t>(clip)] : 0.0f;
}

VoiceId SilentAudioBackend::play(ClipId clip, float volume, bool loop) {
  if (clip < 0 || static_cast<size_t>(clip) >= clipSeconds_.size()) return -1;
  starts_.push_back({clip, volume, loop});
  voiceVolumes_.push_back(volume);
  return static_cast<VoiceId>(voiceVolumes_.size() - 1);
}

void SilentAudioBackend::setVolume(VoiceId voice, float volume) {
  if (voice >= 0 && static_cast<size_t>(voice) < voiceVolumes_.size() && voiceVolumes_[static_cast<size_t>(voice)] >= 0)
    voiceVolumes_[static_cast<size_t>(voice)] = volume;
}

void SilentAudioBackend::stop(VoiceId voice) {
  if (voice >= 0 && static_cast<size_t>(voice) < voiceVolumes_.size()) voiceVolumes_[static_cast<size_t>(voice)] = -1;
}

float SilentAudioBackend::voiceVolume(VoiceId voice) const {
  return voice >= 0 && static_cast<size_t>(voice) < voiceVolumes_.size() ? voiceVolumes_[static_cast<size_t>(voice)] : -1.0f;
}

}  // namespace quill::audio
