#pragma once
// Punch and shake as keyframe tracks: offsets from the start value, each reached at
// the end of its own segment.
#include <functional>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/Vec.h"

namespace quill::tween {

struct KeyframeTrack {
  std::vector<Vec3> offsets;     // keyframe i is reached at the end of segment i
  std::vector<float> durations;  // seconds; sums to the tween's duration

  // Offset at `time` seconds into the track: segment i runs from keyframe i − 1
  // (offset 0 before the first) to keyframe i, eased per segment.
  Vec3 sample(float time, const EaseSpec& ease) const;
  float totalDuration() const;
};

// Uniform random number in [lo, hi]; injectable so shakes are reproducible.
using RandomSource = std::function<float(float lo, float hi)>;

KeyframeTrack punchKeyframes(Vec3 strength, float duration, int vibrato, float elasticity);
// Vector strength: magnitude |strength|, each offset component clamped by the matching
// strength component (so (15, 0, 0) shakes along x only).
KeyframeTrack shakeKeyframes(Vec3 strength, float duration, int vibrato, float randomness, bool fadeOut,
                             const RandomSource& random);
// Scalar strength: magnitude `strength` in every direction of the plane, no clamp.
KeyframeTrack shakeKeyframes(float strength, float duration, int vibrato, float randomness, bool fadeOut,
                             const RandomSource& random);

}  // namespace quill::tween
