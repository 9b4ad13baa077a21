#pragma once
// Backend-neutral voice bookkeeping for sound devices with a fixed set of channels (the
// desktop mixer; an Android one would reuse it).
#include <cstdint>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace quill::audio {

// The voices of a device with a fixed number of channels: the channel a new sound gets
// (a free one, else one taken from a less important sound as AudioBackend::play says),
// and which voice is on which channel. The device says which channels still sound.
class ChannelVoices {
 public:
  explicit ChannelVoices(int channels) : slots_(static_cast<std::size_t>(channels < 1 ? 1 : channels)) {}
  int channels() const { return static_cast<int>(slots_.size()); }
  // The channel for a new sound, -1 when every channel holds a more important one.
  // `sounding(channel)` tells whether a channel still plays.
  template <typename Sounding>
  int choose(int priority, bool loop, Sounding&& sounding) const {
    std::size_t victim = 0;
    for (std::size_t c = 0; c < slots_.size(); ++c) {
      if (!sounding(static_cast<int>(c))) return static_cast<int>(c);
      if (lessImportant(slots_[c], slots_[victim])) victim = c;
    }
    const Slot incoming{0, priority, loop, next_};
    return lessImportant(incoming, slots_[victim]) ? -1 : static_cast<int>(victim);
  }
  // A new voice on the channel (replacing whatever was there).
  VoiceId assign(int channel, int priority, bool loop);
  // The voice's channel, or -1 once another voice took it.
  int channelOf(VoiceId voice) const;
  void clear(int channel) { slots_[static_cast<std::size_t>(channel)] = {}; }

 private:
  struct Slot {
    VoiceId voice = 0;  // 0: none
    int priority = kLowestPriority;
    bool loop = false;
    std::uint64_t started = 0;
  };
  // Strictly less important: larger priority number; at equal ones a one-shot before a
  // loop; then the older one.
  static bool lessImportant(const Slot& a, const Slot& b) {
    if (a.priority != b.priority) return a.priority > b.priority;
    if (a.loop != b.loop) return !a.loop;
    return a.started < b.started;
  }
  std::vector<Slot> slots_;
  std::uint64_t next_ = 1;
  VoiceId nextVoice_ = 1;
};

}  // namespace quill::audio
