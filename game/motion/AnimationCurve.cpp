/*
 * Stores keys in time order and interpolates between the two that surround the requested time.
 * Every constructor and addKey goes through sort(), because evaluate() finds its segment by binary
 * search and needs that order.
 */
#include "game/motion/AnimationCurve.h"

#include <algorithm>

namespace quill::motion {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) { sort(); }

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { sort(); }

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
  // Two keys at the same time have no slope, so 0 avoids dividing by zero.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
  return AnimationCurve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve{{t0, v0, 0.f, 0.f}, {t1, v1, 0.f, 0.f}};
}

void AnimationCurve::addKey(Keyframe key) {
  keys_.push_back(key);
  sort();
}

void AnimationCurve::sort() {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::evaluate(float time) const {
  if (keys_.empty()) return 0.f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The checks above leave a time strictly inside the range, so there is a key on both sides of
  // it.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  const float span = b.time - a.time;
  if (span <= 0.f) return b.value;
  const float s = (time - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
  const float h10 = s3 - 2.f * s2 + s;
  const float h01 = -2.f * s3 + 3.f * s2;
  // Tangents are per unit of time, hence the factor span below. For easeInOut(0, 0, 1, 1) at 0.25
  // only h01 counts: -2/64 + 3/16 = 0.15625.
  const float h11 = s3 - s2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace quill::motion
