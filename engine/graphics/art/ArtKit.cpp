#include "engine/graphics/art/ArtKit.h"

#include <numbers>

namespace quill::gfx::art {

Rgba adjustHsv(Rgba c, float degrees, float saturationScale, float valueScale) {
  const float r = static_cast<float>(c.r) / 255.0f, g = static_cast<float>(c.g) / 255.0f, b = static_cast<float>(c.b) / 255.0f;
  const float hi = std::max({r, g, b}), lo = std::min({r, g, b}), span = hi - lo;
  float hue = 0;
  if (span > 0) {
    if (hi == r)
      hue = 60.0f * std::fmod((g - b) / span, 6.0f);
    else if (hi == g)
      hue = 60.0f * ((b - r) / span + 2.0f);
    else
      hue = 60.0f * ((r - g) / span + 4.0f);
  }
  const float saturation = hi > 0 ? span / hi : 0.0f;
  return fromHsv(hue + degrees, std::clamp(saturation * saturationScale, 0.0f, 1.0f), std::clamp(hi * valueScale, 0.0f, 1.0f), c.a);
}

void fillRect(Bitmap& bmp, float x0, float y0, float x1, float y1, Rgba colour) {
  const int ix0 = std::max(0, static_cast<int>(std::floor(x0))), ix1 = std::min(bmp.width, static_cast<int>(std::ceil(x1)));
  const int iy0 = std::max(0, static_cast<int>(std::floor(y0))), iy1 = std::min(bmp.height, static_cast<int>(std::ceil(y1)));
  for (int y = iy0; y < iy1; ++y) {
    const float fy = std::min(y1, static_cast<float>(y + 1)) - std::max(y0, static_cast<float>(y));
    for (int x = ix0; x < ix1; ++x) {
      const float fx = std::min(x1, static_cast<float>(x + 1)) - std::max(x0, static_cast<float>(x));
      blendOver(bmp.at(x, y), colour, fx * fy);
    }
  }
}

float trapezoid(float x, float y, float cx, float cy, float halfTop, float halfBottom, float halfHeight) {
  const float px = std::fabs(x - cx), py = y - cy;
  const float k1x = halfBottom, k1y = halfHeight, k2x = halfBottom - halfTop, k2y = 2 * halfHeight;
  const float cax = px - std::min(px, py < 0 ? halfTop : halfBottom), cay = std::fabs(py) - halfHeight;
  const float t = std::clamp(((k1x - px) * k2x + (k1y - py) * k2y) / (k2x * k2x + k2y * k2y), 0.0f, 1.0f);
  const float cbx = px - k1x + k2x * t, cby = py - k1y + k2y * t;
  const float sign = (cbx < 0 && cay < 0) ? -1.0f : 1.0f;
  return sign * std::sqrt(std::min(cax * cax + cay * cay, cbx * cbx + cby * cby));
}

float triangle(float x, float y, float ax, float ay, float bx, float by, float cx, float cy) {
  const float e0x = bx - ax, e0y = by - ay, e1x = cx - bx, e1y = cy - by, e2x = ax - cx, e2y = ay - cy;
  const float v0x = x - ax, v0y = y - ay, v1x = x - bx, v1y = y - by, v2x = x - cx, v2y = y - cy;
  auto along = [](float vx, float vy, float ex, float ey) { return std::clamp((vx * ex + vy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f); };
  const float t0 = along(v0x, v0y, e0x, e0y), t1 = along(v1x, v1y, e1x, e1y), t2 = along(v2x, v2y, e2x, e2y);
  const float q0x = v0x - e0x * t0, q0y = v0y - e0y * t0, q1x = v1x - e1x * t1, q1y = v1y - e1y * t1;
  const float q2x = v2x - e2x * t2, q2y = v2y - e2y * t2;
  const float s = e0x * e2y - e0y * e2x > 0 ? 1.0f : -1.0f;
  const float d2 = std::min({q0x * q0x + q0y * q0y, q1x * q1x + q1y * q1y, q2x * q2x + q2y * q2y});
  const float side = std::min({s * (v0x * e0y - v0y * e0x), s * (v1x * e1y - v1y * e1x), s * (v2x * e2y - v2y * e2x)});
  return side > 0 ? -std::sqrt(d2) : std::sqrt(d2);
}

float star5(float x, float y, float cx, float cy, float outer, float innerFraction) {
  // Fold the plane into one arm's wedge, then measure to that arm's edge.
  constexpr float k1x = 0.809016994f, k1y = -0.587785252f, k2x = -k1x, k2y = k1y;
  float px = std::fabs(x - cx), py = cy - y;
  float d = std::max(k1x * px + k1y * py, 0.0f);
  px -= 2 * d * k1x, py -= 2 * d * k1y;
  d = std::max(k2x * px + k2y * py, 0.0f);
  px -= 2 * d * k2x, py -= 2 * d * k2y;
  px = std::fabs(px);
  py -= outer;
  const float bax = innerFraction * -k1y, bay = innerFraction * k1x - 1.0f;
  const float h = std::clamp((px * bax + py * bay) / (bax * bax + bay * bay), 0.0f, outer);
  const float dist = length(px - bax * h, py - bay * h);
  return py * bax - px * bay > 0 ? dist : -dist;
}

Arc makeArc(float cx, float cy, float directionDegrees, float halfApertureDegrees, float r, float w) {
  constexpr float toRad = std::numbers::pi_v<float> / 180.0f;
  return {cx, cy, std::cos(directionDegrees * toRad), std::sin(directionDegrees * toRad), r, w,
          std::sin(halfApertureDegrees * toRad), std::cos(halfApertureDegrees * toRad)};
}

Turn::Turn(float centreX, float centreY, float degrees)
    : cx(centreX), cy(centreY), c(std::cos(degrees * std::numbers::pi_v<float> / 180.0f)),
      s(std::sin(degrees * std::numbers::pi_v<float> / 180.0f)) {}

void fillVerticalStops(Bitmap& bmp, const Rgba* colours, const float* positions, int count) {
  static constexpr float bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  const float h = static_cast<float>(std::max(bmp.height - 1, 1));
  int stop = 0;
  for (int y = 0; y < bmp.height; ++y) {
    const float t = static_cast<float>(y) / h;
    while (stop + 1 < count - 1 && t > positions[stop + 1]) ++stop;
    const int next = std::min(stop + 1, count - 1);
    const float span = positions[next] - positions[stop];
    const float f = span > 0 ? smoothstep(0.0f, 1.0f, (t - positions[stop]) / span) : 0.0f;
    const Rgba a = colours[stop], b = colours[next];
    const float r = static_cast<float>(a.r) + (static_cast<float>(b.r) - static_cast<float>(a.r)) * f;
    const float g = static_cast<float>(a.g) + (static_cast<float>(b.g) - static_cast<float>(a.g)) * f;
    const float bl = static_cast<float>(a.b) + (static_cast<float>(b.b) - static_cast<float>(a.b)) * f;
    // The dither repeats every four pixels along a row.
    Rgba pattern[4];
    for (int k = 0; k < 4; ++k) {
      const float d = (bayer[y & 3][k] + 0.5f) / 16.0f;
      auto q = [d](float v) { return static_cast<std::uint8_t>(std::clamp(v + d, 0.0f, 255.0f)); };
      pattern[k] = {q(r), q(g), q(bl), 255};
    }
    Rgba* row = &bmp.at(0, y);
    for (int x = 0; x < bmp.width; ++x) row[x] = pattern[x & 3];
  }
}

}  // namespace quill::gfx::art
