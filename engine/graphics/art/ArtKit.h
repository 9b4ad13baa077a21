#pragma once
// Building blocks of the built-in art painters: a name-seeded random stream, colour
// helpers, signed-distance shapes (negative inside, in pixels) and a painter that
// inlines its shape and shade, so a picture costs a few arithmetic operations a pixel.
// Shapes avoid per-pixel trigonometry: rotations and angles are worked out once per
// shape, star and gear symmetry by folding.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/graphics/Bitmap.h"
#include "engine/graphics/Color.h"

namespace quill::gfx::art {

// Pseudo-random stream from a name: the same name always gives the same art.
class NameRandom {
 public:
  explicit NameRandom(std::uint32_t seed) : state_(seed | 1u) {}
  float next() {  // [0, 1)
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / 16777216.0f;
  }
  float range(float lo, float hi) { return lo + (hi - lo) * next(); }
  int below(int n) { return std::min(n - 1, static_cast<int>(next() * static_cast<float>(n))); }
  bool chance(float p) { return next() < p; }

 private:
  std::uint32_t state_;
};

struct Box {
  float w, h;
  float cx() const { return w / 2; }
  float cy() const { return h / 2; }
  float minSide() const { return std::min(w, h); }
};

inline Box boxOf(const Bitmap& bmp) { return {static_cast<float>(bmp.width), static_cast<float>(bmp.height)}; }

inline Rgba lighten(Rgba c, float t) { return mix(c, Rgba{255, 255, 255, c.a}, t); }
inline Rgba darken(Rgba c, float t) { return mix(c, Rgba{0, 0, 0, c.a}, t); }
// Turns the hue by `degrees` and scales saturation and value (clamped), keeping alpha.
Rgba adjustHsv(Rgba c, float degrees, float saturationScale = 1.0f, float valueScale = 1.0f);

inline float smoothstep(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Source-over compositing of a straight-alpha colour at a coverage in [0, 1].
inline void blendOver(Rgba& dst, Rgba src, float coverage) {
  const float srcA = static_cast<float>(src.a) * (1.0f / 255.0f) * coverage;
  if (srcA <= 0.0f) return;
  if (srcA >= 1.0f || dst.a == 0) {
    dst = src.withAlpha(static_cast<std::uint8_t>(std::min(srcA * 255.0f + 0.5f, 255.0f)));
    return;
  }
  const float dstA = static_cast<float>(dst.a) * (1.0f / 255.0f);
  const float outA = srcA + dstA * (1.0f - srcA);
  const float keep = dstA * (1.0f - srcA) / outA, take = srcA / outA;
  auto channel = [&](std::uint8_t s, std::uint8_t d) {
    return static_cast<std::uint8_t>(std::min(static_cast<float>(s) * take + static_cast<float>(d) * keep + 0.5f, 255.0f));
  };
  dst = {channel(src.r, dst.r), channel(src.g, dst.g), channel(src.b, dst.b),
         static_cast<std::uint8_t>(std::min(outA * 255.0f + 0.5f, 255.0f))};
}

// Paints `shade` (an Rgba, or a callable (x, y) -> Rgba) wherever `distance` (x, y) is
// negative, with an anti-aliased edge `soft` pixels wide, inside the box only.
//
// The box is walked in 8-pixel tiles and the distance first measured at each tile's
// centre: distances change by at most one pixel a pixel, so a tile far enough outside
// is skipped and one far enough inside is filled without measuring every pixel. Every
// shape handed to the painter must keep to that (exact distances and their min/max do).
template <class Distance, class Shade>
void paint(Bitmap& bmp, const Distance& distance, const Shade& shade, float x0, float y0, float x1, float y1,
           float soft = 1.0f) {
  constexpr int kTile = 8;
  const float pad = std::max(soft, 1.0f);
  const int ix0 = std::clamp(static_cast<int>(std::floor(x0 - pad)), 0, bmp.width);
  const int ix1 = std::clamp(static_cast<int>(std::ceil(x1 + pad)), 0, bmp.width);
  const int iy0 = std::clamp(static_cast<int>(std::floor(y0 - pad)), 0, bmp.height);
  const int iy1 = std::clamp(static_cast<int>(std::ceil(y1 + pad)), 0, bmp.height);
  const float inv = 1.0f / soft;
  const float reach = static_cast<float>(kTile) * 0.7072f + 1.0f + 0.5f * soft;  // half diagonal, slack, edge
  auto put = [&](Rgba& dst, float px, float py, float coverage) {
    if constexpr (std::is_same_v<Shade, Rgba>)
      blendOver(dst, shade, coverage);
    else
      blendOver(dst, shade(px, py), coverage);
  };
  for (int ty = iy0; ty < iy1; ty += kTile) {
    const int tyEnd = std::min(ty + kTile, iy1);
    for (int tx = ix0; tx < ix1; tx += kTile) {
      const int txEnd = std::min(tx + kTile, ix1);
      const float centre = distance(static_cast<float>(tx + txEnd) * 0.5f, static_cast<float>(ty + tyEnd) * 0.5f);
      if (centre >= reach) continue;
      const bool inside = centre <= -reach;
      for (int y = ty; y < tyEnd; ++y) {
        Rgba* row = &bmp.at(0, y);
        const float py = static_cast<float>(y) + 0.5f;
        for (int x = tx; x < txEnd; ++x) {
          const float px = static_cast<float>(x) + 0.5f;
          if (inside) {
            if constexpr (std::is_same_v<Shade, Rgba>) {
              if (shade.a == 255) {
                row[x] = shade;
                continue;
              }
            }
            put(row[x], px, py, 1.0f);
            continue;
          }
          const float coverage = std::clamp(0.5f - distance(px, py) * inv, 0.0f, 1.0f);
          if (coverage > 0.0f) put(row[x], px, py, coverage);
        }
      }
    }
  }
}

// Whole-picture variant.
template <class Distance, class Shade>
void paintAll(Bitmap& bmp, const Distance& distance, const Shade& shade, float soft = 1.0f) {
  paint(bmp, distance, shade, 0, 0, static_cast<float>(bmp.width), static_cast<float>(bmp.height), soft);
}

// Puts the pixels of `saved` (a copy of the bitmap from before) back wherever `distance`
// is negative, anti-aliased: a hole cut through what was painted since.
template <class Distance>
void restore(Bitmap& bmp, const Bitmap& saved, const Distance& distance, float x0, float y0, float x1, float y1) {
  const int ix0 = std::clamp(static_cast<int>(std::floor(x0 - 1)), 0, bmp.width), ix1 = std::clamp(static_cast<int>(std::ceil(x1 + 1)), 0, bmp.width);
  const int iy0 = std::clamp(static_cast<int>(std::floor(y0 - 1)), 0, bmp.height), iy1 = std::clamp(static_cast<int>(std::ceil(y1 + 1)), 0, bmp.height);
  for (int y = iy0; y < iy1; ++y)
    for (int x = ix0; x < ix1; ++x) {
      const float coverage = std::clamp(0.5f - distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 0.0f, 1.0f);
      if (coverage > 0) bmp.at(x, y) = mix(bmp.at(x, y), saved.at(x, y), coverage);
    }
}

// An axis-aligned rectangle with exact area coverage at its edges (windows, stars).
void fillRect(Bitmap& bmp, float x0, float y0, float x1, float y1, Rgba colour);

// A vertical gradient between two rows.
struct VerticalShade {
  Rgba top, bottom;
  float y0, y1;
  Rgba operator()(float, float y) const { return mix(top, bottom, (y - y0) / std::max(y1 - y0, 1.0f)); }
};

// --- Signed distances --------------------------------------------------------------

inline float length(float x, float y) { return std::sqrt(x * x + y * y); }

inline float circle(float x, float y, float cx, float cy, float r) { return length(x - cx, y - cy) - r; }

inline float roundBox(float x, float y, float cx, float cy, float halfW, float halfH, float radius) {
  radius = std::min({radius, halfW, halfH});
  const float qx = std::fabs(x - cx) - (halfW - radius), qy = std::fabs(y - cy) - (halfH - radius);
  return length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// A segment from (ax, ay) to (bx, by) thickened by r: a stroke with round caps.
inline float capsule(float x, float y, float ax, float ay, float bx, float by, float r) {
  const float px = x - ax, py = y - ay, ex = bx - ax, ey = by - ay;
  const float t = std::clamp((px * ex + py * ey) / std::max(ex * ex + ey * ey, 1e-6f), 0.0f, 1.0f);
  return length(px - ex * t, py - ey * t) - r;
}

// An ellipse (close to exact near the edge, which is all the painter needs).
inline float ellipse(float x, float y, float cx, float cy, float rx, float ry) {
  const float px = (x - cx) / rx, py = (y - cy) / ry;
  const float k0 = length(px, py), k1 = length(px / rx, py / ry);
  return k1 > 1e-6f ? k0 * (k0 - 1.0f) / k1 : -std::min(rx, ry);
}

// A trapezoid symmetric about x = cx: half widths at its top and bottom edges.
float trapezoid(float x, float y, float cx, float cy, float halfTop, float halfBottom, float halfHeight);

// A triangle with corners a, b, c (either winding).
float triangle(float x, float y, float ax, float ay, float bx, float by, float cx, float cy);

// A five-pointed star pointing up, inner radius as a fraction of the outer.
float star5(float x, float y, float cx, float cy, float outer, float innerFraction);

// A ring arc of radius r and half-thickness w around (cx, cy), symmetric about the
// direction (dx, dy) (unit length), spanning `halfAperture` (cosine and sine given) to
// either side; round caps.
struct Arc {
  float cx, cy, dx, dy, r, w, apertureSin, apertureCos;
  float operator()(float x, float y) const {
    const float lx = x - cx, ly = y - cy;
    const float along = lx * dx + ly * dy, across = std::fabs(-lx * dy + ly * dx);
    if (apertureCos * across > apertureSin * along) return length(across - apertureSin * r, along - apertureCos * r) - w;
    return std::fabs(length(lx, ly) - r) - w;
  }
};
Arc makeArc(float cx, float cy, float directionDegrees, float halfApertureDegrees, float r, float w);

// Coordinates turned about a centre, so a shape can be drawn upright and shown tilted.
struct Turn {
  float cx, cy, c, s;
  Turn(float centreX, float centreY, float degrees);
  // Local coordinates, relative to the centre.
  float u(float x, float y) const { return (x - cx) * c + (y - cy) * s; }
  float v(float x, float y) const { return -(x - cx) * s + (y - cy) * c; }
};

inline float unite(float a, float b) { return std::min(a, b); }
inline float cut(float a, float b) { return std::max(a, -b); }  // a without b
inline float intersect(float a, float b) { return std::max(a, b); }
// A union that blends the two shapes over `k` pixels, for soft organic joins.
inline float smoothUnite(float a, float b, float k) {
  const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
  return b + (a - b) * h - k * h * (1.0f - h);
}

// --- Pictures drawn in units of their side ------------------------------------------

// Shapes of icons and badges are written in units of the picture's shorter side
// (0 … 1 across a square), so the numbers read as proportions.
template <class Shape>
struct Scaled {
  const Shape& shape;
  float s, dx = 0, dy = 0;  // side, and an offset in units
  float operator()(float x, float y) const { return shape(x / s - dx, y / s - dy) * s; }
};
template <class Shape>
Scaled(const Shape&, float) -> Scaled<Shape>;
template <class Shape>
Scaled(const Shape&, float, float, float) -> Scaled<Shape>;

// A coloured shape with depth: a darker lip `drop` units below, then the face in a soft
// top-lit gradient. The box (in units) bounds the shape.
template <class Shape>
void raised(Bitmap& bmp, const Shape& shape, Rgba face, Rgba lip, float drop, float x0 = 0, float y0 = 0, float x1 = 1,
            float y1 = 1) {
  const float s = static_cast<float>(std::min(bmp.width, bmp.height));
  paint(bmp, Scaled{shape, s, 0.0f, drop}, lip, x0 * s, (y0 + drop) * s, x1 * s, (y1 + drop) * s);
  paint(bmp, Scaled{shape, s}, VerticalShade{lighten(face, 0.18f), face, y0 * s, y1 * s}, x0 * s, y0 * s, x1 * s, y1 * s);
}

// --- Silhouettes -------------------------------------------------------------------

// A shape given by its top edge: for every sample column (four a pixel) the height
// where it begins; it covers everything below, to the bottom of the picture. Skylines,
// hills and landscapes are unions of such profiles, painted with horizontal
// supersampling and exact vertical coverage.
class Silhouette {
 public:
  static constexpr int kSamples = 4;
  explicit Silhouette(int width) : tops_(static_cast<size_t>(width) * kSamples, kEmpty), width_(width) {}

  int samples() const { return width_ * kSamples; }
  static float sampleX(int i) { return (static_cast<float>(i) + 0.5f) / kSamples; }
  // Raises the columns in [x0, x1) to `topAt(x)` where that is higher.
  template <class TopAt>
  void add(float x0, float x1, const TopAt& topAt) {
    const int i0 = std::max(0, static_cast<int>(std::ceil(x0 * kSamples - 0.5f)));
    const int i1 = std::min(samples(), static_cast<int>(std::ceil(x1 * kSamples - 0.5f)));
    for (int i = i0; i < i1; ++i) tops_[static_cast<size_t>(i)] = std::min(tops_[static_cast<size_t>(i)], topAt(sampleX(i)));
  }
  void addRect(float x0, float x1, float top) {
    add(x0, x1, [top](float) { return top; });
  }
  // Paints the band between this silhouette's edge and the lower edge of `below` (snow
  // on a ridge, say) in one colour.
  void paintBand(Bitmap& bmp, const Silhouette& below, Rgba colour) const {
    for (int x = 0; x < width_ && x < bmp.width; ++x) {
      const float* t = &tops_[static_cast<size_t>(x) * kSamples];
      const float* b = &below.tops_[static_cast<size_t>(x) * kSamples];
      float lo = t[0], hi = b[0];
      for (int k = 1; k < kSamples; ++k) lo = std::min(lo, t[k]), hi = std::max(hi, b[k]);
      const int y0 = std::max(0, static_cast<int>(std::floor(lo))), y1 = std::min(bmp.height, static_cast<int>(std::ceil(hi)) + 1);
      for (int y = y0; y < y1; ++y) {
        const float bottom = static_cast<float>(y) + 1.0f;
        float coverage = 0;
        for (int k = 0; k < kSamples; ++k) coverage += std::clamp(bottom - t[k], 0.0f, 1.0f) - std::clamp(bottom - b[k], 0.0f, 1.0f);
        if (coverage > 0) blendOver(bmp.at(x, y), colour, coverage / kSamples);
      }
    }
  }
  // Paints the silhouette, the colour of row y given by `rowColour(y)`.
  template <class RowColour>
  void paint(Bitmap& bmp, const RowColour& rowColour) const {
    for (int x = 0; x < width_ && x < bmp.width; ++x) {
      const float* t = &tops_[static_cast<size_t>(x) * kSamples];
      float lo = t[0], hi = t[0];
      for (int k = 1; k < kSamples; ++k) lo = std::min(lo, t[k]), hi = std::max(hi, t[k]);
      if (lo >= static_cast<float>(bmp.height)) continue;
      const int yStart = std::max(0, static_cast<int>(std::floor(lo)));
      for (int y = yStart; y < bmp.height; ++y) {
        const float bottom = static_cast<float>(y) + 1.0f;
        const Rgba colour = rowColour(y);
        if (bottom - 1.0f >= hi && colour.a == 255) {
          bmp.at(x, y) = colour;  // the solid part below the edge
          continue;
        }
        float coverage = 0;
        for (int k = 0; k < kSamples; ++k) coverage += std::clamp(bottom - t[k], 0.0f, 1.0f);
        blendOver(bmp.at(x, y), colour, coverage * (1.0f / kSamples));
      }
    }
  }

 private:
  static constexpr float kEmpty = 1e9f;
  std::vector<float> tops_;
  int width_;
};

// Rows of a vertical gradient, worked out once so a full-screen fill costs a store per
// pixel; an ordered dither keeps slow gradients from banding when stretched.
void fillVerticalStops(Bitmap& bmp, const Rgba* colours, const float* positions, int count);

}  // namespace quill::gfx::art
