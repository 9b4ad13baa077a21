/*
 * Scales straight-alpha bitmaps, finds their opaque middle and rasterises shapes given as signed
 * distances. Scaling picks a box average or, when an axis grows, bilinear sampling; both weight
 * colour by alpha wherever transparency can occur. The painter evaluates a distance at each pixel
 * centre, turns it into coverage and composites the result through a single blend step. Paint
 * calls build on what is already in the target, so their order decides what lies on top.
 */
#include "engine/graphics/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace quill::gfx {

namespace {
// Floors before converting, because a plain cast would round negative values towards zero.
int clampInt(float v, int lo, int hi) { return std::clamp(static_cast<int>(std::floor(v)), lo, hi); }
}  // namespace


namespace {

// The source span [lo, hi) of output pixel i along one axis, as weights per source pixel.
struct Span {
  int first = 0, last = 0;  // inclusive source pixels
  float firstWeight = 1, lastWeight = 1;
};

// The two end weights are the parts of the end pixels that the span covers; pixels between them
// count fully. With scale 2.5, i = 1 covers 2.5 to 5: first = 2 at weight 0.5, pixel 3 at 1, last
// = 4 at 1, which adds up to 2.5.
Span spanOf(int i, float scale, int sourceSize) {
  const float lo = static_cast<float>(i) * scale, hi = lo + scale;
  Span s;
  s.first = std::clamp(static_cast<int>(std::floor(lo)), 0, sourceSize - 1);
  // ceil(hi) - 1 leaves out a pixel the span only touches: hi = 5 ends at pixel 4. The lower bound
  // s.first keeps at least one pixel in the span when rounding would empty it.
  s.last = std::clamp(static_cast<int>(std::ceil(hi)) - 1, s.first, sourceSize - 1);
  s.firstWeight = s.first == s.last ? hi - lo : static_cast<float>(s.first + 1) - lo;
  s.lastWeight = s.first == s.last ? 0 : hi - static_cast<float>(s.last);
  return s;
}

// Takes x and y in index coordinates, where a whole number is a pixel's centre, and clamps them so
// that borders repeat the edge pixel. Colours are summed multiplied by alpha, so a transparent
// neighbour adds no colour of its own.
Rgba bilinear(const Bitmap& b, float x, float y) {
  x = std::clamp(x, 0.0f, static_cast<float>(b.width - 1));
  y = std::clamp(y, 0.0f, static_cast<float>(b.height - 1));
  const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
  const int x1 = std::min(x0 + 1, b.width - 1), y1 = std::min(y0 + 1, b.height - 1);
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  float acc[4] = {0, 0, 0, 0};
  auto add = [&](const Rgba& p, float w) {
    const float a = static_cast<float>(p.a) * w;
    acc[0] += static_cast<float>(p.r) * a, acc[1] += static_cast<float>(p.g) * a, acc[2] += static_cast<float>(p.b) * a;
    acc[3] += a;
  };
  add(b.at(x0, y0), (1 - fx) * (1 - fy));
  add(b.at(x1, y0), fx * (1 - fy));
  add(b.at(x0, y1), (1 - fx) * fy);
  add(b.at(x1, y1), fx * fy);
  // Nothing visible to average, and dividing by acc[3] would divide by zero; the colour is kept
  // with alpha 0.
  if (acc[3] <= 0) return b.at(x0, y0).withAlpha(0);
  auto c = [&](float v) { return static_cast<std::uint8_t>(std::clamp(v / acc[3] + 0.5f, 0.0f, 255.0f)); };
  // The four weights add up to 1, so acc[3] already is the mean alpha and needs no division.
  return {c(acc[0]), c(acc[1]), c(acc[2]), static_cast<std::uint8_t>(std::clamp(acc[3] + 0.5f, 0.0f, 255.0f))};
}

}  // namespace

