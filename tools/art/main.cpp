// quillmere-art: paints the pictures of the calendar and the reward panels with the
// built-in painter and palette, and writes them as PNG files under DIR/images/
// (`quillmere-art assets`). The files are committed; a picture file at an asset path wins
// over the generated art of its name, so these shapes replace the generic look that names
// under "images/" would otherwise get.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/graphics/Bitmap.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/Palette.h"

namespace {

using namespace quill::gfx;
namespace palette = quill::gfx::palette;

constexpr float kPi = 3.14159265f;

Rgba lighten(Rgba c, float t) { return mix(c, Rgba{255, 255, 255, c.a}, t); }
Rgba darken(Rgba c, float t) { return mix(c, Rgba{0, 0, 0, c.a}, t); }

Painter::Shade vertical(Rgba top, Rgba bottom, float y0, float y1) {
  return [=](float, float y) { return mix(top, bottom, (y - y0) / std::max(y1 - y0, 1.0f)); };
}

// A rounded square standing on a darker lip, as the board's tiles do.
void raisedSquare(Bitmap& bmp, Rgba faceTop, Rgba faceBottom, Rgba lip, Rgba edge) {
  Painter p(bmp);
  const float s = static_cast<float>(bmp.width), m = s * 0.04f, r = s * 0.24f, lipDepth = s * 0.06f;
  const float half = s / 2 - m, faceHalfH = (s - lipDepth) / 2 - m, faceCy = m + faceHalfH;
  p.shadow([=](float x, float y) { return roundedBoxDistance(x, y, s / 2, faceCy + lipDepth * 1.4f, half, faceHalfH, r); },
           palette::shadow.withAlpha(50), m, 0, 0, s, s);
  p.fill([=](float x, float y) { return roundedBoxDistance(x, y, s / 2, faceCy + lipDepth, half, faceHalfH, r); }, lip, 0, 0, s,
         s);
  p.fill([=](float x, float y) { return roundedBoxDistance(x, y, s / 2, faceCy, half, faceHalfH, r); }, edge, 0, 0, s, s);
  p.fill([=](float x, float y) { return roundedBoxDistance(x, y, s / 2, faceCy, half - s * 0.02f, faceHalfH - s * 0.02f, r * 0.9f); },
         vertical(faceTop, faceBottom, m, m + 2 * faceHalfH), 0, 0, s, s);
}

// A rounded five-pointed star with an outline.
void star(Bitmap& bmp, Rgba top, Rgba bottom, Rgba outline, float outlineWidth) {
  Painter p(bmp);
  const float s = static_cast<float>(bmp.width), r = s * 0.46f, cx = s / 2, cy = s / 2 + r * 0.07f, round = r * 0.08f;
  p.fill([=](float x, float y) { return starDistance(x, y, cx, cy + r * 0.04f, r - round, 0.5f) - round; }, darken(outline, 0.1f), 0,
         0, s, s);
  p.fill([=](float x, float y) { return starDistance(x, y, cx, cy, r - round, 0.5f) - round; }, outline, 0, 0, s, s);
  p.fill([=](float x, float y) { return starDistance(x, y, cx, cy, r - round - outlineWidth * s, 0.5f) - round * 0.7f; },
         vertical(top, bottom, cy - r, cy + r * 0.6f), 0, 0, s, s);
}

// Rays and a soft core, fading out: the glow behind a revealed prize.
void glow(Bitmap& bmp) {
  const float s = static_cast<float>(bmp.width), c = s / 2;
  for (int y = 0; y < bmp.height; ++y) {
    for (int x = 0; x < bmp.width; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - c, dy = static_cast<float>(y) + 0.5f - c;
      const float d = std::sqrt(dx * dx + dy * dy) / c;
      if (d >= 1) continue;
      const float angle = std::atan2(dy, dx);
      // Twelve soft-edged wedges.
      const float wave = 0.5f + 0.5f * std::cos(angle * 12);
      const float ray = std::clamp((wave - 0.35f) / 0.3f, 0.0f, 1.0f);
      const float fade = std::pow(1 - d, 1.3f);
      const float core = std::exp(-d * d * 7);
      const float a = std::clamp(ray * fade * 0.55f + core * 0.85f, 0.0f, 1.0f);
      Rgba colour = mix(palette::goldLight, Rgba{255, 255, 255, 255}, core);
      bmp.at(x, y) = colour.withAlpha(static_cast<std::uint8_t>(a * 255));
    }
  }
}

// A white X (the close button's icon, on a coloured disc).
void closeMark(Bitmap& bmp) {
  Painter p(bmp);
  const float s = static_cast<float>(bmp.width), c = s / 2, arm = s * 0.34f, w = s * 0.085f;
  for (float turn : {0.25f * kPi, -0.25f * kPi}) {
    const float cs = std::cos(turn), sn = std::sin(turn);
    p.fill([=](float x, float y) {
             const float u = (x - c) * cs + (y - c) * sn, v = -(x - c) * sn + (y - c) * cs;
             return roundedBoxDistance(u, v, 0, 0, arm, w, w);
           },
           palette::surface, 0, 0, s, s);
  }
}

// A video camera: a rounded body, a lens flap and a play mark.
void videoMark(Bitmap& bmp, Rgba body, Rgba mark) {
  Painter p(bmp);
  const float s = static_cast<float>(bmp.width), cy = s * 0.5f;
  p.fill([=](float x, float y) { return roundedBoxDistance(x, y, s * 0.42f, cy, s * 0.3f, s * 0.23f, s * 0.08f); }, body, 0, 0, s, s);
  const float fx[] = {s * 0.7f, s * 0.93f, s * 0.93f, s * 0.7f}, fy[] = {cy - s * 0.07f, cy - s * 0.18f, cy + s * 0.18f, cy + s * 0.07f};
  p.fill([=](float x, float y) { return polygonDistance(x, y, fx, fy, 4) - s * 0.02f; }, body, 0, 0, s, s);
  const float tx[] = {s * 0.34f, s * 0.54f, s * 0.34f}, ty[] = {cy - s * 0.12f, cy, cy + s * 0.12f};
  p.fill([=](float x, float y) { return polygonDistance(x, y, tx, ty, 3) - s * 0.015f; }, mark, 0, 0, s, s);
}

// The share mark: three dots joined by two lines.
void shareMark(Bitmap& bmp) {
  Painter p(bmp);
  const float s = static_cast<float>(bmp.width), r = s * 0.12f, w = s * 0.045f;
  const float ax = s * 0.7f, ay = s * 0.26f, bx = s * 0.3f, by = s * 0.5f, cx = s * 0.7f, cy = s * 0.74f;
  auto line = [&](float x0, float y0, float x1, float y1) {
    const float mx = (x0 + x1) / 2, my = (y0 + y1) / 2, len = std::hypot(x1 - x0, y1 - y0) / 2;
    const float cs = (x1 - x0) / (2 * len), sn = (y1 - y0) / (2 * len);
    p.fill([=](float x, float y) {
             const float u = (x - mx) * cs + (y - my) * sn, v = -(x - mx) * sn + (y - my) * cs;
             return roundedBoxDistance(u, v, 0, 0, len, w, w);
           },
           palette::surface, 0, 0, s, s);
  };
  line(ax, ay, bx, by);
  line(bx, by, cx, cy);
  for (auto [x0, y0] : {std::pair{ax, ay}, std::pair{bx, by}, std::pair{cx, cy}})
    p.fill([=](float x, float y) { return circleDistance(x, y, x0, y0, r); }, palette::surface, 0, 0, s, s);
}

// A desk calendar page: a coral band with two rings, a grid of days (one starred) or a
// blank page for a number.
void calendarPage(Bitmap& bmp, bool grid) {
  Painter p(bmp);
  const float s = static_cast<float>(bmp.width), m = s * 0.08f, r = s * 0.1f;
  const float top = m + s * 0.04f, bottom = s - m, band = top + s * 0.2f;
  p.shadow([=](float x, float y) { return roundedBoxDistance(x, y, s / 2, (top + bottom) / 2 + s * 0.02f, s / 2 - m, (bottom - top) / 2, r); },
           palette::shadow, s * 0.03f, 0, 0, s, s);
  p.fill([=](float x, float y) { return roundedBoxDistance(x, y, s / 2, (top + bottom) / 2, s / 2 - m, (bottom - top) / 2, r); },
         vertical(palette::surface, palette::surfaceShade, top, bottom), 0, 0, s, s);
  p.fill([=](float x, float y) {
           return std::max(roundedBoxDistance(x, y, s / 2, (top + bottom) / 2, s / 2 - m, (bottom - top) / 2, r), y - band);
         },
         vertical(lighten(palette::coral, 0.1f), palette::coral, top, band), 0, 0, s, s);
  for (float rx : {s * 0.33f, s * 0.67f}) {
    p.fill([=](float x, float y) { return roundedBoxDistance(x, y, rx, top, s * 0.035f, s * 0.08f, s * 0.035f); },
           palette::textDark, 0, 0, s, s);
  }
  if (!grid) return;
  const float gx0 = s * 0.25f, gy0 = band + s * 0.13f, step = s * 0.165f, cell = s * 0.055f;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) {
      const float x0 = gx0 + static_cast<float>(col) * step, y0 = gy0 + static_cast<float>(row) * step;
      if (row == 1 && col == 2) {
        p.fill([=](float x, float y) { return starDistance(x, y, x0, y0 + s * 0.01f, s * 0.085f, 0.5f) - s * 0.008f; },
               palette::gold, 0, 0, s, s);
        continue;
      }
      p.fill([=](float x, float y) { return roundedBoxDistance(x, y, x0, y0, cell, cell, cell * 0.4f); },
             palette::surfaceEdge, 0, 0, s, s);
    }
}

