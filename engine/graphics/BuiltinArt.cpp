#include "engine/graphics/BuiltinArt.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/graphics/Palette.h"

namespace quill::gfx {

namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool has(const std::string& s, std::string_view word) { return s.find(word) != std::string::npos; }
bool startsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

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

 private:
  std::uint32_t state_;
};

// "months/07" gives 7; 0 when the name carries no month number.
int monthOf(const std::string& name) {
  const auto slash = name.rfind('/');
  const std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
  if (last.empty() || last.size() > 2 || !std::all_of(last.begin(), last.end(), ::isdigit)) return 0;
  const int m = std::stoi(last);
  return (m >= 1 && m <= 12) ? m : 0;
}

struct Box {
  float w, h;
  float cx() const { return w / 2; }
  float cy() const { return h / 2; }
  float minSide() const { return std::min(w, h); }
};

Painter::Shade verticalGradient(Rgba top, Rgba bottom, float y0, float y1) {
  return [=](float, float y) { return mix(top, bottom, (y - y0) / std::max(y1 - y0, 1.0f)); };
}

Rgba lighten(Rgba c, float t) { return mix(c, Rgba{255, 255, 255, c.a}, t); }
Rgba darken(Rgba c, float t) { return mix(c, Rgba{0, 0, 0, c.a}, t); }

// A raised rounded shape: a darker lip below the face, the face in a soft gradient.
void raisedRoundedBox(Painter& p, const Box& b, float radius, Rgba face, Rgba lip, float lipDepth) {
  const float margin = b.minSide() * 0.03f;
  const float halfW = b.w / 2 - margin, faceHalfH = (b.h - lipDepth) / 2 - margin;
  const float faceCy = margin + faceHalfH;
  auto lipShape = [=](float x, float y) { return roundedBoxDistance(x, y, b.cx(), faceCy + lipDepth, halfW, faceHalfH, radius); };
  auto faceShape = [=](float x, float y) { return roundedBoxDistance(x, y, b.cx(), faceCy, halfW, faceHalfH, radius); };
  p.fill(lipShape, lip, 0, 0, b.w, b.h);
  p.fill(faceShape, verticalGradient(lighten(face, 0.12f), face, margin, margin + 2 * faceHalfH), 0, 0, b.w, b.h);
}

void paintBackground(Bitmap& bmp, const std::string& name) {
  Painter p(bmp);
  const Box b{static_cast<float>(bmp.width), static_cast<float>(bmp.height)};
  const Gradient g = backgroundGradient(name);
  p.fill([](float, float) { return -1.0f; }, verticalGradient(g.top, g.bottom, 0, b.h), 0, 0, b.w, b.h);
  NameRandom rnd(nameHash(name) ^ 0x9E3779B9u);
  // Soft light circles (bokeh), placed by the name.
  for (int i = 0; i < 7; ++i) {
    const float r = b.minSide() * rnd.range(0.08f, 0.28f);
    const float cx = rnd.range(0, b.w), cy = rnd.range(0, b.h * 0.75f);
    const auto alpha = static_cast<std::uint8_t>(rnd.range(14, 34));
    p.shadow([=](float x, float y) { return circleDistance(x, y, cx, cy, r); }, Rgba{255, 255, 255, alpha}, r * 0.6f,
             cx - r, cy - r, cx + r, cy + r);
  }
  if (startsWith(name, "city/")) {
    // A skyline silhouette along the bottom, its buildings drawn from the name.
    const Rgba near = darken(g.bottom, 0.45f).withAlpha(200), far = darken(g.bottom, 0.2f).withAlpha(140);
    for (int layer = 0; layer < 2; ++layer) {
      const Rgba colour = layer == 0 ? far : near;
      const float base = b.h, maxH = b.h * (layer == 0 ? 0.30f : 0.20f);
      float x = -rnd.range(0, b.w * 0.05f);
      while (x < b.w) {
        const float w = b.w * rnd.range(0.06f, 0.14f), h = maxH * rnd.range(0.35f, 1.0f);
        const float cx = x + w / 2, cy = base - h / 2, radius = w * rnd.range(0.0f, 0.25f);
        p.fill([=](float px, float py) { return roundedBoxDistance(px, py, cx, cy + radius, w / 2, h / 2 + radius, radius); },
               colour, x, base - h, x + w, base);
        x += w * rnd.range(0.85f, 1.1f);
      }
    }
  }
}

