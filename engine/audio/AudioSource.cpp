/*
 * Copies a player's settings for a new component and, after each player update, asks the engine
 * for the next frame the player needs.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/Engine.h"

namespace quill::audio {

AudioSource::AudioSource(const AudioSource& o) : ComponentOf(o), playOnAwake(o.playOnAwake) {
  player_->clip = o.player_->clip;
  player_->loop = o.player_->loop;
  player_->priority = o.player_->priority;
  // Copied in the middle of a fade, this takes the volume reached so far; the fade itself is not
  // carried over.
  player_->setVolume(o.player_->volume());
}

void AudioSource::awake() {
  if (playOnAwake) player_->play();
}

void AudioSource::update(float dt) {
  player_->update(dt);
  const double due = player_->secondsUntilDue();
  // A fade needs the very next frame; a delayed start only needs a wake-up at its time, and
  // infinity asks for nothing.
  if (due <= 0) engine().requestFrame();
  else if (std::isfinite(due)) engine().wakeAt(engine().time() + due);
}

}  // namespace quill::audio
