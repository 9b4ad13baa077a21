#pragma once
// The audio player as a component of the scene tree: its clip, volume and looping are
// scene values; the frame loop drives its delays and fades. A copy (instantiate) gets
// the same settings and plays nothing yet.
#include <memory>

#include "engine/Component.h"
#include "engine/audio/AudioPlayer.h"

namespace quill::audio {

class AudioSource : public ComponentOf<AudioSource> {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& o);

  bool playOnAwake = false;

  const AudioClip& clip() const { return player_->clip; }
  void setClip(AudioClip clip) { player_->clip = std::move(clip); }
  bool loop() const { return player_->loop; }
  void setLoop(bool loop) { player_->loop = loop; }
  int priority() const { return player_->priority; }
  void setPriority(int priority) { player_->priority = priority; }
  float volume() const { return player_->volume(); }
  void setVolume(float volume) { player_->setVolume(volume); }
  void fadeVolume(float target, float seconds) { player_->fadeVolume(target, seconds); }

  void play() { player_->play(); }
  void playDelayed(float seconds) { player_->playDelayed(seconds); }
  void playOneShot(const AudioClip& clip, float volumeScale = 1.0f) { player_->playOneShot(clip, volumeScale); }
  void stop() { player_->stop(); }
  bool isPlaying() const { return player_->isPlaying(); }

  // Tests and custom devices: play on this backend instead of the process-wide one.
  void setBackend(AudioBackend* backend) { player_->setBackend(backend); }

  void awake() override;
  // Advances the player and tells the frame loop when it next needs a frame on time.
  void update(float dt) override;
  void onDisable() override { player_->stop(); }

 private:
  std::unique_ptr<AudioPlayer> player_ = std::make_unique<AudioPlayer>();
};

}  // namespace quill::audio