void paintCoin(Bitmap& bmp) {
  Painter p(bmp);
  const Box b{static_cast<float>(bmp.width), static_cast<float>(bmp.height)};
  const float r = b.minSide() * 0.46f, cx = b.cx(), cy = b.cy();
  p.fill([=](float x, float y) { return circleDistance(x, y, cx, cy + r * 0.06f, r * 0.97f); }, palette::goldDark, 0, 0, b.w, b.h);
  p.fill([=](float x, float y) { return circleDistance(x, y, cx, cy, r * 0.97f); },
         verticalGradient(palette::goldLight, palette::gold, cy - r, cy + r), 0, 0, b.w, b.h);
  p.fill([=](float x, float y) { return std::fabs(circleDistance(x, y, cx, cy, r * 0.72f)) - r * 0.045f; },
         palette::goldDark.withAlpha(150), 0, 0, b.w, b.h);
  p.fill([=](float x, float y) { return starDistance(x, y, cx, cy + r * 0.03f, r * 0.42f, 0.48f) - r * 0.02f; },
         palette::goldDark.withAlpha(200), 0, 0, b.w, b.h);
  // Highlight on the upper left.
  p.fill([=](float x, float y) {
           return std::max(circleDistance(x, y, cx, cy, r * 0.86f), -circleDistance(x, y, cx + r * 0.12f, cy + r * 0.12f, r * 0.86f));
         },
         Rgba{255, 255, 255, 120}, 0, 0, b.w, b.h);
}

void paintStar(Bitmap& bmp) {
  Painter p(bmp);
  const Box b{static_cast<float>(bmp.width), static_cast<float>(bmp.height)};
  const float r = b.minSide() * 0.47f, cx = b.cx(), cy = b.cy() + r * 0.06f, round = r * 0.06f;
  p.fill([=](float x, float y) { return starDistance(x, y, cx, cy + r * 0.05f, r - round, 0.5f) - round; }, palette::goldDark, 0, 0, b.w, b.h);
  p.fill([=](float x, float y) { return starDistance(x, y, cx, cy, r - round, 0.5f) - round; },
         verticalGradient(palette::goldLight, palette::gold, cy - r, cy + r * 0.6f), 0, 0, b.w, b.h);
}

void paintGift(Bitmap& bmp, Rgba body) {
  Painter p(bmp);
  const Box b{static_cast<float>(bmp.width), static_cast<float>(bmp.height)};
  const float s = b.minSide(), cx = b.cx(), top = b.cy() - s * 0.2f;
  const float boxHalfW = s * 0.36f, boxHalfH = s * 0.24f, boxCy = top + s * 0.08f + boxHalfH;
  const float radius = s * 0.06f;
  // Bow: two loops and a knot.
  for (float side : {-1.0f, 1.0f}) {
    const float lx = cx + side * s * 0.13f, ly = top - s * 0.08f;
    p.fill([=](float x, float y) { return std::fabs(circleDistance(x, y, lx, ly, s * 0.1f)) - s * 0.035f; }, palette::gold, 0, 0, b.w, b.h);
  }
  p.fill([=](float x, float y) { return roundedBoxDistance(x, y, cx, boxCy + s * 0.02f, boxHalfW, boxHalfH, radius); }, darken(body, 0.3f), 0, 0, b.w, b.h);
  p.fill([=](float x, float y) { return roundedBoxDistance(x, y, cx, boxCy, boxHalfW, boxHalfH, radius); },
         verticalGradient(lighten(body, 0.1f), body, boxCy - boxHalfH, boxCy + boxHalfH), 0, 0, b.w, b.h);
  const float lidHalfH = s * 0.07f, lidCy = top + lidHalfH;
  p.fill([=](float x, float y) { return roundedBoxDistance(x, y, cx, lidCy + s * 0.015f, boxHalfW + s * 0.05f, lidHalfH, radius); }, darken(body, 0.35f), 0, 0, b.w, b.h);
  p.fill([=](float x, float y) { return roundedBoxDistance(x, y, cx, lidCy, boxHalfW + s * 0.05f, lidHalfH, radius); }, lighten(body, 0.18f), 0, 0, b.w, b.h);
  p.fill([=](float x, float y) { return roundedBoxDistance(x, y, cx, (top + boxCy + boxHalfH) / 2, s * 0.055f, (boxCy + boxHalfH - top) / 2, s * 0.01f); },
         palette::gold, 0, 0, b.w, b.h);
  p.fill([=](float x, float y) { return circleDistance(x, y, cx, top - s * 0.02f, s * 0.055f); }, palette::goldDark, 0, 0, b.w, b.h);
}

