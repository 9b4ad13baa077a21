#pragma once
// Open Catmull-Rom path through points, travelled at constant speed.
#include <vector>

#include "engine/tween/Vec.h"

namespace quill::tween {

class CatmullRomPath {
 public:
  static constexpr int kDefaultResolution = 10;

  // The path starts at `start` unless it equals the first waypoint.
  CatmullRomPath(Vec3 start, const std::vector<Vec3>& waypoints, int resolution = kDefaultResolution);

  const std::vector<Vec3>& points() const { return points_; }
  // Point at curve parameter p in [0, 1] (uneven speed: each span takes an equal share of p).
  Vec3 pointAt(float p) const;
  // Point at fraction `f` of the arc length (constant speed), f clamped to [0, 1].
  Vec3 pointAtDistance(float f) const;
  // Curve parameter whose arc length is fraction `f` of the total.
  float parameterAtDistance(float f) const;
  float length() const { return lengths_.empty() ? 0.f : lengths_.back(); }

 private:
  std::vector<Vec3> points_;
  Vec3 controlStart_{};
  Vec3 controlEnd_{};
  std::vector<float> lengths_;  // cumulative chord length at sample j (parameter j / (size − 1))
};

}  // namespace quill::tween
