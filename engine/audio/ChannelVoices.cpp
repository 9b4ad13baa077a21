/*
 * Hands out voice ids and finds the channel a voice still holds; an id that was replaced is simply
 * no longer found.
 */
#include "engine/audio/ChannelVoices.h"

namespace quill::audio {

VoiceId ChannelVoices::assign(int channel, int priority, bool loop) {
  const VoiceId voice = nextVoice_;
  // Wraps to 1, because 0 marks an empty slot.
  nextVoice_ = nextVoice_ == 0x7FFFFFFF ? 1 : nextVoice_ + 1;
  slots_[static_cast<std::size_t>(channel)] = {voice, priority, loop, next_++};
  return voice;
}

int ChannelVoices::channelOf(VoiceId voice) const {
  // Id 0 would otherwise match the first empty slot.
  if (voice <= 0) return -1;
  for (std::size_t c = 0; c < slots_.size(); ++c)
    if (slots_[c].voice == voice) return static_cast<int>(c);
  return -1;
}

}  // namespace quill::audio
