#pragma once
// The sound device while it is still being opened. Probing a device can take a while (on a
// machine without a sound card SDL's ALSA probe waits 100 ms for its hot-plug thread), so
// the desktop opens it on a worker and the game starts at once against this stand-in. Until
// the device arrives (attach(), from any thread) it keeps the clips loaded and the voices
// started; then it loads the clips into the device and starts what is still due there: every
// loop, and the one-shots started at most kLateStart seconds before (late, from their start),
// at the volume they have by then. Afterwards every call goes to the device, with the ids
// handed out before still valid (as for the silent backend, only the kVoices most recent
// one-shots are remembered). attach() may also hand over the silent backend (no device):
// the kept clips and voices then go there. Every call is serialised by one mutex.
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <variant>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace quill::audio {

class PendingAudioBackend final : public AudioBackend {
 public:
  // A one-shot started longer ago than this is stale by the time the device comes.
  static constexpr double kLateStart = 1.0;
  static constexpr std::size_t kVoices = 1024;
  using Clock = std::chrono::steady_clock;
  using Now = Clock::time_point (*)();

  explicit PendingAudioBackend(Now now = &Clock::now) : now_(now) {}

  ClipId loadFile(const std::filesystem::path& file) override;
  ClipId loadSamples(const Samples& samples) override;
  float clipSeconds(ClipId clip) const override;
  using AudioBackend::play;
  VoiceId play(ClipId clip, float volume, bool loop, int priority) override;
  void setVolume(VoiceId voice, float volume) override;
  void stop(VoiceId voice) override;
  bool isPlaying(VoiceId voice) const override;
  // Only once a device that sounds has arrived.
  bool audible() const override;

  // Hands over the device (or the silent backend) and plays what is due; once only.
  void attach(std::unique_ptr<AudioBackend> device);
  bool attached() const;
  // The backend attached, null before (tests).
  AudioBackend* device() const;

 private:
  struct Clip {
    std::variant<Samples, std::filesystem::path> source;  // emptied once loaded into the device
    float seconds = 0;
    ClipId device = -1;
  };
  struct Voice {
    ClipId clip;
    float volume;
    bool loop;
    int priority;
    Clock::time_point started;
    VoiceId device = -1;
  };
  const Voice* find(VoiceId voice) const;
  bool dueAtAttach(const Voice& voice, Clock::time_point now) const;

  Now now_;
  mutable std::mutex mutex_;
  std::unique_ptr<AudioBackend> device_;
  std::vector<Clip> clips_;
  std::map<VoiceId, Voice> voices_;  // by id, so by age; after attach only `device` is read
  VoiceId nextVoice_ = 0;
};

}  // namespace quill::audio
