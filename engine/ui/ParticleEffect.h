#pragma once
// ParticleEffect: play state of a particle system; the backend draws it from elapsed().
#include <string>

#include "engine/Component.h"

namespace quill {

class ParticleEffect : public ComponentOf<ParticleEffect> {
 public:
  bool playOnAwake = false;
  bool loop = false;
  float duration = 1;   // seconds of one emission cycle
  // Backend-defined look ("confetti", "sparkle"...).
  std::string effect;

  void play();
  // Stops emitting; clear also removes the particles on screen.
  void stop(bool clear = false);
  bool isPlaying() const { return playing_; }
  float elapsed() const { return elapsed_; }
  // Increases on every play(), so a renderer can restart its simulation.
  unsigned playCount() const { return playCount_; }
  bool cleared() const { return cleared_; }

  void awake() override;
  void update(float dt) override;

 private:
  bool playing_ = false;
  bool cleared_ = true;
  float elapsed_ = 0;
  unsigned playCount_ = 0;
};

}  // namespace quill
