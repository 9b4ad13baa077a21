#pragma once
// Source-over blending of straight-alpha ARGB8888 rows onto ARGB8888 (or XRGB8888) rows,
// pixel for pixel what SDL's software blitter gives for SDL_BLENDMODE_BLEND (tested against
// it): a transparent source pixel leaves the target, an opaque one replaces it, any other
// mixes each channel as (s·a >> 8) + (d·(255 − a) >> 8), alpha as if the source's were 255.
// Four pixels at a time with the compiler's vector extensions (a plain loop elsewhere):
// four opaque ones are copied, four transparent ones skipped, others mixed. Used where the
// software renderer copies pictures one to one.
#include <cstdint>

namespace quill::gfx {

void blendRow(const std::uint32_t* source, std::uint32_t* target, int count);
// The same without the wider vectors a processor may have (AVX2 is used where it exists).
void blendRowPortable(const std::uint32_t* source, std::uint32_t* target, int count);

// One pixel, the definition the rows follow.
inline std::uint32_t blendPixel(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t sc = shift == 24 ? 255 : (s >> shift) & 255, dc = (d >> shift) & 255;
    out |= (((sc * a) >> 8) + ((dc * (255 - a)) >> 8)) << shift;
  }
  return out;
}

}  // namespace quill::gfx
