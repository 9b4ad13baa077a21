#include "engine/audio/PendingAudioBackend.h"

#include <fstream>
#include <iterator>

namespace quill::audio {

ClipId PendingAudioBackend::loadFile(const std::filesystem::path& file) {
  std::lock_guard lock(mutex_);
  Clip clip{file, 1.0f, -1};
  if (device_) {
    clip.device = device_->loadFile(file);
    if (clip.device < 0) return -1;
    clip.seconds = device_->clipSeconds(clip.device);
    clip.source = std::filesystem::path();
  } else if (!std::ifstream(file, std::ios::binary)) {
    return -1;  // as a device would say: unreadable (its length is unknown until then: 1 s)
  }
  clips_.push_back(std::move(clip));
  return static_cast<ClipId>(clips_.size() - 1);
}

ClipId PendingAudioBackend::loadSamples(const Samples& samples) {
  std::lock_guard lock(mutex_);
  Clip clip{Samples{}, samples.seconds(), -1};
  if (device_) {
    clip.device = device_->loadSamples(samples);
    if (clip.device < 0) return -1;
    clip.seconds = device_->clipSeconds(clip.device);
  } else {
    clip.source = samples;
  }
  clips_.push_back(std::move(clip));
  return static_cast<ClipId>(clips_.size() - 1);
}

float PendingAudioBackend::clipSeconds(ClipId clip) const {
  std::lock_guard lock(mutex_);
  return clip >= 0 && static_cast<std::size_t>(clip) < clips_.size() ? clips_[static_cast<std::size_t>(clip)].seconds : 0.0f;
}

const PendingAudioBackend::Voice* PendingAudioBackend::find(VoiceId voice) const {
  const auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

VoiceId PendingAudioBackend::play(ClipId clip, float volume, bool loop, int priority) {
  std::lock_guard lock(mutex_);
  if (clip < 0 || static_cast<std::size_t>(clip) >= clips_.size()) return -1;
  Voice voice{clip, volume, loop, priority, now_(), -1};
  if (device_) {
    voice.device = device_->play(clips_[static_cast<std::size_t>(clip)].device, volume, loop, priority);
    if (voice.device < 0) return -1;
  }
  // One-shots end unseen: forget the oldest once too many are remembered.
  if (voices_.size() >= kVoices)
    for (auto it = voices_.begin(); it != voices_.end() && voices_.size() > kVoices / 2;)
      it = it->second.loop ? std::next(it) : voices_.erase(it);
  const VoiceId id = nextVoice_;
  nextVoice_ = nextVoice_ == 0x7FFFFFFF ? 0 : nextVoice_ + 1;
  voices_[id] = voice;
  return id;
}

void PendingAudioBackend::setVolume(VoiceId voice, float volume) {
  std::lock_guard lock(mutex_);
  const auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.volume = volume;
  if (device_ && it->second.device >= 0) device_->setVolume(it->second.device, volume);
}

void PendingAudioBackend::stop(VoiceId voice) {
  std::lock_guard lock(mutex_);
  const auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  if (device_ && it->second.device >= 0) device_->stop(it->second.device);
  voices_.erase(it);
}

bool PendingAudioBackend::dueAtAttach(const Voice& v, Clock::time_point now) const {
  if (v.loop) return true;
  const double since = std::chrono::duration<double>(now - v.started).count();
  return since <= kLateStart;
}

bool PendingAudioBackend::isPlaying(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  const Voice* v = find(voice);
  if (!v) return false;
  if (device_) return v->device >= 0 && device_->isPlaying(v->device);
  // Not started yet: a loop plays until stopped, a one-shot for its length.
  if (v->loop) return true;
  const double since = std::chrono::duration<double>(now_() - v->started).count();
  return since < static_cast<double>(clips_[static_cast<std::size_t>(v->clip)].seconds);
}

bool PendingAudioBackend::audible() const {
  std::lock_guard lock(mutex_);
  return device_ && device_->audible();
}

void PendingAudioBackend::attach(std::unique_ptr<AudioBackend> device) {
  if (!device) return;
  std::lock_guard lock(mutex_);
  if (device_) return;
  for (Clip& clip : clips_) {
    if (auto* samples = std::get_if<Samples>(&clip.source)) clip.device = device->loadSamples(*samples);
    else clip.device = device->loadFile(std::get<std::filesystem::path>(clip.source));
    clip.source = std::filesystem::path();  // the samples are the device's now
  }
  const Clock::time_point now = now_();
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    const ClipId clip = clips_[static_cast<std::size_t>(v.clip)].device;
    if (clip >= 0 && dueAtAttach(v, now)) v.device = device->play(clip, v.volume, v.loop, v.priority);
    it = v.device >= 0 ? std::next(it) : voices_.erase(it);
  }
  device_ = std::move(device);
}

bool PendingAudioBackend::attached() const {
  std::lock_guard lock(mutex_);
  return device_ != nullptr;
}

AudioBackend* PendingAudioBackend::device() const {
  std::lock_guard lock(mutex_);
  return device_.get();
}

}  // namespace quill::audio
