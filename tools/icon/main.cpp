// quillmere-icon: paints the game's logo (the built-in "images/logo" picture, or what its
// name gives until artwork exists) as a square PNG for the desktop entry's icon.
// `quillmere-icon 256 quillmere.png`
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/graphics/BuiltinArt.h"

namespace {

using quill::gfx::Bitmap;

// Area-averaged reduction (in premultiplied alpha, so transparent edges do not darken):
// built-in art may be painted larger than asked (backgrounds have a minimum size).
Bitmap shrink(const Bitmap& from, int width, int height) {
  Bitmap to(width, height);
  for (int y = 0; y < height; ++y) {
    const int y0 = y * from.height / height, y1 = std::max(y0 + 1, (y + 1) * from.height / height);
    for (int x = 0; x < width; ++x) {
      const int x0 = x * from.width / width, x1 = std::max(x0 + 1, (x + 1) * from.width / width);
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          const auto& p = from.at(sx, sy);
          const double alpha = p.a / 255.0;
          r += p.r * alpha, g += p.g * alpha, b += p.b * alpha, a += alpha;
        }
      const double n = static_cast<double>((y1 - y0) * (x1 - x0));
      auto channel = [](double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); };
      to.at(x, y) = a > 0 ? quill::gfx::Rgba{channel(r / a), channel(g / a), channel(b / a), channel(a / n * 255.0)}
                          : quill::gfx::Rgba{0, 0, 0, 0};
    }
  }
  return to;
}

}  // namespace

int main(int argc, char** argv) {
  int size = 0;
  const std::string sizeText = argc == 3 ? argv[1] : "";
  const auto [end, ec] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
  if (argc != 3 || ec != std::errc() || end != sizeText.data() + sizeText.size() || size < 16 || size > 1024) {
    std::fprintf(stderr, "usage: quillmere-icon SIZE OUT.png  (SIZE in pixels, 16 to 1024)\n");
    return 2;
  }
  Bitmap logo = quill::gfx::generateArt("images/logo", 1.0f, size);
  if (logo.width != logo.height || logo.width < size) {
    std::fprintf(stderr, "quillmere-icon: the logo came out %dx%d, not a square of at least %d\n", logo.width, logo.height, size);
    return 1;
  }
  if (logo.width > size) logo = shrink(logo, size, size);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<quill::gfx::Rgba*>(logo.pixels.data()), logo.width,
                                                            logo.height, 32, logo.width * 4, SDL_PIXELFORMAT_RGBA32);
  const bool written = surface && IMG_SavePNG(surface, argv[2]) == 0;
  if (!written) std::fprintf(stderr, "quillmere-icon: cannot write %s: %s\n", argv[2], SDL_GetError());
  SDL_FreeSurface(surface);
  return written ? 0 : 1;
}