namespace {

// Growing on an axis: each output pixel interpolates the four source pixels around its
// centre. Weights per column are worked out once; an opaque source needs no alpha weighting.
void resampleBilinear(const Bitmap& source, int width, int height, Bitmap& out) {
  const float sx = static_cast<float>(source.width) / static_cast<float>(width);
  const float sy = static_cast<float>(source.height) / static_cast<float>(height);
  const bool opaque = std::all_of(source.pixels.begin(), source.pixels.end(), [](const Rgba& p) { return p.a == 255; });
  // These buffers keep their storage from call to call on the same thread; the loop below rewrites
  // the entries this call uses.
  thread_local std::vector<int> x0s, x1s;
  thread_local std::vector<std::uint32_t> ws;
  x0s.resize(static_cast<size_t>(width)), x1s.resize(static_cast<size_t>(width)), ws.resize(static_cast<size_t>(width));
  for (int x = 0; x < width; ++x) {
    // Maps an output centre to a source index. Growing 2 pixels to 4 gives sx = 0.5: x = 1 lands
    // on 0.25, so x0 = 0 with weight 64 of 256, while x = 0 lands on -0.25 and is clamped to 0.
    const float fx = std::clamp((static_cast<float>(x) + 0.5f) * sx - 0.5f, 0.0f, static_cast<float>(source.width - 1));
    x0s[static_cast<size_t>(x)] = static_cast<int>(fx);
    x1s[static_cast<size_t>(x)] = std::min(x0s[static_cast<size_t>(x)] + 1, source.width - 1);
    ws[static_cast<size_t>(x)] = static_cast<std::uint32_t>((fx - static_cast<float>(x0s[static_cast<size_t>(x)])) * 256.0f + 0.5f);
  }
  auto word = [](const Rgba& p) {
    return std::uint32_t{p.r} | std::uint32_t{p.g} << 8 | std::uint32_t{p.b} << 16 | std::uint32_t{p.a} << 24;
  };
  // Two channels at a time in fixed point (8-bit weights).
  auto lerp = [](std::uint32_t p, std::uint32_t q, std::uint32_t w) {
    // Red and blue each have a 16-bit lane. The weights add up to 256, so a lane reaches at most
    // 255 * 256 = 65280 and never carries into its neighbour.
    const std::uint32_t rb = ((p & 0x00FF00FFu) * (256 - w) + (q & 0x00FF00FFu) * w) >> 8 & 0x00FF00FFu;
    // Green and alpha are shifted down for the product; its high bytes then already sit in their
    // final places, so no shift back follows.
    const std::uint32_t ga = (((p >> 8) & 0x00FF00FFu) * (256 - w) + ((q >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
    return rb | ga;
  };
  // The source rows an output row falls between, interpolated across once each: output rows
  // that share them (growing) only mix the two lines.
  thread_local std::vector<std::uint32_t> lines[2];
  // Starts at -1 on each call, since the lines left from an earlier call may belong to another
  // source.
  int lineRow[2] = {-1, -1};
  auto line = [&](int k, int sourceRow) -> const std::vector<std::uint32_t>& {
    if (lineRow[k] != sourceRow) {
      lines[k].resize(static_cast<size_t>(width));
      const Rgba* src = &source.pixels[static_cast<size_t>(sourceRow) * static_cast<size_t>(source.width)];
      for (int x = 0; x < width; ++x) {
        const size_t i = static_cast<size_t>(x);
        lines[k][i] = lerp(word(src[x0s[i]]), word(src[x1s[i]]), ws[i]);
      }
      lineRow[k] = sourceRow;
    }
    return lines[k];
  };
  for (int y = 0; y < height; ++y) {
    const float fy0 = std::clamp((static_cast<float>(y) + 0.5f) * sy - 0.5f, 0.0f, static_cast<float>(source.height - 1));
    const int y0 = static_cast<int>(fy0), y1 = std::min(y0 + 1, source.height - 1);
    const float fy = fy0 - static_cast<float>(y0);
    Rgba* row = &out.pixels[static_cast<size_t>(y) * static_cast<size_t>(width)];
    // The two-line path below does not weight by alpha, so a source with any transparency takes
    // the slower sampler.
    if (!opaque) {
      for (int x = 0; x < width; ++x) row[x] = bilinear(source, (static_cast<float>(x) + 0.5f) * sx - 0.5f, fy0);
      continue;
    }
    // The row cached for y1 becomes y0's when moving down one source row.
    if (lineRow[1] == y0 && lineRow[0] != y0) {
      // Swapping the vectors exchanges their storage without copying pixels, and the row numbers
      // must move with them. Growing 2 rows to 4 thus interpolates each source row across only
      // once.
      std::swap(lines[0], lines[1]);
      std::swap(lineRow[0], lineRow[1]);
    }
    // The two slots are separate vectors, so filling the second leaves the first reference valid.
    // On the last source row y1 equals y0 and both slots hold the same row.
    const std::vector<std::uint32_t>& upper = line(0, y0);
    const std::vector<std::uint32_t>& lower = line(1, y1);
    const std::uint32_t wy = static_cast<std::uint32_t>(fy * 256.0f + 0.5f);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t v = lerp(upper[static_cast<size_t>(x)], lower[static_cast<size_t>(x)], wy);
      row[x] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16), 255};
    }
  }
}

}  // namespace

