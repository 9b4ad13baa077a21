/*
 * Converts hue, saturation and value to RGBA by picking one of six 60-degree hue sectors, then
 * raising all three channels by the same offset.
 */
#include "engine/graphics/Color.h"

#include <cmath>

namespace quill::gfx {

Rgba fromHsv(float hueDegrees, float saturation, float value, std::uint8_t alpha) {
  float h = std::fmod(hueDegrees, 360.0f);
  if (h < 0) h += 360.0f;
  const float c = value * saturation;
  const float x = c * (1.0f - std::fabs(std::fmod(h / 60.0f, 2.0f) - 1.0f));
  const float m = value - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(h / 60.0f)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    // Sector 5, and a tiny negative hue that rounds up to exactly 360.
    default: r = c, b = x; break;
  }
  return Rgba::fromFloats(r + m, g + m, b + m, static_cast<float>(alpha) / 255.0f);
}

}  // namespace quill::gfx