// The arrow hint's prize: a pointer arrow over a tile.
void arrowPrize(Bitmap& bmp) {
  Painter p(bmp);
  const float s = static_cast<float>(bmp.width);
  const float tc = s * 0.4f, th = s * 0.26f;
  p.fill([=](float x, float y) { return roundedBoxDistance(x, y, tc, tc + s * 0.03f, th, th, s * 0.07f); }, palette::surfaceEdge, 0, 0,
         s, s);
  p.fill([=](float x, float y) { return roundedBoxDistance(x, y, tc, tc, th, th, s * 0.07f); },
         vertical(palette::surface, palette::surfaceShade, tc - th, tc + th), 0, 0, s, s);
  // The arrow points up-left at the tile, from the lower right.
  const float ax = s * 0.5f, ay = s * 0.5f;
  const float xs[] = {ax, ax + s * 0.36f, ax + s * 0.21f, ax + s * 0.38f, ax + s * 0.3f, ax + s * 0.13f, ax + s * 0.06f};
  const float ys[] = {ay, ay + s * 0.12f, ay + s * 0.19f, ay + s * 0.36f, ay + s * 0.44f, ay + s * 0.27f, ay + s * 0.36f};
  p.fill([=](float x, float y) { return polygonDistance(x, y, xs, ys, 7) - s * 0.03f; }, darken(palette::blue, 0.3f), 0, 0, s, s);
  p.fill([=](float x, float y) { return polygonDistance(x, y, xs, ys, 7) - s * 0.012f; }, palette::blue, 0, 0, s, s);
}

