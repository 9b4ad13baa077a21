#include "engine/audio/AudioSource.h"

namespace quill::audio {

AudioSource::AudioSource(const AudioSource& o) : ComponentOf(o), playOnAwake(o.playOnAwake) {
  player_->clip = o.player_->clip;
  player_->loop = o.player_->loop;
  player_->priority = o.player_->priority;
  player_->setVolume(o.player_->volume());
}

void AudioSource::awake() {
  if (playOnAwake) player_->play();
}

}  // namespace quill::audio
