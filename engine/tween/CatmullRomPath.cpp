/*
 * Builds a smooth curve through a list of points and answers queries on it by curve parameter or
 * by fraction of distance. The constructor fills the points and the two end controls first,
 * because it then calls pointAt to measure the curve into a table of cumulative chord lengths. A
 * distance query searches that table for a parameter and hands it back to pointAt.
 */
#include "engine/tween/CatmullRomPath.h"

#include <algorithm>
#include <cmath>

namespace quill::tween {

CatmullRomPath::CatmullRomPath(Vec3 start, const std::vector<Vec3>& waypoints, int resolution) {
  if (waypoints.empty() || !(waypoints.front() == start)) points_.push_back(start);
  points_.insert(points_.end(), waypoints.begin(), waypoints.end());
  const size_t n = points_.size();
  if (n >= 2) {
    // The outer spans lack a neighbour, so two extra controls stand in. Repeating the second point
    // gives a zero tangent at the start; the end control extends the last step, so points ending
    // in 0, 10 get 20.
    controlStart_ = points_[1];
    controlEnd_ = points_[n - 1] + (points_[n - 1] - points_[n - 2]);
  }
  const int samples = std::max(1, static_cast<int>(n) * std::max(1, resolution));
  lengths_.resize(static_cast<size_t>(samples) + 1);
  lengths_[0] = 0.f;
  Vec3 previous = pointAt(0.f);
  for (int j = 1; j <= samples; ++j) {
    const Vec3 p = pointAt(static_cast<float>(j) / static_cast<float>(samples));
    lengths_[static_cast<size_t>(j)] = lengths_[static_cast<size_t>(j) - 1] + (p - previous).length();
    previous = p;
  }
}

Vec3 CatmullRomPath::pointAt(float p) const {
  const size_t n = points_.size();
  if (n == 1) return points_[0];
  p = std::clamp(p, 0.f, 1.f);
  const int spans = static_cast<int>(n) - 1;
  // With 4 points, p = 0.5 scales to 1.5: span 1, u = 0.5. At p = 1 the cap keeps the last span
  // with u = 1 instead of reading past the points.
  const int k = std::min(static_cast<int>(std::floor(p * static_cast<float>(spans))), spans - 1);
  const float u = p * static_cast<float>(spans) - static_cast<float>(k);
  const size_t uk = static_cast<size_t>(k);
  const Vec3 a = k == 0 ? controlStart_ : points_[uk - 1];
  const Vec3 b = points_[uk];
  const Vec3 c = points_[uk + 1];
  const Vec3 d = uk + 2 > n - 1 ? controlEnd_ : points_[uk + 2];
  const float u2 = u * u;
  const float u3 = u2 * u;
  return 0.5f * ((-1.f * a + 3.f * b - 3.f * c + d) * u3 + (2.f * a - 5.f * b + 4.f * c - d) * u2 +
                 (-1.f * a + c) * u + 2.f * b);
}

float CatmullRomPath::parameterAtDistance(float f) const {
  f = std::clamp(f, 0.f, 1.f);
  const float total = length();
  const size_t last = lengths_.size() - 1;
  if (total <= 0.f || last == 0) return f;
  const float target = f * total;
  const auto it = std::lower_bound(lengths_.begin(), lengths_.end(), target);
  if (it == lengths_.begin()) return 0.f;
  if (it == lengths_.end()) return 1.f;
  const size_t j = static_cast<size_t>(it - lengths_.begin());
  const float l0 = lengths_[j - 1];
  const float l1 = lengths_[j];
  // Interpolates inside the bracketing chord. For lengths 0, 2, 6 and f = 0.5 the target is 3, so
  // j = 2, within = 0.25 and the parameter is 1.25 / 2 = 0.625.
  const float within = l1 > l0 ? (target - l0) / (l1 - l0) : 0.f;
  return (static_cast<float>(j - 1) + within) / static_cast<float>(last);
}

Vec3 CatmullRomPath::pointAtDistance(float f) const { return pointAt(parameterAtDistance(f)); }

}  // namespace quill::tween
