#pragma once
// ParticleEffect: play state of a particle system; the backend draws it from elapsed().
// It emits a burst when played and, looping, one at the start of every cycle. Emitted
// particles live out their life (startLifetime) after emission stops, unless cleared.
#include <string>

#include "engine/Component.h"

namespace quill {

class ParticleEffect : public ComponentOf<ParticleEffect> {
 public:
  bool playOnAwake = false;
  bool loop = false;
  float duration = 1;         // seconds of one emission cycle
  float startLifetime = 0.9f;  // seconds a particle lives
  // Backend-defined look ("confetti", "sparkle"...).
  std::string effect;

  void play();
  // Stops emitting; clear also removes the particles on screen.
  void stop(bool clear = false);
  // Emitting.
  bool isPlaying() const { return playing_; }
  // Emitting, or particles still on screen.
  bool isAlive() const { return playing_ || alive_; }
  // Seconds since play(); keeps running while particles are alive.
  float elapsed() const { return elapsed_; }
  // Start times of the bursts still alive (seconds since play()), oldest first, at most
  // `max`; returns how many were written.
  int aliveBursts(float* starts, int max) const;
  // Increases on every play(), so a renderer can restart its simulation.
  unsigned playCount() const { return playCount_; }
  bool cleared() const { return cleared_; }

  void awake() override;
  void update(float dt) override;

 private:
  double newestCycle() const;  // index of the latest emitted cycle
  bool playing_ = false;
  bool alive_ = false;  // particles on screen after emission stopped
  bool cleared_ = true;
  float elapsed_ = 0;
  float emissionEnd_ = 0;  // elapsed time at which emission stopped
  unsigned playCount_ = 0;
};

}  // namespace quill
