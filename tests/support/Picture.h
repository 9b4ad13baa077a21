#pragma once
// Pictures the tests look at: screenshots the game wrote, windows grabbed from a display.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace quill::test {

struct Region {
  int x = 0, y = 0, width = 0, height = 0;  // pixels, origin top-left
};

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4, rows top to bottom

  // A PNG (or anything SDL_image reads); none when it cannot be read.
  static std::optional<Picture> load(const std::filesystem::path& file);
  bool save(const std::filesystem::path& file) const;  // as PNG

  Region whole() const { return {0, 0, width, height}; }
  const std::uint8_t* at(int x, int y) const { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }

  // Colours in 4-bit-per-channel buckets: how many are used, and the share of the
  // picture the most common one covers. A drawn screen uses many and none dominates.
  int distinctColours() const;
  // The part of the picture in `region` (clipped to it).
  Picture crop(Region region) const;
  double largestColourShare() const;
};

// The share of `region`'s pixels whose colour differs by more than `tolerance` in some
// channel between two pictures of the same size (1 when the sizes differ).
double differingShare(const Picture& a, const Picture& b, Region region, int tolerance = 24);

}  // namespace quill::test