void paintWheel(Bitmap& bmp) {
  Painter p(bmp);
  const Box b{static_cast<float>(bmp.width), static_cast<float>(bmp.height)};
  const float r = b.minSide() * 0.48f, cx = b.cx(), cy = b.cy();
  p.shadow([=](float x, float y) { return circleDistance(x, y, cx, cy + r * 0.03f, r * 0.97f); }, palette::shadow, r * 0.05f, 0, 0, b.w, b.h);
  p.fill([=](float x, float y) { return circleDistance(x, y, cx, cy, r * 0.97f); }, Rgba{255, 255, 255, 235}, 0, 0, b.w, b.h);
  p.fill([=](float x, float y) { return std::fabs(circleDistance(x, y, cx, cy, r * 0.93f)) - r * 0.006f; }, palette::surfaceEdge.withAlpha(160), 0, 0, b.w, b.h);
}

void paintDisc(Bitmap& bmp) {
  Painter p(bmp);
  const Box b{static_cast<float>(bmp.width), static_cast<float>(bmp.height)};
  p.fill([=](float x, float y) { return circleDistance(x, y, b.cx(), b.cy(), b.minSide() * 0.48f); }, palette::surface, 0, 0, b.w, b.h);
}

// Gives fully transparent pixels the colour of a visible neighbour, so linear
// filtering at shape edges blends towards the shape's colour instead of black.
void bleedEdges(Bitmap& bmp) {
  const Bitmap source = bmp;
  for (int y = 0; y < bmp.height; ++y) {
    for (int x = 0; x < bmp.width; ++x) {
      if (source.at(x, y).a != 0) continue;
      static constexpr int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
      for (int k = 0; k < 4; ++k) {
        const int nx = x + dx[k], ny = y + dy[k];
        if (nx < 0 || ny < 0 || nx >= bmp.width || ny >= bmp.height || source.at(nx, ny).a == 0) continue;
        bmp.at(x, y) = source.at(nx, ny).withAlpha(0);
        break;
      }
    }
  }
}

// Two arrows, right along the top and left along the bottom.
void paintShuffle(Bitmap& bmp, Rgba colour) {
  Painter p(bmp);
  const float s = static_cast<float>(std::min(bmp.width, bmp.height));
  const float shaft = s * 0.055f, head = s * 0.16f;
  for (int k = 0; k < 2; ++k) {
    const float y = s * (k == 0 ? 0.36f : 0.64f), dir = k == 0 ? 1.0f : -1.0f;
    const float x0 = s * 0.5f - dir * s * 0.3f, tip = s * 0.5f + dir * s * 0.32f, base = tip - dir * head;
    p.fill([=](float x, float py) { return roundedBoxDistance(x, py, (x0 + base) / 2, y, std::fabs(base - x0) / 2 + shaft, shaft, shaft); },
           colour, 0, 0, s, s);
    const float xs[] = {tip, base, base}, ys[] = {y, y - head * 0.75f, y + head * 0.75f};
    p.fill([=](float x, float py) { return polygonDistance(x, py, xs, ys, 3) - s * 0.012f; }, colour, 0, 0, s, s);
  }
}

