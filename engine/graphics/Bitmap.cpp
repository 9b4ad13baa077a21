#include "engine/graphics/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quill::gfx {

namespace {
int clampInt(float v, int lo, int hi) { return std::clamp(static_cast<int>(std::floor(v)), lo, hi); }
}  // namespace

void Painter::blend(int x, int y, Rgba colour, float coverage) {
  const float srcA = static_cast<float>(colour.a) / 255.0f * coverage;
  if (srcA <= 0.0f) return;
  Rgba& dst = target_.at(x, y);
  const float dstA = static_cast<float>(dst.a) / 255.0f;
  const float outA = srcA + dstA * (1.0f - srcA);
  auto channel = [&](std::uint8_t s, std::uint8_t d) {
    const float v = (static_cast<float>(s) * srcA + static_cast<float>(d) * dstA * (1.0f - srcA)) / outA;
    return static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
  };
  dst = {channel(colour.r, dst.r), channel(colour.g, dst.g), channel(colour.b, dst.b),
         static_cast<std::uint8_t>(std::clamp(outA * 255.0f + 0.5f, 0.0f, 255.0f))};
}

void Painter::fill(const Distance& distance, const Shade& shade, float x0, float y0, float x1, float y1) {
  const int ix0 = clampInt(x0 - 1, 0, target_.width), ix1 = clampInt(x1 + 2, 0, target_.width);
  const int iy0 = clampInt(y0 - 1, 0, target_.height), iy1 = clampInt(y1 + 2, 0, target_.height);
  for (int y = iy0; y < iy1; ++y) {
    for (int x = ix0; x < ix1; ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      const float coverage = std::clamp(0.5f - distance(px, py), 0.0f, 1.0f);
      if (coverage > 0.0f) blend(x, y, shade(px, py), coverage);
    }
  }
}

void Painter::shadow(const Distance& distance, Rgba colour, float softness, float x0, float y0, float x1,
                     float y1) {
  const float s = std::max(softness, 1.0f);
  const int ix0 = clampInt(x0 - s, 0, target_.width), ix1 = clampInt(x1 + s + 1, 0, target_.width);
  const int iy0 = clampInt(y0 - s, 0, target_.height), iy1 = clampInt(y1 + s + 1, 0, target_.height);
  for (int y = iy0; y < iy1; ++y) {
    for (int x = ix0; x < ix1; ++x) {
      const float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float t = std::clamp(0.5f - d / s, 0.0f, 1.0f);  // 1 inside, fading to 0 at s outside
      if (t > 0.0f) blend(x, y, colour, t * t * (3.0f - 2.0f * t));
    }
  }
}

float roundedBoxDistance(float x, float y, float cx, float cy, float halfW, float halfH, float radius) {
  radius = std::min({radius, halfW, halfH});
  const float qx = std::fabs(x - cx) - (halfW - radius);
  const float qy = std::fabs(y - cy) - (halfH - radius);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float circleDistance(float x, float y, float cx, float cy, float radius) { return std::hypot(x - cx, y - cy) - radius; }

float polygonDistance(float x, float y, const float* vx, const float* vy, int count) {
  float best = 1e30f;
  bool inside = false;
  for (int i = 0, j = count - 1; i < count; j = i++) {
    const float ex = vx[i] - vx[j], ey = vy[i] - vy[j];
    const float wx = x - vx[j], wy = y - vy[j];
    const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    best = std::min(best, std::hypot(wx - ex * t, wy - ey * t));
    if (((vy[i] > y) != (vy[j] > y)) && (x < (vx[j] - vx[i]) * (y - vy[i]) / (vy[j] - vy[i]) + vx[i])) inside = !inside;
  }
  return inside ? -best : best;
}

float starDistance(float x, float y, float cx, float cy, float outer, float innerFraction) {
  constexpr int kVertices = 10;
  float vx[kVertices], vy[kVertices];
  for (int i = 0; i < kVertices; ++i) {
    const float r = (i % 2 == 0) ? outer : outer * innerFraction;
    const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 5.0f;
    vx[i] = cx + r * std::sin(a);
    vy[i] = cy - r * std::cos(a);
  }
  return polygonDistance(x, y, vx, vy, kVertices);
}

}  // namespace quill::gfx
