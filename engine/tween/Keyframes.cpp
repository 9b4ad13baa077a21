/*
 * Builds and samples the offset tracks behind punches and shakes. A builder derives a keyframe
 * count from vibrato and duration, shares the duration out over the segments, and fills one offset
 * per segment with the last at zero, so the target returns to its start value. Sampling walks the
 * segments and eases within each one separately. Durations and offsets must have equal length,
 * since they are indexed together.
 */
#include "engine/tween/Keyframes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quill::tween {
namespace {

// Far more keyframes than a frame rate can show; keeps the track's size bounded.
constexpr int kMaxKeyframes = 10000;

// A duration that is not a finite, non-negative number counts as 0.
float usableDuration(float duration) { return std::isfinite(duration) && duration > 0.f ? duration : 0.f; }

// vibrato counts keyframes per second: 10 over 0.35 s gives 3.5, cut to 3. At least 2 are needed,
// one swing out and the return. The product is compared as a double, so huge values are capped
// before the cast to int.
int iterationCount(int vibrato, float duration) {
  const double n = static_cast<double>(vibrato) * static_cast<double>(duration);
  if (!(n >= 2.0)) return 2;  // NaN too
  if (n >= kMaxKeyframes) return kMaxKeyframes;
  return static_cast<int>(n);
}

// Segment i lasts ∝ (i + 1) when `growing`, else all equal; normalised to `duration`.
std::vector<float> segmentDurations(int n, float duration, bool growing) {
  std::vector<float> d(static_cast<size_t>(n));
  float sum = 0.f;
  for (int i = 0; i < n; ++i) {
    d[static_cast<size_t>(i)] = growing ? duration * static_cast<float>(i + 1) / static_cast<float>(n)
                                        : duration / static_cast<float>(n);
    sum += d[static_cast<size_t>(i)];
  }
  // Growing weights add up to more than the duration, so they are scaled back. For n = 4 and 1 s,
  // 0.25, 0.5, 0.75, 1 sum to 2.5 and become 0.1, 0.2, 0.3, 0.4. A zero sum would divide by zero.
  const float scale = sum > 0.f ? duration / sum : 0.f;
  for (float& x : d) x *= scale;
  return d;
}

float clampAbs(float v, float limit) {
  // std::clamp needs its lower bound not above the upper, which a negative strength component
  // would break.
  limit = std::fabs(limit);
  return std::clamp(v, -limit, limit);
}

}  // namespace

float KeyframeTrack::totalDuration() const {
  float sum = 0.f;
  for (float d : durations) sum += d;
  return sum;
}

Vec3 KeyframeTrack::sample(float time, const EaseSpec& ease) const {
  if (offsets.empty()) return {};
  Vec3 from{};
  float segmentStart = 0.f;
  for (size_t i = 0; i < offsets.size(); ++i) {
    const float d = durations[i];
    const bool last = i + 1 == offsets.size();
    // The last segment also takes any time at or past the end, including rounding leftovers from
    // summing the durations.
    if (time < segmentStart + d || last) {
      // A segment without length counts as finished, so a track of zero duration lands on its
      // final offset.
      float t = d > 0.f ? (time - segmentStart) / d : 1.f;
      t = std::clamp(t, 0.f, 1.f);
      return lerp(from, offsets[i], ease(t));
    }
    from = offsets[i];
    segmentStart += d;
  }
  return offsets.back();
}

KeyframeTrack punchKeyframes(Vec3 strength, float duration, int vibrato, float elasticity) {
  duration = usableDuration(duration);
  const float e = std::clamp(elasticity, 0.f, 1.f);
  float s = strength.length();
  const int n = iterationCount(vibrato, duration);
  // Strength 10 along one axis, n = 4 and elasticity 0.5 give 10, -3.75, 5, 0: s drops by 2.5 each
  // step, and odd keyframes swing to the opposite side scaled by e.
  const float decay = s / static_cast<float>(n);
  KeyframeTrack track;
  track.durations = segmentDurations(n, duration, true);
  track.offsets.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    Vec3& to = track.offsets[static_cast<size_t>(i)];
    if (i == n - 1) {
      to = {};
      break;
    }
    if (i == 0) to = strength;
    else if (i % 2 == 1) to = -clampMagnitude(strength, s * e);
    else to = clampMagnitude(strength, s);
    s -= decay;
  }
  return track;
}

namespace {

// Places offsets on a circle of radius m in the xy plane; fadeOut both shrinks m and lengthens
// later segments. A null clampTo leaves the circle whole.
KeyframeTrack shake(float m, const Vec3* clampTo, float duration, int vibrato, float randomness, bool fadeOut,
                    const RandomSource& random) {
  duration = usableDuration(duration);
  constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
  const int n = iterationCount(vibrato, duration);
  const float decay = m / static_cast<float>(n);
  KeyframeTrack track;
  track.durations = segmentDurations(n, duration, fadeOut);
  track.offsets.resize(static_cast<size_t>(n));
  float angle = random(0.f, 360.f);
  for (int i = 0; i < n - 1; ++i) {
    // Turns to roughly the opposite side each time: from 30 degrees, a random 20 gives -130. Zero
    // randomness shakes along a single line.
    if (i > 0) angle = angle - 180.f + random(-randomness, randomness);
    Vec3 v{m * std::cos(angle * kDegToRad), m * std::sin(angle * kDegToRad), 0.f};
    if (clampTo) {
      v.x = clampAbs(v.x, clampTo->x);
      v.y = clampAbs(v.y, clampTo->y);
      v.z = clampAbs(v.z, clampTo->z);
    }
    track.offsets[static_cast<size_t>(i)] = v;
    if (fadeOut) m -= decay;
  }
  // The loop stops one short to leave this slot for the return to zero; iterationCount gives at
  // least 2, so it exists.
  track.offsets.back() = {};
  return track;
}

}  // namespace

KeyframeTrack shakeKeyframes(Vec3 strength, float duration, int vibrato, float randomness, bool fadeOut,
                             const RandomSource& random) {
  // The length is the radius and the components are per-axis limits: strength (3, 4, 0) has radius
  // 5, and at angle 0 the x offset of 5 is cut to 3.
  return shake(strength.length(), &strength, duration, vibrato, randomness, fadeOut, random);
}

KeyframeTrack shakeKeyframes(float strength, float duration, int vibrato, float randomness, bool fadeOut,
                             const RandomSource& random) {
  return shake(strength, nullptr, duration, vibrato, randomness, fadeOut, random);
}

}  // namespace quill::tween
