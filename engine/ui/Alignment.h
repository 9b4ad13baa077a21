#pragma once
#include "engine/Math.h"

namespace quill {

// Where content sits inside a rectangle (text anchor / child alignment).
enum class Alignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// Fraction along x (0 left .. 1 right) and y measured from the top (0 top .. 1 bottom).
inline Vec2 alignmentFraction(Alignment a) {
  const int i = int(a);
  return {float(i % 3) * 0.5f, float(i / 3) * 0.5f};
}

}  // namespace quill