// A requested size below 1 is raised to 1, so out has at least one pixel. When the size changes,
// out is replaced before source is read; the two must then be different bitmaps.
void resample(const Bitmap& source, int width, int height, Bitmap& out) {
  width = std::max(width, 1), height = std::max(height, 1);
  if (out.width != width || out.height != height) out = Bitmap(width, height);
  if (source.width <= 0 || source.height <= 0) {
    std::fill(out.pixels.begin(), out.pixels.end(), Rgba{0, 0, 0, 0});
    return;
  }
  const float sx = static_cast<float>(source.width) / static_cast<float>(width);
  const float sy = static_cast<float>(source.height) / static_cast<float>(height);
  // One growing axis is enough to send both axes through bilinear sampling. At equal size neither
  // test holds, and each span below is a single whole pixel.
  if (sx < 1.0f || sy < 1.0f) {  // growing on an axis: sample between source pixels
    resampleBilinear(source, width, height, out);
    return;
  }
  for (int y = 0; y < height; ++y) {
    const Span rows = spanOf(y, sy, source.height);
    for (int x = 0; x < width; ++x) {
      const Span cols = spanOf(x, sx, source.width);
      float acc[4] = {0, 0, 0, 0}, area = 0;
      for (int j = rows.first; j <= rows.last; ++j) {
        // The first row is tested before the last: when a span lies within one pixel, firstWeight
        // carries its whole extent and lastWeight is 0.
        const float wy = j == rows.first ? rows.firstWeight : j == rows.last ? rows.lastWeight : 1.0f;
        const Rgba* row = &source.pixels[static_cast<size_t>(j) * static_cast<size_t>(source.width)];
        for (int i = cols.first; i <= cols.last; ++i) {
          const float w = wy * (i == cols.first ? cols.firstWeight : i == cols.last ? cols.lastWeight : 1.0f);
          const Rgba& p = row[i];
          const float a = static_cast<float>(p.a) * w;
          acc[0] += static_cast<float>(p.r) * a, acc[1] += static_cast<float>(p.g) * a, acc[2] += static_cast<float>(p.b) * a;
          acc[3] += a;
          area += w;
        }
      }
      if (acc[3] <= 0) {
        out.at(x, y) = source.at(cols.first, rows.first).withAlpha(0);
        continue;
      }
      auto c = [&](float v) { return static_cast<std::uint8_t>(std::clamp(v / acc[3] + 0.5f, 0.0f, 255.0f)); };
      // Colours are divided by the alpha sum, alpha by the covered area. An opaque red and a fully
      // transparent pixel of equal weight give unchanged red at alpha 128.
      out.at(x, y) = {c(acc[0]), c(acc[1]), c(acc[2]), static_cast<std::uint8_t>(std::clamp(acc[3] / area + 0.5f, 0.0f, 255.0f))};
    }
  }
}

// Starts from the middle row and adds one row at a time, keeping the best rectangle seen on the
// way. If the middle row is 10 wide and the next ones 10 and 4, the areas are 10, 20 and 12, so
// the two-row band is returned.
PixelRect opaqueCore(const Bitmap& b) {
  if (b.width <= 0 || b.height <= 0) return {};
  const int cx = b.width / 2, cy = b.height / 2;
  if (b.at(cx, cy).a != 255) return {};
  // The opaque run through the middle column in each row, then the rows kept: widening the
  // band of rows narrows the columns all of them share; the best area wins.
  std::vector<int> left(static_cast<size_t>(b.height), 0), right(static_cast<size_t>(b.height), 0);
  // Only rows whose middle-column pixel is opaque can join the band, so every run found below
  // contains column cx.
  int top = cy, bottom = cy;
  while (top > 0 && b.at(cx, top - 1).a == 255) --top;
  while (bottom + 1 < b.height && b.at(cx, bottom + 1).a == 255) ++bottom;
  for (int y = top; y <= bottom; ++y) {
    int l = cx, r = cx;
    while (l > 0 && b.at(l - 1, y).a == 255) --l;
    while (r + 1 < b.width && b.at(r + 1, y).a == 255) ++r;
    left[static_cast<size_t>(y)] = l, right[static_cast<size_t>(y)] = r;
  }
  PixelRect best;
  int l = left[static_cast<size_t>(cy)], r = right[static_cast<size_t>(cy)];
  for (int up = cy, down = cy;;) {
    const int area = (r - l + 1) * (down - up + 1);
    if (area > best.width * best.height) best = {l, up, r - l + 1, down - up + 1};
    const bool canUp = up > top, canDown = down < bottom;
    if (!canUp && !canDown) break;
    // Grow towards the side whose next row keeps more width.
    const int widthUp = canUp ? std::min(r, right[static_cast<size_t>(up - 1)]) - std::max(l, left[static_cast<size_t>(up - 1)]) : -1;
    // Both figures are right minus left, one less than the pixel count. Rows in the band share
    // column cx, so a row that can be added scores at least 0 and beats the -1 of an exhausted
    // side. A tie goes up.
    const int widthDown =
        canDown ? std::min(r, right[static_cast<size_t>(down + 1)]) - std::max(l, left[static_cast<size_t>(down + 1)]) : -1;
    const int y = widthUp >= widthDown ? --up : ++down;
    l = std::max(l, left[static_cast<size_t>(y)]), r = std::min(r, right[static_cast<size_t>(y)]);
    if (r < l) break;
  }
  return best;
}

