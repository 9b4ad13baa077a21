#include "tests/support/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>

namespace quill::test {

namespace {

std::vector<int> colourBuckets(const Picture& p) {
  std::vector<int> buckets(4096, 0);
  for (std::size_t i = 0; i + 3 < p.rgba.size(); i += 4)
    ++buckets[static_cast<std::size_t>((p.rgba[i] >> 4) << 8 | (p.rgba[i + 1] >> 4) << 4 | (p.rgba[i + 2] >> 4))];
  return buckets;
}

}  // namespace

std::optional<Picture> Picture::load(const std::filesystem::path& file) {
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) return std::nullopt;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return std::nullopt;
  Picture picture;
  picture.width = rgba->w;
  picture.height = rgba->h;
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    picture.rgba.insert(picture.rgba.end(), row, row + rgba->w * 4);
  }
  SDL_FreeSurface(rgba);
  return picture;
}

bool Picture::save(const std::filesystem::path& file) const {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height, 32, width * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
  const bool ok = surface && IMG_SavePNG(surface, file.string().c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

int Picture::distinctColours() const {
  const auto buckets = colourBuckets(*this);
  return static_cast<int>(std::count_if(buckets.begin(), buckets.end(), [](int n) { return n > 0; }));
}

Picture Picture::crop(Region r) const {
  Picture out;
  const int x0 = std::clamp(r.x, 0, width), y0 = std::clamp(r.y, 0, height);
  const int x1 = std::clamp(r.x + r.width, x0, width), y1 = std::clamp(r.y + r.height, y0, height);
  out.width = x1 - x0;
  out.height = y1 - y0;
  for (int y = y0; y < y1; ++y) out.rgba.insert(out.rgba.end(), at(x0, y), at(x0, y) + static_cast<std::size_t>(out.width) * 4);
  return out;
}

double Picture::largestColourShare() const {
  if (width <= 0 || height <= 0) return 1;
  const auto buckets = colourBuckets(*this);
  return static_cast<double>(*std::max_element(buckets.begin(), buckets.end())) / (static_cast<double>(width) * height);
}

double differingShare(const Picture& a, const Picture& b, Region r, int tolerance) {
  if (a.width != b.width || a.height != b.height) return 1;
  const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  const int x1 = std::min(r.x + r.width, a.width), y1 = std::min(r.y + r.height, a.height);
  if (x1 <= x0 || y1 <= y0) return 0;
  long differing = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const std::uint8_t *p = a.at(x, y), *q = b.at(x, y);
      for (int c = 0; c < 3; ++c)
        if (std::abs(p[c] - q[c]) > tolerance) {
          ++differing;
          break;
        }
    }
  return static_cast<double>(differing) / (static_cast<double>(x1 - x0) * (y1 - y0));
}

}  // namespace quill::test
