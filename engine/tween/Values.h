/*
 * Gives a pair of floats and a colour the componentwise sum, difference and scaling that an
 * interpolation of the form a + (b - a) * t needs.
 */
#pragma once
// Value types a tween can drive directly, with the arithmetic interpolation needs.
#include "engine/tween/Vec.h"

namespace quill::tween {

struct Vec2 {
  float x = 0.f, y = 0.f;
  friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr bool operator==(Vec2 a, Vec2 b) = default;
};

// Defaults to ones, not zeros. Nothing is clamped, so a curve that overshoots can leave 0 to 1:
// 0.5 + (1 - 0.5) * 1.2 gives 1.1.
struct Color {
  float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
  friend constexpr Color operator+(Color p, Color q) { return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a}; }
  friend constexpr Color operator-(Color p, Color q) { return {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a}; }
  friend constexpr Color operator*(Color p, float s) { return {p.r * s, p.g * s, p.b * s, p.a * s}; }
  friend constexpr bool operator==(Color p, Color q) = default;
};

}  // namespace quill::tween