bool savePng(const Bitmap& bmp, const std::filesystem::path& file) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(bmp.pixels.size() * 4);
  for (const Rgba& c : bmp.pixels) bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), bmp.width, bmp.height, 32, bmp.width * 4,
                                                            SDL_PIXELFORMAT_ABGR8888);
  if (!surface) return false;
  const bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

struct Picture {
  const char* name;
  int side;
  std::function<void(Bitmap&)> paint;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quillmere-art ASSETS_DIR\n");
    return 2;
  }
  const Rgba lavender = Rgba::hex(0xF3F0FF), lavenderShade = Rgba::hex(0xE4DEFA), lavenderEdge = Rgba::hex(0xD2CAF2);
  const Rgba emptyStar = Rgba::hex(0xE7EAF2), emptyStarShade = Rgba::hex(0xD5DAE6), emptyOutline = Rgba::hex(0xBAC2D6);
  const std::vector<Picture> pictures = {
      {"daily_number_back", 192, [&](Bitmap& b) { raisedSquare(b, lavender, lavenderShade, lavenderEdge, lavenderEdge); }},
      {"daily_number_back_active", 192,
       [&](Bitmap& b) { raisedSquare(b, palette::goldLight, palette::gold, palette::goldDark, lighten(palette::goldDark, 0.2f)); }},
      {"daily_star_full", 128, [&](Bitmap& b) { star(b, palette::goldLight, palette::gold, palette::goldDark, 0.05f); }},
      {"daily_star_bos", 128, [&](Bitmap& b) { star(b, emptyStar, emptyStarShade, emptyOutline, 0.05f); }},
      {"rate_star_full", 256, [&](Bitmap& b) { star(b, palette::goldLight, palette::gold, palette::goldDark, 0.04f); }},
      {"rate_star_empty", 256, [&](Bitmap& b) { star(b, emptyStar, emptyStarShade, emptyOutline, 0.04f); }},
      {"glow", 512, glow},
      {"close_x", 128, closeMark},
      {"video_play", 128, [](Bitmap& b) { videoMark(b, palette::violet, palette::surface); }},
      {"video_play_white", 128, [](Bitmap& b) { videoMark(b, palette::surface, palette::violet); }},
      {"share_mark", 128, shareMark},
      {"daily_calendar", 256, [](Bitmap& b) { calendarPage(b, true); }},
      {"daily_calendar_blank", 192, [](Bitmap& b) { calendarPage(b, false); }},
      {"gift_arrow", 256, arrowPrize},
  };
  const std::filesystem::path dir = std::filesystem::path(argv[1]) / "images";
  std::filesystem::create_directories(dir);
  for (const Picture& picture : pictures) {
    Bitmap bmp(picture.side, picture.side);
    picture.paint(bmp);
    const auto file = dir / (std::string(picture.name) + ".png");
    if (!savePng(bmp, file)) {
      std::fprintf(stderr, "quillmere-art: cannot write %s: %s\n", file.string().c_str(), SDL_GetError());
      return 1;
    }
    std::printf("%s\n", file.string().c_str());
  }
  return 0;
}
