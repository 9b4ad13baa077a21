/*
 * Turns play, stop, delay and fade calls into voices on the device, and counts down by itself how
 * long each non-looping voice lasts. Commands reach the device at once; delays, fades, clip ends
 * and retries advance only in update. Immediate and delayed starts both go through startMain,
 * which first stops the clip still counted as running, while one-shots live in a list of their
 * own.
 */
#include "engine/audio/AudioPlayer.h"

#include <algorithm>
#include <limits>

#include "engine/audio/AudioSystem.h"

namespace quill::audio {

AudioPlayer::~AudioPlayer() { stop(); }

AudioBackend& AudioPlayer::device() const { return backend_ ? *backend_ : backend(); }

void AudioPlayer::applyVolume() {
  if (mainActive_ && main_.id >= 0) device().setVolume(main_.id, volume_);
  for (const Voice& v : oneShots_)
    if (v.id >= 0) device().setVolume(v.id, volume_ * v.scale);
}

void AudioPlayer::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  // Otherwise the next update would overwrite the new volume with the fade's.
  fadeRemaining_ = 0;
  applyVolume();
}

void AudioPlayer::fadeVolume(float target, float seconds) {
  target = std::clamp(target, 0.0f, 1.0f);
  if (seconds <= 0) {
    setVolume(target);
    return;
  }
  // A fade begun during another one starts from the volume reached so far, so there is no jump.
  fadeFrom_ = volume_;
  fadeTo_ = target;
  fadeDuration_ = fadeRemaining_ = seconds;
}

void AudioPlayer::startMain(float alreadyElapsed) {
  if (mainActive_ && main_.id >= 0) device().stop(main_.id);
  mainActive_ = false;
  retry_ = false;
  if (!clip.valid()) return;
  main_ = {device().play(clip.id, volume_, loop, priority), clip.seconds - alreadyElapsed, 1.0f, loop};
  if (main_.id < 0) {
    retry_ = loop;  // music waits for a voice; a late one-shot would be wrong
    return;
  }
  mainActive_ = loop || main_.remaining > 0;
}

void AudioPlayer::play() {
  pending_ = false;
  startMain(0);
}

void AudioPlayer::playDelayed(float seconds) {
  if (seconds <= 0) {
    play();
    return;
  }
  pending_ = true;
  pendingDelay_ = seconds;
}

void AudioPlayer::playOneShot(const AudioClip& oneShot, float volumeScale) {
  if (!oneShot.valid()) return;
  const VoiceId id = device().play(oneShot.id, volume_ * volumeScale, false, priority);
  if (id >= 0) oneShots_.push_back({id, oneShot.seconds, volumeScale, false});
}

void AudioPlayer::stop() {
  pending_ = false;
  retry_ = false;
  if (mainActive_ && main_.id >= 0) device().stop(main_.id);
  mainActive_ = false;
  for (const Voice& v : oneShots_) device().stop(v.id);
  oneShots_.clear();
}

bool AudioPlayer::isPlaying() const { return pending_ || mainActive_; }

double AudioPlayer::secondsUntilDue() const {
  if (fading()) return 0;
  if (pending_) return std::max(0.0f, pendingDelay_);
  return std::numeric_limits<double>::infinity();
}

void AudioPlayer::update(float dt) {
  if (dt <= 0) return;
  if (fadeRemaining_ > 0) {
    fadeRemaining_ = std::max(0.0f, fadeRemaining_ - dt);
    // The share of time left weighs the starting volume: fading from 1 to 0 over 2 s, after 0.5 s
    // there are 1.5 s left and the volume is 0.75. With nothing left it is exactly the target.
    volume_ = fadeTo_ + (fadeFrom_ - fadeTo_) * (fadeRemaining_ / fadeDuration_);
    applyVolume();
  }
  if (mainActive_ && !main_.looping) {
    main_.remaining -= dt;
    if (main_.remaining <= 0) mainActive_ = false;  // the device has finished it by itself
  }
  if (mainActive_ && main_.looping && !device().isPlaying(main_.id)) {
    mainActive_ = false;  // its voice went to a more important sound
    retry_ = true;
  }
  // startMain sets the flag again when a loop still gets no voice, so there is one attempt per
  // update.
  if (retry_) startMain(0);
  for (Voice& v : oneShots_) v.remaining -= dt;
  std::erase_if(oneShots_, [](const Voice& v) { return v.remaining <= 0; });
  if (pending_) {
    pendingDelay_ -= dt;
    if (pendingDelay_ <= 0) {
      pending_ = false;
      // With 0.010 s left and a frame of 0.016 s this passes 0.006. It runs after the countdowns
      // above, so this frame's dt is not also taken from the new clip.
      startMain(-pendingDelay_);  // the frame overshot the start by this much
    }
  }
}

}  // namespace quill::audio
