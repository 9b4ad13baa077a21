/*
 * Runs the clock of a particle effect and derives from it which bursts still have living
 * particles. play() restarts the clock, update() advances it and requests frames while the effect
 * lives, and stop() either lets emitted particles live out or, with clear, ends them at once.
 */
#include "engine/ui/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace quill {

void ParticleEffect::awake() {
  if (playOnAwake) play();
}

void ParticleEffect::play() {
  if (attached()) element().changed();
  playing_ = true;
  alive_ = true;
  cleared_ = false;
  elapsed_ = 0;
  emissionEnd_ = 0;
  ++playCount_;
}

void ParticleEffect::stop(bool clear) {
  if (clear && alive_ && attached()) element().changed();
  if (playing_) emissionEnd_ = elapsed_;
  playing_ = false;
  if (clear) {
    cleared_ = true;
    alive_ = false;
  }
}

double ParticleEffect::newestCycle() const {
  const float end = playing_ ? elapsed_ : emissionEnd_;
  return loop && duration > 0 ? std::floor(static_cast<double>(end) / duration) : 0;
}

int ParticleEffect::aliveBursts(float* starts, int max) const {
  if (!isAlive() || cleared_ || max <= 0) return 0;
  const float life = startLifetime > 0 ? startLifetime : 0;
  if (!loop || !(duration > 0)) {
    if (elapsed_ > life) return 0;
    starts[0] = 0;
    return 1;
  }
  // Cycles whose burst has been emitted and whose particles still live.
  const double newest = newestCycle();
  // With duration 2, lifetime 3 and 7 elapsed, first is 2 and newest is 3, so the starts are 4 and
  // 6. If more bursts live than max allows, the next line drops the oldest, which also keeps n
  // within the array.
  double first = std::max(0.0, std::ceil(static_cast<double>(elapsed_ - life) / duration));
  first = std::max(first, newest - static_cast<double>(max - 1));
  int n = 0;
  for (double k = first; k <= newest; ++k) starts[n++] = static_cast<float>(k) * duration;
  return n;
}

void ParticleEffect::update(float dt) {
  if (!isAlive() || cleared_) return;
  // The particles move every frame they live.
  element().changed();
  engine().requestFrame();
  elapsed_ += dt;
  if (playing_ && !loop && elapsed_ >= duration) {
    playing_ = false;
    emissionEnd_ = duration;
  }
  if (!playing_ && elapsed_ > newestCycle() * duration + startLifetime) alive_ = false;
}

}  // namespace quill
