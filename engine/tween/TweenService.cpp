#include "engine/tween/TweenService.h"

namespace quill::tween {

// The hook is never removed: the service lives exactly as long as its engine, which
// drops its hooks when it goes.
TweenService::TweenService(Engine& engine) {
  engine.addPhaseHook(Phase::Tweens, [this](float dt) { manager_.update(dt); });
  engine.addWakeSource([this, &engine] { return engine.time() + manager_.secondsUntilDue(); });
}

TweenManager& tweens(Engine& engine) { return engine.service<TweenService>().manager(); }

}  // namespace quill::tween