// Source-over compositing with straight alpha. White at coverage 0.5 over opaque black gives outA
// = 1 and channels of 128. The coordinates are not checked here; callers clip them to the target
// first.
void Painter::blend(int x, int y, Rgba colour, float coverage) {
  const float srcA = static_cast<float>(colour.a) / 255.0f * coverage;
  // This also keeps outA above zero for the division below.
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
  // The box is widened because the soft edge reaches half a pixel past the shape, and the upper
  // limits are exclusive. Clipping to the target keeps blend within its pixels.
  const int ix0 = clampInt(x0 - 1, 0, target_.width), ix1 = clampInt(x1 + 2, 0, target_.width);
  const int iy0 = clampInt(y0 - 1, 0, target_.height), iy1 = clampInt(y1 + 2, 0, target_.height);
  for (int y = iy0; y < iy1; ++y) {
    for (int x = ix0; x < ix1; ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      // A centre on the outline gets coverage 0.5; half a pixel inside gives 1 and half a pixel
      // outside gives 0.
      const float coverage = std::clamp(0.5f - distance(px, py), 0.0f, 1.0f);
      if (coverage > 0.0f) blend(x, y, shade(px, py), coverage);
    }
  }
}

void Painter::shadow(const Distance& distance, Rgba colour, float softness, float x0, float y0, float x1,
                     float y1) {
  // At least one pixel, so the division by s is defined and the fade is no sharper than the edge
  // in fill.
  const float s = std::max(softness, 1.0f);
  const int ix0 = clampInt(x0 - s, 0, target_.width), ix1 = clampInt(x1 + s + 1, 0, target_.width);
  const int iy0 = clampInt(y0 - s, 0, target_.height), iy1 = clampInt(y1 + s + 1, 0, target_.height);
  for (int y = iy0; y < iy1; ++y) {
    for (int x = ix0; x < ix1; ++x) {
      // The fade is centred on the outline: with s = 10, d = -5 gives t = 1, d = 0 gives 0.5 and d
      // = 5 gives 0.
      const float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float t = std::clamp(0.5f - d / s, 0.0f, 1.0f);  // 1 inside, fading to 0 at s outside
      if (t > 0.0f) blend(x, y, colour, t * t * (3.0f - 2.0f * t));
    }
  }
}

// Measures to an inner box shrunk by the radius, then subtracts the radius. With half sizes 10 and
// radius 2, the centre gives -8 - 2 = -10, and a point 12 to the right gives 4 - 2 = 2. The radius
// is limited to the half sizes so the inner box never turns inside out.
float roundedBoxDistance(float x, float y, float cx, float cy, float halfW, float halfH, float radius) {
  radius = std::min({radius, halfW, halfH});
  const float qx = std::fabs(x - cx) - (halfW - radius);
  const float qy = std::fabs(y - cy) - (halfH - radius);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float circleDistance(float x, float y, float cx, float cy, float radius) { return std::hypot(x - cx, y - cy) - radius; }

// The size of the result is the distance to the nearest edge, with t limiting the projection to
// the edge's ends; the sign comes from counting edges crossed by a ray to the right. Concave
// outlines such as the star work too.
float polygonDistance(float x, float y, const float* vx, const float* vy, int count) {
  float best = 1e30f;
  bool inside = false;
  for (int i = 0, j = count - 1; i < count; j = i++) {
    const float ex = vx[i] - vx[j], ey = vy[i] - vy[j];
    const float wx = x - vx[j], wy = y - vy[j];
    const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    best = std::min(best, std::hypot(wx - ex * t, wy - ey * t));
    // Comparing with > at both ends counts a vertex on the ray for one side only, and skips level
    // edges, whose divisor would be zero.
    if (((vy[i] > y) != (vy[j] > y)) && (x < (vx[j] - vx[i]) * (y - vy[i]) / (vy[j] - vy[i]) + vx[i])) inside = !inside;
  }
  return inside ? -best : best;
}

float starDistance(float x, float y, float cx, float cy, float outer, float innerFraction) {
  constexpr int kVertices = 10;
  float vx[kVertices], vy[kVertices];
  for (int i = 0; i < kVertices; ++i) {
    // Even vertices are tips and odd ones are notches, 36 degrees apart. Vertex 0 points up
    // because y grows downwards and the cosine is subtracted.
    const float r = (i % 2 == 0) ? outer : outer * innerFraction;
    const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 5.0f;
    vx[i] = cx + r * std::sin(a);
    vy[i] = cy - r * std::cos(a);
  }
  return polygonDistance(x, y, vx, vy, kVertices);
}

}  // namespace quill::gfx
