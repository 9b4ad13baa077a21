#pragma once
// The small vector the keyframe and path maths work in. Bindings convert to and
// from the engine's own types; this library stays free of the scene tree.
#include <cmath>

namespace quill::tween {

struct Vec3 {
  float x = 0.f, y = 0.f, z = 0.f;

  friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vec3 operator*(float s, Vec3 a) { return a * s; }
  friend constexpr bool operator==(Vec3 a, Vec3 b) = default;
  float length() const { return std::sqrt(x * x + y * y + z * z); }
};

// Shortens v to length `maxLength` when it is longer.
inline Vec3 clampMagnitude(Vec3 v, float maxLength) {
  const float len = v.length();
  if (len > maxLength && len > 0.f) return v * (maxLength / len);
  return v;
}

inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

}  // namespace quill::tween
