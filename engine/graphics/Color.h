#pragma once
// 8-bit RGBA colour used by draw lists, vertices and generated art.
#include <algorithm>
#include <cstdint>

namespace quill::gfx {

struct Rgba {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;

  friend bool operator==(const Rgba&, const Rgba&) = default;

  static constexpr Rgba hex(std::uint32_t rgb, std::uint8_t alpha = 255) {
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
            static_cast<std::uint8_t>(rgb), alpha};
  }
  // From float channels in [0, 1] (clamped), the engine's colour convention.
  static Rgba fromFloats(float r, float g, float b, float a) {
    // NaN counts as 0: converting it to a byte would be undefined.
    auto q = [](float v) { return static_cast<std::uint8_t>((v > 0 ? (v < 1 ? v : 1) : 0) * 255.0f + 0.5f); };
    return {q(r), q(g), q(b), q(a)};
  }
  Rgba withAlpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }
};

// Component-wise product (tinting), each channel scaled to [0, 255].
inline Rgba multiply(Rgba x, Rgba y) {
  auto m = [](std::uint8_t p, std::uint8_t q) { return static_cast<std::uint8_t>((p * q + 127) / 255); };
  return {m(x.r, y.r), m(x.g, y.g), m(x.b, y.b), m(x.a, y.a)};
}

// Linear blend from x (t = 0) to y (t = 1).
inline Rgba mix(Rgba x, Rgba y, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  auto l = [t](std::uint8_t p, std::uint8_t q) {
    return static_cast<std::uint8_t>(static_cast<float>(p) + (static_cast<float>(q) - static_cast<float>(p)) * t + 0.5f);
  };
  return {l(x.r, y.r), l(x.g, y.g), l(x.b, y.b), l(x.a, y.a)};
}

// Hue in degrees, saturation and value in [0, 1].
Rgba fromHsv(float hueDegrees, float saturation, float value, std::uint8_t alpha = 255);

}  // namespace quill::gfx