void paintSearch(Bitmap& bmp, Rgba colour) {
  Painter p(bmp);
  const float s = static_cast<float>(std::min(bmp.width, bmp.height));
  const float cx = s * 0.43f, cy = s * 0.43f, r = s * 0.22f, w = s * 0.06f;
  p.fill([=](float x, float y) { return std::fabs(circleDistance(x, y, cx, cy, r)) - w; }, colour, 0, 0, s, s);
  // The handle: a rounded bar at 45°, in the glass's own frame.
  const float hx = cx + (r + s * 0.13f) * 0.7071f, hy = cy + (r + s * 0.13f) * 0.7071f;
  p.fill([=](float x, float y) {
           const float u = ((x - hx) + (y - hy)) * 0.7071f, v = ((x - hx) - (y - hy)) * 0.7071f;
           return roundedBoxDistance(u, v, 0, 0, s * 0.13f, w * 1.3f, w * 1.3f);
         },
         colour, 0, 0, s, s);
}

}  // namespace

std::uint32_t nameHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  // murmur3 finaliser
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  return h;
}

ArtKind classifyPicture(std::string_view rawName) {
  const std::string name = lower(rawName);
  if (startsWith(name, "city/") || startsWith(name, "months/") || startsWith(name, "images/") || startsWith(name, "home") ||
      has(name, "background") || has(name, "bg"))
    return ArtKind::Background;
  if (has(name, "coin")) return ArtKind::Coin;
  if (has(name, "star")) return ArtKind::Star;
  if (has(name, "gift")) return ArtKind::Gift;
  if (has(name, "wheel")) return ArtKind::Wheel;
  if (has(name, "shuffle")) return ArtKind::Shuffle;
  if (has(name, "search") || has(name, "magnif")) return ArtKind::Search;
  if (has(name, "circle") || has(name, "disc") || has(name, "dot") || has(name, "indicator")) return ArtKind::Disc;
  if (has(name, "button") || has(name, "btn")) return ArtKind::Button;
  if (has(name, "tile") || has(name, "letter")) return ArtKind::Tile;
  if (has(name, "panel") || has(name, "popup") || has(name, "frame")) return ArtKind::Panel;
  if (has(name, "bar") || has(name, "progress")) return ArtKind::Bar;
  if (name == "white" || has(name, "solid")) return ArtKind::White;
  return ArtKind::Generic;
}

Gradient backgroundGradient(std::string_view rawName) {
  const std::string name = lower(rawName);
  if (startsWith(name, "home") || (!startsWith(name, "city/") && !startsWith(name, "months/") && !startsWith(name, "images/")))
    return {palette::backgroundTop, palette::backgroundBottom};
  if (const int month = startsWith(name, "months/") ? monthOf(name) : 0; month > 0) {
    const float hue = 200.0f + static_cast<float>(month - 1) * 30.0f;  // twelve evenly spaced hues through the year
    return {fromHsv(hue, 0.42f, 0.93f), fromHsv(hue + 28.0f, 0.62f, 0.40f)};
  }
  // Thumbnails share their city's colours.
  std::string key = name;
  if (startsWith(key, "city/thumb/")) key = "city/" + key.substr(11);
  const std::uint32_t h = nameHash(key);
  // Independent bits choose the hue, which way the gradient turns and how rich it is,
  // so names whose hues land close still differ in the other two.
  const float hue = static_cast<float>(h % 24u) * 15.0f;
  const float turn = (h >> 8) & 1u ? 40.0f : -40.0f;
  const float saturation = 0.32f + 0.08f * static_cast<float>((h >> 9) % 4u);
  return {fromHsv(hue, saturation, 0.94f), fromHsv(hue + turn, saturation + 0.25f, 0.40f)};
}

Rgba accentFor(std::string_view rawName) {
  const std::string name = lower(rawName);
  struct Word {
    std::string_view word;
    Rgba colour;
  };
  static constexpr Word words[] = {{"green", palette::primary}, {"blue", palette::blue},   {"red", palette::coral},
                                   {"purple", palette::violet}, {"violet", palette::violet}, {"teal", palette::teal},
                                   {"orange", palette::orange}, {"gold", palette::gold},     {"yellow", palette::gold},
                                   {"white", palette::surface}, {"dark", palette::textDark}};
  for (const Word& w : words)
    if (has(name, w.word)) return w.colour;
  switch (classifyPicture(name)) {
    case ArtKind::Button: return palette::primary;
    case ArtKind::Bar: return palette::gold;
    case ArtKind::Gift: return palette::coral;
    case ArtKind::Shuffle:
    case ArtKind::Search: return palette::blue;
    default: break;
  }
  return palette::accents[nameHash(name) % std::size(palette::accents)];
}

