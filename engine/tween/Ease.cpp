/*
 * Maps a linear fraction of time to an eased fraction through one switch over the curve kinds.
 * Most curves are closed formulas in t alone; the back curves also read the overshoot, and the
 * elastic ones first have their parameters resolved into usable amplitude, period and phase. No
 * state is kept, so equal inputs give equal results. Results may leave [0, 1] on back and elastic
 * curves, and callers must accept that.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace quill::tween {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.f * kPi;

// Four parabolas of equal curvature, each shifted to its own low point. The added constants make
// neighbours meet at 1: at t = 2 / 2.75 the second gives 0.25 + 0.75 and the third 0.0625 +
// 0.9375.
float outBounce(float t) {
  constexpr float k = 7.5625f;
  if (t < 1.f / 2.75f) return k * t * t;
  if (t < 2.f / 2.75f) {
    t -= 1.5f / 2.75f;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return k * t * t + 0.984375f;
}

// Runs the out curve backwards and upside down, so both share one set of constants.
float inBounce(float t) { return 1.f - outBounce(1.f - t); }

// Elastic in seconds, as the curve is defined: the period is a time, so the number of
// wiggles depends on the period relative to the duration.
struct Elastic {
  float amplitude;
  float period;  // seconds
  float phase;   // seconds
  float duration;
};

// Resolves defaults and picks the phase that makes the wave cancel the curve's offset at its end.
// A duration that is not positive becomes 1 second, which keeps the default period above zero for
// the later division.
Elastic elastic(const EaseParams& p, float defaultPeriodFactor) {
  const float d = p.duration > 0.f ? p.duration : 1.f;
  Elastic e{p.overshoot, p.period > 0.f ? p.period : defaultPeriodFactor * d, 0.f, d};
  // Below 1 the arcsine of 1 / amplitude would be NaN, so the amplitude is raised to 1, where the
  // phase is exactly a quarter period.
  if (e.amplitude < 1.f) {
    e.amplitude = 1.f;
    e.phase = e.period / 4.f;
  } else {
    // For the default amplitude 1.70158, asin(0.588) is about 0.63 rad, a phase of about a tenth
    // of the period.
    e.phase = e.period / kTwoPi * std::asin(1.f / e.amplitude);
  }
  return e;
}

}  // namespace

float evaluate(Ease ease, float t, const EaseParams& params) {
  // In-out curves work on doubled time: u < 1 is the first half, and the second half shifts u so
  // that it ends at 0. For InOutCubic at t = 0.75, u = 1.5, v = -0.5 and the result is 0.9375.
  const float u = 2.f * t;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.f - std::cos(t * kPi / 2.f);
    case Ease::OutSine: return std::sin(t * kPi / 2.f);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.f);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2.f);
    case Ease::InOutQuad: return u < 1.f ? 0.5f * u * u : -0.5f * ((u - 1.f) * (u - 3.f) - 1.f);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: { const float v = t - 1.f; return v * v * v + 1.f; }
    case Ease::InOutCubic: {
      if (u < 1.f) return 0.5f * u * u * u;
      const float v = u - 2.f;
      return 0.5f * (v * v * v + 2.f);
    }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: { const float v = t - 1.f; return 1.f - v * v * v * v; }
    case Ease::InOutQuart: {
      if (u < 1.f) return 0.5f * u * u * u * u;
      const float v = u - 2.f;
      return -0.5f * (v * v * v * v - 2.f);
    }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: { const float v = t - 1.f; return v * v * v * v * v + 1.f; }
    case Ease::InOutQuint: {
      if (u < 1.f) return 0.5f * u * u * u * u * u;
      const float v = u - 2.f;
      return 0.5f * (v * v * v * v * v + 2.f);
    }
    // The exponential never reaches zero: at t = 0 it would still give 2^-10, about 0.001. The
    // exact ends are therefore returned separately, here and in the other exponential curves.
    case Ease::InExpo: return t == 0.f ? 0.f : std::exp2(10.f * (t - 1.f));
    case Ease::OutExpo: return t == 1.f ? 1.f : 1.f - std::exp2(-10.f * t);
    case Ease::InOutExpo:
      if (t == 0.f) return 0.f;
      if (t == 1.f) return 1.f;
      if (u < 1.f) return 0.5f * std::exp2(10.f * (u - 1.f));
      return 0.5f * (2.f - std::exp2(-10.f * (u - 1.f)));
    // Needs t within [-1, 1]; outside it the square root takes a negative number and yields NaN.
    case Ease::InCirc: return 1.f - std::sqrt(1.f - t * t);
    case Ease::OutCirc: { const float v = t - 1.f; return std::sqrt(1.f - v * v); }
    case Ease::InOutCirc: {
      if (u < 1.f) return -0.5f * (std::sqrt(1.f - u * u) - 1.f);
      const float v = u - 2.f;
      return 0.5f * (std::sqrt(1.f - v * v) + 1.f);
    }
    // Negative until t = s / (s + 1), about 0.63 for the default overshoot, which is the pull back
    // before the move. With s = 0 this is the plain cubic.
    case Ease::InBack: { const float s = params.overshoot; return t * t * ((s + 1.f) * t - s); }
    case Ease::OutBack: {
      const float s = params.overshoot;
      const float v = t - 1.f;
      return v * v * ((s + 1.f) * v + s) + 1.f;
    }
    case Ease::InOutBack: {
      const float s = params.overshoot * 1.525f;
      if (u < 1.f) return 0.5f * (u * u * ((s + 1.f) * u - s));
      const float v = u - 2.f;
      return 0.5f * (v * v * ((s + 1.f) * v + s) + 2.f);
    }
    case Ease::InElastic: {
      if (t == 0.f) return 0.f;
      if (t == 1.f) return 1.f;
      const Elastic e = elastic(params, 0.3f);
      const float v = t - 1.f;
      return -(e.amplitude * std::exp2(10.f * v) * std::sin((v * e.duration - e.phase) * kTwoPi / e.period));
    }
    case Ease::OutElastic: {
      if (t == 0.f) return 0.f;
      if (t == 1.f) return 1.f;
      const Elastic e = elastic(params, 0.3f);
      // The phase makes the sine -1 / amplitude at t = 0, so the formula starts at 0 without a
      // jump from the pinned value.
      return e.amplitude * std::exp2(-10.f * t) * std::sin((t * e.duration - e.phase) * kTwoPi / e.period) + 1.f;
    }
    case Ease::InOutElastic: {
      if (t == 0.f) return 0.f;
      if (t == 1.f) return 1.f;
      const Elastic e = elastic(params, 0.45f);
      // v runs from -1 to 1, and both branches give 0.5 at v = 0, so the halves join.
      const float v = u - 1.f;
      const float wave = std::sin((v * e.duration - e.phase) * kTwoPi / e.period);
      if (u < 1.f) return -0.5f * (e.amplitude * std::exp2(10.f * v) * wave);
      return e.amplitude * std::exp2(-10.f * v) * wave * 0.5f + 1.f;
    }
    case Ease::InBounce: return inBounce(t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? inBounce(2.f * t) * 0.5f : outBounce(2.f * t - 1.f) * 0.5f + 0.5f;
  }
  // Reached only when the value matches none of the cases; the motion is then linear.
  return t;
}

}  // namespace quill::tween
