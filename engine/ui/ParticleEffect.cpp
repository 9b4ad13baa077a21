#include "engine/ui/ParticleEffect.h"

namespace quill {

void ParticleEffect::awake() {
  if (playOnAwake) play();
}

void ParticleEffect::play() {
  playing_ = true;
  cleared_ = false;
  elapsed_ = 0;
  ++playCount_;
}

void ParticleEffect::stop(bool clear) {
  playing_ = false;
  if (clear) cleared_ = true;
}

void ParticleEffect::update(float dt) {
  if (!playing_) return;
  elapsed_ += dt;
  if (!loop && elapsed_ >= duration) playing_ = false;
}

}  // namespace quill
