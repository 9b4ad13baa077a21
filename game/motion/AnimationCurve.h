#pragma once
// A keyframed curve: cubic Hermite between keys using each key's tangents, held flat
// before the first key and after the last (the editor's usual clamp wrap).
#include <initializer_list>
#include <vector>

namespace quill::motion {

struct Keyframe {
  float time = 0.f;
  float value = 0.f;
  float inTangent = 0.f;   // slope arriving at the key
  float outTangent = 0.f;  // slope leaving the key
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Straight line from (t0, v0) to (t1, v1): tangents equal the slope.
  static AnimationCurve linear(float t0, float v0, float t1, float v1);
  // Flat tangents at both ends: a smooth S from (t0, v0) to (t1, v1).
  static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);

  // Keys are kept sorted by time.
  void addKey(Keyframe key);
  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

  // 0 for an empty curve.
  float evaluate(float time) const;

 private:
  void sort();
  std::vector<Keyframe> keys_;
};

}  // namespace quill::motion
