/*
 * Imitates a sound device with bookkeeping alone: clips become lengths, plays become journal
 * entries and remembered voices. Clip ids are indices into the length list, which only grows, so
 * an id stays valid for the backend's lifetime. When too many voices are remembered, loops are
 * spared, since AudioPlayer takes a missing looping voice as lost and starts it again.
 */
#include <fstream>
#include <iterator>

#include "engine/audio/AudioBackend.h"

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

VoiceId SilentAudioBackend::play(ClipId clip, float volume, bool loop, int priority) {
  // An unknown clip leaves no trace in the journal or the start count.
  if (clip < 0 || static_cast<size_t>(clip) >= clipSeconds_.size()) return -1;
  // Dropping half at once, 512 of 1024, avoids shifting the whole journal on every later start.
  if (starts_.size() >= kJournal) starts_.erase(starts_.begin(), starts_.begin() + kJournal / 2);
  starts_.push_back({clip, volume, loop, priority});
  ++startCount_;
  // One-shots end unseen: forget the oldest once too many are remembered.
  if (voices_.size() >= kJournal)
    for (auto it = voices_.begin(); it != voices_.end() && voices_.size() > kJournal / 2;)
      it = it->second.loop ? std::next(it) : voices_.erase(it);
  const VoiceId id = nextVoice_;
  // Wrapping to 0 avoids signed overflow and keeps -1 free to mean no voice.
  nextVoice_ = nextVoice_ == 0x7FFFFFFF ? 0 : nextVoice_ + 1;
  voices_[id] = {volume, loop};
  return id;
}

void SilentAudioBackend::setVolume(VoiceId voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void SilentAudioBackend::stop(VoiceId voice) { voices_.erase(voice); }

float SilentAudioBackend::voiceVolume(VoiceId voice) const {
  const auto it = voices_.find(voice);
  return it != voices_.end() ? it->second.volume : -1.0f;
}

}  // namespace quill::audio
