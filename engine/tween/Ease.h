#pragma once
// Standard easing curves on a normalised time t in [0, 1].
#include <functional>

namespace quill::tween {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// Overshoot of the back curves; also the amplitude of the elastic curves.
inline constexpr float kDefaultOvershoot = 1.70158f;

// Curve parameters. `period` is in seconds, as a fraction of `duration`: 0 means
// 0.3 × duration (0.45 × for in-out elastic). `duration` only matters to elastic.
struct EaseParams {
  float overshoot = kDefaultOvershoot;
  float period = 0.f;
  float duration = 1.f;
};

float evaluate(Ease ease, float t, const EaseParams& params = {});

// A tween's easing: a standard curve or a caller's function of t.
struct EaseSpec {
  Ease ease = Ease::OutQuad;
  EaseParams params{};
  std::function<float(float)> custom;  // wins over `ease` when set

  float operator()(float t) const { return custom ? custom(t) : evaluate(ease, t, params); }
};

}  // namespace quill::tween
