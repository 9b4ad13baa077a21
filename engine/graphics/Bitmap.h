#pragma once
// A CPU-side RGBA picture (straight alpha, rows top to bottom) and a small
// antialiased shape painter for built-in art.
//
// Hand-written rather than a 2-D vector library: built-in art needs a handful of
// signed-distance shapes, and the painter must move to Android unchanged.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/graphics/Color.h"

namespace quill::gfx {

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;  // width * height, row-major

  Bitmap() = default;
  Bitmap(int w, int h, Rgba fill = {0, 0, 0, 0}) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}

  Rgba& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  const Rgba& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The picture at width × height, for drawing one to one: each output pixel averages the
// source area it covers (a box filter when shrinking, bilinear when growing), alpha-weighted
// so transparent surroundings do not darken edges. `out` is reused (no allocation when it
// already has the size).
void resample(const Bitmap& source, int width, int height, Bitmap& out);

// The largest centred rectangle of fully opaque pixels (a panel's inside, without its rounded
// corners and soft edges): what a renderer may copy without blending, and what hides what lies
// beneath it. Empty (zero size) when the middle is not opaque.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
};
PixelRect opaqueCore(const Bitmap& bitmap);

// Paints shapes given as signed distance functions (negative inside, in pixels)
// with one sample per pixel and a one-pixel antialiased edge.
class Painter {
 public:
  explicit Painter(Bitmap& target) : target_(target) {}

  using Distance = std::function<float(float x, float y)>;
  using Shade = std::function<Rgba(float x, float y)>;

  // Composites `shade` over the target wherever `distance` is inside. The bounding
  // box limits the work; pass the whole bitmap when unsure.
  void fill(const Distance& distance, const Shade& shade, float x0, float y0, float x1, float y1);
  void fill(const Distance& distance, Rgba colour, float x0, float y0, float x1, float y1) {
    fill(distance, [colour](float, float) { return colour; }, x0, y0, x1, y1);
  }
  // A soft blurred copy of a shape (shadows): coverage fades over `softness` pixels.
  void shadow(const Distance& distance, Rgba colour, float softness, float x0, float y0, float x1, float y1);

 private:
  void blend(int x, int y, Rgba colour, float coverage);
  Bitmap& target_;
};

// Signed distance shapes, in pixels.
float roundedBoxDistance(float x, float y, float cx, float cy, float halfW, float halfH, float radius);
float circleDistance(float x, float y, float cx, float cy, float radius);
// A closed polygon given by its vertices (xs[i], ys[i]).
float polygonDistance(float x, float y, const float* xs, const float* ys, int count);
// A five-pointed star pointing up; inner radius as a fraction of the outer.
float starDistance(float x, float y, float cx, float cy, float outer, float innerFraction);

}  // namespace quill::gfx