int aspectBucket(float aspect) {
  if (!(aspect > 0.0f) || !std::isfinite(aspect)) return 0;
  // Steps of about 12 % in ratio, from 1:16 to 16:1.
  const float steps = std::log(aspect) / std::log(1.12f);
  return std::clamp(static_cast<int>(std::lround(steps)), -24, 24);
}

float bucketAspect(int bucket) { return std::pow(1.12f, static_cast<float>(bucket)); }

Bitmap generateArt(std::string_view rawName, float aspect, int longSide) {
  const std::string name = lower(rawName);
  const ArtKind kind = classifyPicture(name);
  if (kind == ArtKind::White) return Bitmap(4, 4, palette::surface);
  aspect = bucketAspect(aspectBucket(aspect));
  const bool square = kind == ArtKind::Coin || kind == ArtKind::Star || kind == ArtKind::Gift || kind == ArtKind::Wheel ||
                      kind == ArtKind::Disc || kind == ArtKind::Shuffle || kind == ArtKind::Search;
  if (square) aspect = 1.0f;
  // Backgrounds are smooth gradients: fewer pixels stretch without visible loss.
  const int side = kind == ArtKind::Background ? std::max(longSide, 512) : longSide;
  const int w = std::max(4, aspect >= 1 ? side : static_cast<int>(std::lround(static_cast<float>(side) * aspect)));
  const int h = std::max(4, aspect >= 1 ? static_cast<int>(std::lround(static_cast<float>(side) / aspect)) : side);
  Bitmap bmp(w, h);
  Painter p(bmp);
  const Box b{static_cast<float>(w), static_cast<float>(h)};
  switch (kind) {
    case ArtKind::Background: paintBackground(bmp, name); break;
    case ArtKind::Coin: paintCoin(bmp); break;
    case ArtKind::Star: paintStar(bmp); break;
    case ArtKind::Gift: paintGift(bmp, accentFor(name)); break;
    case ArtKind::Wheel: paintWheel(bmp); break;
    case ArtKind::Disc: paintDisc(bmp); break;
    case ArtKind::Shuffle: paintShuffle(bmp, accentFor(name)); break;
    case ArtKind::Search: paintSearch(bmp, accentFor(name)); break;
    case ArtKind::Tile:
      raisedRoundedBox(p, b, b.minSide() * 0.2f, palette::surface, palette::surfaceEdge, b.minSide() * 0.06f);
      break;
    case ArtKind::Button: {
      const Rgba a = accentFor(name);
      raisedRoundedBox(p, b, b.minSide() * 0.32f, a, darken(a, 0.25f), b.minSide() * 0.08f);
      break;
    }
    case ArtKind::Panel: {
      const float m = b.minSide() * 0.04f, r = b.minSide() * 0.08f;
      p.shadow([=](float x, float y) { return roundedBoxDistance(x, y, b.cx(), b.cy() + m * 0.3f, b.w / 2 - m, b.h / 2 - m, r); },
               palette::shadow, m, 0, 0, b.w, b.h);
      p.fill([=](float x, float y) { return roundedBoxDistance(x, y, b.cx(), b.cy(), b.w / 2 - m, b.h / 2 - m, r); },
             verticalGradient(palette::surface, palette::surfaceShade, m, b.h - m), 0, 0, b.w, b.h);
      break;
    }
    case ArtKind::Bar: {
      const Rgba a = accentFor(name);
      const float r = b.minSide() * 0.5f;
      p.fill([=](float x, float y) { return roundedBoxDistance(x, y, b.cx(), b.cy(), b.w / 2, b.h / 2, r); },
             verticalGradient(lighten(a, 0.25f), a, 0, b.h), 0, 0, b.w, b.h);
      break;
    }
    case ArtKind::Generic:
    case ArtKind::White: {
      const Rgba a = accentFor(name);
      raisedRoundedBox(p, b, b.minSide() * 0.18f, a, darken(a, 0.25f), b.minSide() * 0.05f);
      break;
    }
  }
  bleedEdges(bmp);
  return bmp;
}

}  // namespace quill::gfx
