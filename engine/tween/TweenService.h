#pragma once
// The engine's tween manager: one per Engine, advanced in the frame's tween phase
// (after routines, before the animators' lateUpdate).
#include "engine/Engine.h"
#include "engine/tween/TweenManager.h"

namespace quill::tween {

class TweenService {
 public:
  explicit TweenService(Engine& engine);
  TweenService(const TweenService&) = delete;
  TweenService& operator=(const TweenService&) = delete;

  TweenManager& manager() { return manager_; }

 private:
  TweenManager manager_;
};

// The tween manager of `engine` (created and hooked on first use).
TweenManager& tweens(Engine& engine);

}  // namespace quill::tween
