/*
 * Paints a picture from nothing but its name and an aspect ratio. The name is lower-cased and
 * sorted into a kind by prefixes and keywords; the kind settles the shape, any fixed proportions
 * and which painter runs, while a colour word, the kind or a hash of the name settles the accent.
 * Aspects are rounded to buckets, so nearly equal requests give the same picture. Painters draw
 * back to front into one bitmap, and results with transparent parts get a last pass over their
 * edges. The functions here keep no state between calls.
 */
#include "engine/graphics/BuiltinArt.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/graphics/Palette.h"
#include "engine/graphics/art/ArtKit.h"
#include "engine/graphics/art/Painters.h"

namespace quill::gfx {

namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values other than EOF, hence the step through unsigned char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool has(const std::string& s, std::string_view word) { return s.find(word) != std::string::npos; }
// Searching backwards from position 0 can only match at the start, so the rest of the string is
// not scanned.
bool startsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

using art::NameRandom;

// "months/07" gives 7; 0 when the name carries no month number.
int monthOf(const std::string& name) {
  const auto slash = name.rfind('/');
  const std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
  // Two digits at most also keeps stoi from overflowing: "months/007" and "months/13" both give 0,
  // the first here and the second by the range check below.
  if (last.empty() || last.size() > 2 || !std::all_of(last.begin(), last.end(), ::isdigit)) return 0;
  const int m = std::stoi(last);
  return (m >= 1 && m <= 12) ? m : 0;
}

using art::Box;
using art::darken;
using art::lighten;

// Captures by value, so the shade stays valid after this call returns. The divisor is at least 1,
// which covers a gradient of no height.
Painter::Shade verticalGradient(Rgba top, Rgba bottom, float y0, float y1) {
  return [=](float, float y) { return mix(top, bottom, (y - y0) / std::max(y1 - y0, 1.0f)); };
}

// A raised rounded shape: a darker lip below the face, the face in a soft gradient.
void raisedRoundedBox(Painter& p, const Box& b, float radius, Rgba face, Rgba lip, float lipDepth) {
  const float margin = b.minSide() * 0.03f;
  // The lip's depth is taken off the face's height so both fit between the margins. In a 100 by
  // 100 box with lipDepth 6 the margin is 3, the face runs from 3 to 91 and the lip ends at 97.
  const float halfW = b.w / 2 - margin, faceHalfH = (b.h - lipDepth) / 2 - margin;
  const float faceCy = margin + faceHalfH;
  auto lipShape = [=](float x, float y) { return roundedBoxDistance(x, y, b.cx(), faceCy + lipDepth, halfW, faceHalfH, radius); };
  auto faceShape = [=](float x, float y) { return roundedBoxDistance(x, y, b.cx(), faceCy, halfW, faceHalfH, radius); };
  // The lip goes first; the face then covers all of it but the strip at the bottom.
  p.fill(lipShape, lip, 0, 0, b.w, b.h);
  p.fill(faceShape, verticalGradient(lighten(face, 0.12f), face, margin, margin + 2 * faceHalfH), 0, 0, b.w, b.h);
}

// The picture name of "city/<picture>" and "city/thumb/<picture>"; empty for other names.
std::string_view cityPicture(std::string_view name) {
  // The longer prefix must come first, or "city/thumb/x" would yield "thumb/x". The result is a
  // view into the caller's string and is valid only as long as that string.
  for (std::string_view prefix : {"city/thumb/", "city/"})
    if (name.substr(0, prefix.size()) == prefix) return name.substr(prefix.size());
  return {};
}

// Gradient and soft light circles: home, other "images/…" and "…background…" names.
void paintBokehBackground(Bitmap& bmp, const std::string& name) {
  Painter p(bmp);
  const Box b{static_cast<float>(bmp.width), static_cast<float>(bmp.height)};
  const Gradient g = backgroundGradient(name);
  // A constant distance of -1 counts every pixel as inside, so the gradient covers the whole
  // bitmap.
  p.fill([](float, float) { return -1.0f; }, verticalGradient(g.top, g.bottom, 0, b.h), 0, 0, b.w, b.h);
  // The seed differs from the plain hash that backgroundGradient may use for the colours.
  NameRandom rnd(nameHash(name) ^ 0x9E3779B9u);
  // Soft light circles (bokeh), placed by the name.
  for (int i = 0; i < 7; ++i) {
    // All draws come from one sequence, so adding, removing or reordering one changes the existing
    // backgrounds.
    const float r = b.minSide() * rnd.range(0.08f, 0.28f);
    const float cx = rnd.range(0, b.w), cy = rnd.range(0, b.h * 0.75f);
    const auto alpha = static_cast<std::uint8_t>(rnd.range(14, 34));
    // The box passed is that of the bare circle; shadow widens it by the softness itself.
    p.shadow([=](float x, float y) { return circleDistance(x, y, cx, cy, r); }, Rgba{255, 255, 255, alpha}, r * 0.6f,
             cx - r, cy - r, cx + r, cy + r);
  }
}

void paintBackground(Bitmap& bmp, const std::string& name) {
  // A city or month name that yields no picture or month, such as "months/13", falls through to
  // the gradient with circles.
  if (const std::string_view picture = cityPicture(name); !picture.empty()) return art::paintCity(bmp, picture);
  if (const int month = startsWith(name, "months/") ? monthOf(name) : 0; month > 0) return art::paintMonth(bmp, month);
  paintBokehBackground(bmp, name);
}

void paintCoin(Bitmap& bmp) {
  Painter p(bmp);
  const Box b{static_cast<float>(bmp.width), static_cast<float>(bmp.height)};
  const float r = b.minSide() * 0.46f, cx = b.cx(), cy = b.cy();
  // The dark disc sits 6 % of r lower and shows as a rim below the face. Its lowest point is 1.03
  // r, or 0.474 of the short side, from the centre, so it stays inside the bitmap.
  p.fill([=](float x, float y) { return circleDistance(x, y, cx, cy + r * 0.06f, r * 0.97f); }, palette::goldDark, 0, 0, b.w, b.h);
  p.fill([=](float x, float y) { return circleDistance(x, y, cx, cy, r * 0.97f); },
         verticalGradient(palette::goldLight, palette::gold, cy - r, cy + r), 0, 0, b.w, b.h);
  // The absolute distance minus a half width turns a disc into a ring: with r = 100 this one runs
  // from 67.5 to 76.5.
  p.fill([=](float x, float y) { return std::fabs(circleDistance(x, y, cx, cy, r * 0.72f)) - r * 0.045f; },
         palette::goldDark.withAlpha(150), 0, 0, b.w, b.h);
  p.fill([=](float x, float y) { return starDistance(x, y, cx, cy + r * 0.03f, r * 0.42f, 0.48f) - r * 0.02f; },
         palette::goldDark.withAlpha(200), 0, 0, b.w, b.h);
  // Highlight on the upper left.
  p.fill([=](float x, float y) {
           // The maximum of one distance and the negative of another keeps what is inside the
           // first circle and outside the second. As the second is shifted down and right, a
           // crescent is left at the upper left.
           return std::max(circleDistance(x, y, cx, cy, r * 0.86f), -circleDistance(x, y, cx + r * 0.12f, cy + r * 0.12f, r * 0.86f));
         },
         Rgba{255, 255, 255, 120}, 0, 0, b.w, b.h);
}

void paintStar(Bitmap& bmp) {
  Painter p(bmp);
  const Box b{static_cast<float>(bmp.width), static_cast<float>(bmp.height)};
  // Subtracting round from the distance grows the star and rounds its tips, so it is built smaller
  // by the same amount. The centre moves down because the top tip reaches a full radius, but the
  // lower tips only about 0.81 of it.
  const float r = b.minSide() * 0.47f, cx = b.cx(), cy = b.cy() + r * 0.06f, round = r * 0.06f;
  p.fill([=](float x, float y) { return starDistance(x, y, cx, cy + r * 0.05f, r - round, 0.5f) - round; }, palette::goldDark, 0, 0, b.w, b.h);
  p.fill([=](float x, float y) { return starDistance(x, y, cx, cy, r - round, 0.5f) - round; },
         verticalGradient(palette::goldLight, palette::gold, cy - r, cy + r * 0.6f), 0, 0, b.w, b.h);
}

void paintGift(Bitmap& bmp, Rgba body) {
  Painter p(bmp);
  const Box b{static_cast<float>(bmp.width), static_cast<float>(bmp.height)};
  // With s = 100 and the centre at 50, the lid runs from 30 to 44, the box from 38 to 86, and the
  // bow's loops are centred at 22. The lid overlaps the box, so no gap can open between them.
  const float s = b.minSide(), cx = b.cx(), top = b.cy() - s * 0.2f;
  const float boxHalfW = s * 0.36f, boxHalfH = s * 0.24f, boxCy = top + s * 0.08f + boxHalfH;
  const float radius = s * 0.06f;
  // Bow: two loops and a knot.
  for (float side : {-1.0f, 1.0f}) {
    const float lx = cx + side * s * 0.13f, ly = top - s * 0.08f;
    // The loops reach below the top of the lid; they are painted first so that the lid hides their
    // lower ends.
    p.fill([=](float x, float y) { return std::fabs(circleDistance(x, y, lx, ly, s * 0.1f)) - s * 0.035f; }, palette::gold, 0, 0, b.w, b.h);
  }
  p.fill([=](float x, float y) { return roundedBoxDistance(x, y, cx, boxCy + s * 0.02f, boxHalfW, boxHalfH, radius); }, darken(body, 0.3f), 0, 0, b.w, b.h);
  p.fill([=](float x, float y) { return roundedBoxDistance(x, y, cx, boxCy, boxHalfW, boxHalfH, radius); },
         verticalGradient(lighten(body, 0.1f), body, boxCy - boxHalfH, boxCy + boxHalfH), 0, 0, b.w, b.h);
  const float lidHalfH = s * 0.07f, lidCy = top + lidHalfH;
  p.fill([=](float x, float y) { return roundedBoxDistance(x, y, cx, lidCy + s * 0.015f, boxHalfW + s * 0.05f, lidHalfH, radius); }, darken(body, 0.35f), 0, 0, b.w, b.h);
  p.fill([=](float x, float y) { return roundedBoxDistance(x, y, cx, lidCy, boxHalfW + s * 0.05f, lidHalfH, radius); }, lighten(body, 0.18f), 0, 0, b.w, b.h);
  // The ribbon runs from the top of the lid to the bottom of the box, so it has to follow both.
  p.fill([=](float x, float y) { return roundedBoxDistance(x, y, cx, (top + boxCy + boxHalfH) / 2, s * 0.055f, (boxCy + boxHalfH - top) / 2, s * 0.01f); },
         palette::gold, 0, 0, b.w, b.h);
  p.fill([=](float x, float y) { return circleDistance(x, y, cx, top - s * 0.02f, s * 0.055f); }, palette::goldDark, 0, 0, b.w, b.h);
}

void paintWheel(Bitmap& bmp) {
  Painter p(bmp);
  const Box b{static_cast<float>(bmp.width), static_cast<float>(bmp.height)};
  const float r = b.minSide() * 0.48f, cx = b.cx(), cy = b.cy();
  // The shadow lies under the disc and slightly lower. The disc's alpha of 235 lets a little of it
  // through.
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
// Works in place: only transparent pixels change and they stay transparent, so a visible
// neighbour is always still the original.
void bleedEdges(Bitmap& bmp) {
  for (int y = 0; y < bmp.height; ++y) {
    for (int x = 0; x < bmp.width; ++x) {
      if (bmp.at(x, y).a != 0) continue;
      static constexpr int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
      for (int k = 0; k < 4; ++k) {
        const int nx = x + dx[k], ny = y + dy[k];
        // Neighbours with alpha 0 are passed over even when they have just been given a colour, so
        // the border grows by exactly one pixel whatever the scan order.
        if (nx < 0 || ny < 0 || nx >= bmp.width || ny >= bmp.height || bmp.at(nx, ny).a == 0) continue;
        bmp.at(x, y) = bmp.at(nx, ny).withAlpha(0);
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
    // Everything is placed in a square of side s at the top left; naturalAspect makes the bitmap
    // square, so that is the whole picture. With s = 100 the upper arrow starts at 20, its head
    // begins at 66 and its tip is at 82; the lower one mirrors this with 80, 34 and 18.
    const float y = s * (k == 0 ? 0.36f : 0.64f), dir = k == 0 ? 1.0f : -1.0f;
    const float x0 = s * 0.5f - dir * s * 0.3f, tip = s * 0.5f + dir * s * 0.32f, base = tip - dir * head;
    // The bar is longer by shaft at both ends and its radius equals its half thickness, which
    // gives round caps. The cap at the head's end lies under the triangle.
    p.fill([=](float x, float py) { return roundedBoxDistance(x, py, (x0 + base) / 2, y, std::fabs(base - x0) / 2 + shaft, shaft, shaft); },
           colour, 0, 0, s, s);
    // The lambda below copies both arrays, so it does not depend on this loop's locals.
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
  // u runs along the diagonal to the lower right and v across it; the factor 0.7071 keeps lengths
  // unchanged, so the result is still a distance in pixels. With s = 100 the handle is centred 35
  // from the glass's centre and reaches from 22, the glass's radius, to 48.
  p.fill([=](float x, float y) {
           const float u = ((x - hx) + (y - hy)) * 0.7071f, v = ((x - hx) - (y - hy)) * 0.7071f;
           return roundedBoxDistance(u, v, 0, 0, s * 0.13f, w * 1.3f, w * 1.3f);
         },
         colour, 0, 0, s, s);
}

}  // namespace

// FNV-1a followed by a finaliser, in arithmetic that wraps at 32 bits. Callers use small
// remainders and single bits, so the finaliser is needed to spread the last characters over the
// whole word. Any change here recolours the pictures that depend on the hash.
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

namespace {

// Words must be in lower case, since they are looked up in names already lowered. Order in the
// table matters: "icons/back_arrow" is an ArrowHint because "arrow" stands before "back".
struct Keyword {
  std::string_view word;
  ArtKind kind;
};

// Icons by keyword after "icons/", first match wins.
constexpr Keyword kIconWords[] = {
    {"hand", ArtKind::Hand},         {"arrow", ArtKind::ArrowHint},      {"bucket", ArtKind::Bucket},
    {"pail", ArtKind::Bucket},       {"kova", ArtKind::Bucket},          {"setting", ArtKind::Settings},
    {"gear", ArtKind::Settings},     {"back", ArtKind::Back},            {"close", ArtKind::Close},
    {"cross", ArtKind::Close},       {"lock", ArtKind::Lock},            {"trophy", ArtKind::Trophy},
    {"cup", ArtKind::Trophy},        {"music", ArtKind::Music},          {"note", ArtKind::Music},
    {"sound", ArtKind::Sound},       {"speaker", ArtKind::Sound},        {"notification", ArtKind::Notification},
    {"bell", ArtKind::Notification}, {"privacy", ArtKind::Privacy},      {"shield", ArtKind::Privacy},
    {"video", ArtKind::Video},       {"film", ArtKind::Video},           {"play", ArtKind::Video},
    {"home", ArtKind::HomeIcon},     {"house", ArtKind::HomeIcon},       {"share", ArtKind::Share},
    {"chat", ArtKind::Share},        {"calendar", ArtKind::Calendar},    {"check", ArtKind::Check},
    {"tick", ArtKind::Check},        {"globe", ArtKind::Globe},          {"language", ArtKind::Globe},
};

// Pictures by keyword after "images/"; without one an "images/…" name is a background.
std::optional<ArtKind> imageKind(const std::string& rest) {
  // The order of the tests decides mixed names: "images/star_badge" is a star, as stars are asked
  // for before badges.
  if (has(rest, "glow") || has(rest, "sunburst") || has(rest, "rays")) return ArtKind::Glow;
  // A switch counts as on unless its name contains "off".
  if (has(rest, "switch") || has(rest, "toggle")) return has(rest, "off") ? ArtKind::SwitchOff : ArtKind::SwitchOn;
  if (has(rest, "star"))
    return has(rest, "empty") || has(rest, "bos") || has(rest, "outline") ? ArtKind::StarOutline : ArtKind::ShinyStar;
  if (has(rest, "logo") || has(rest, "emblem")) return ArtKind::Logo;
  if (has(rest, "badge")) return ArtKind::Badge;
  if (has(rest, "ribbon") || has(rest, "banner")) return ArtKind::Ribbon;
  if (has(rest, "number_back")) return has(rest, "active") ? ArtKind::DayCellActive : ArtKind::DayCell;
  return std::nullopt;
}

// The accent a colour word in the name asks for, if any.
std::optional<Rgba> colourWord(const std::string& name) {
  struct Word {
    std::string_view word;
    Rgba colour;
  };
  // Words match anywhere in the name and the table order breaks ties: "golden" counts as gold, and
  // "blue_green" gives green.
  static constexpr Word words[] = {{"green", palette::primary}, {"blue", palette::blue},   {"red", palette::coral},
                                   {"purple", palette::violet}, {"violet", palette::violet}, {"teal", palette::teal},
                                   {"orange", palette::orange}, {"gold", palette::gold},     {"yellow", palette::gold},
                                   {"white", palette::surface}, {"dark", palette::textDark}};
  for (const Word& w : words)
    if (has(name, w.word)) return w.colour;
  return std::nullopt;
}

// These range checks rely on the order of the enumerators: a new icon has to be declared between
// Hand and Check, and a new badge between Glow and DayCellActive.
bool isIcon(ArtKind kind) { return kind >= ArtKind::Hand && kind <= ArtKind::Check; }
bool isBadge(ArtKind kind) { return kind >= ArtKind::Glow && kind <= ArtKind::DayCellActive; }
// Icons drawn in their own colours; the rest are white glyphs.
bool isColouredIcon(ArtKind kind) {
  // A kind listed here is painted with accentFor; for the others generateArt uses a colour word
  // from the name, or else palette::surface.
  return kind == ArtKind::Hand || kind == ArtKind::ArrowHint || kind == ArtKind::Bucket || kind == ArtKind::Trophy ||
         kind == ArtKind::Video || kind == ArtKind::Share;
}

}  // namespace

// Goes from the special to the general and stops at the first match. An "icons/" name without a
// known keyword still reaches the general words, so "icons/star" is a Star. An "images/" name does
// not get that far: "images/coin" is a Background.
ArtKind classifyPicture(std::string_view rawName) {
  const std::string name = lower(rawName);
  if (startsWith(name, "icons/")) {
    const std::string rest = name.substr(6);
    for (const Keyword& k : kIconWords)
      if (has(rest, k.word)) return k.kind;
  }
  if (startsWith(name, "images/"))
    if (const auto kind = imageKind(name.substr(7))) return *kind;
  // This comes before the object words, so "coin_background" is a background and not a coin.
  if (startsWith(name, "city/") || startsWith(name, "months/") || startsWith(name, "images/") || startsWith(name, "home") ||
      has(name, "background") || has(name, "bg"))
    return ArtKind::Background;
  // From here on the order settles names with several words: "star_button" is a Star and
  // "letter_button" is a Button.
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
  // "white" has to be the whole name; "white_button" has already been taken as a Button.
  if (name == "white" || has(name, "solid")) return ArtKind::White;
  return ArtKind::Generic;
}

// A settings switch: a pill a little under twice as wide as it is tall.
constexpr float kSwitchAspect = 1.8f;

// An empty result means the picture has no proportions of its own and takes those the caller asks
// for.
std::optional<float> naturalAspect(std::string_view name) {
  switch (const ArtKind kind = classifyPicture(name)) {
    case ArtKind::Coin:
    case ArtKind::Star:
    case ArtKind::Gift:
    case ArtKind::Wheel:
    case ArtKind::Disc:
    case ArtKind::Shuffle:
    case ArtKind::Search:
    case ArtKind::Glow:
    case ArtKind::ShinyStar:
    case ArtKind::StarOutline:
    case ArtKind::Logo:
    case ArtKind::Badge: return 1.0f;
    case ArtKind::SwitchOn:
    case ArtKind::SwitchOff: return kSwitchAspect;
    // Kinds not listed above are either icons, which are square, or shapes that stretch.
    default: return isIcon(kind) ? std::optional<float>(1.0f) : std::nullopt;
  }
}

Gradient backgroundGradient(std::string_view rawName) {
  const std::string name = lower(rawName);
  // The view points into the local name, which lives until this function returns.
  if (const std::string_view picture = cityPicture(name); !picture.empty()) return art::citySky(picture);
  // "home…" and names outside the three folders share the standard gradient, whatever else they
  // say.
  if (startsWith(name, "home") || (!startsWith(name, "city/") && !startsWith(name, "months/") && !startsWith(name, "images/")))
    return {palette::backgroundTop, palette::backgroundBottom};
  if (const int month = startsWith(name, "months/") ? monthOf(name) : 0; month > 0) return art::monthSky(month);
  // Other "images/…" and "months/…" names: independent bits choose the hue, which way
  // the gradient turns and how rich it is, so names whose hues land close still differ.
  const std::uint32_t h = nameHash(name);
  // The hue takes 24 steps of 15 degrees and the saturation four steps from 0.32 to 0.56. For h =
  // 1000 the remainder 16 gives hue 240, bit 8 is set and turns it by +40, and (h >> 9) % 4 = 1
  // gives saturation 0.40.
  const float hue = static_cast<float>(h % 24u) * 15.0f;
  const float turn = (h >> 8) & 1u ? 40.0f : -40.0f;
  const float saturation = 0.32f + 0.08f * static_cast<float>((h >> 9) % 4u);
  // hue + turn runs from -40 to 385, so fromHsv is also handed angles outside 0 to 360.
  return {fromHsv(hue, saturation, 0.94f), fromHsv(hue + turn, saturation + 0.25f, 0.40f)};
}

// A colour word beats the kind: "button_red" is coral, while a plain "button" gets the primary
// colour. Kinds without a colour of their own fall through to the hash.
Rgba accentFor(std::string_view rawName) {
  const std::string name = lower(rawName);
  if (const auto word = colourWord(name)) return *word;
  switch (classifyPicture(name)) {
    case ArtKind::Button: return palette::primary;
    case ArtKind::Bar: return palette::gold;
    case ArtKind::Gift: return palette::coral;
    case ArtKind::Shuffle:
    case ArtKind::Search:
    case ArtKind::Bucket: return palette::blue;
    case ArtKind::ArrowHint:
    case ArtKind::Video:
    case ArtKind::Ribbon:
    case ArtKind::Badge: return palette::coral;
    case ArtKind::Share: return palette::chatGreen;
    case ArtKind::Trophy:
    case ArtKind::Glow:
    case ArtKind::ShinyStar: return palette::gold;
    case ArtKind::Logo: return palette::violet;
    case ArtKind::Hand: return palette::skin;
    default: break;
  }
  // The remainder depends on the number of accents, so adding one to the palette recolours many of
  // the names that end up here.
  return palette::accents[nameHash(name) % std::size(palette::accents)];
}

int aspectBucket(float aspect) {
  // Written as a negated comparison so that NaN is caught as well; unusable ratios count as
  // square.
  if (!(aspect > 0.0f) || !std::isfinite(aspect)) return 0;
  // Steps of about 12 % in ratio, from 1:16 to 16:1.
  const float steps = std::log(aspect) / std::log(1.12f);
  // An aspect of 1.5 is 3.58 steps and goes to bucket 4, which stands for about 1.57. Beyond 24
  // steps either way, ratios share the outermost bucket.
  return std::clamp(static_cast<int>(std::lround(steps)), -24, 24);
}

// The ratio at the middle of a bucket. Passing it back through aspectBucket gives the same bucket,
// which generateArt relies on when it is handed a bucket's ratio. The ratio first asked for is at
// most about 6 % away, unless it was clamped.
float bucketAspect(int bucket) { return std::pow(1.12f, static_cast<float>(bucket)); }

int pictureBucket(std::string_view name, float aspect) {
  // Pictures with fixed proportions go to bucket 0 at any requested aspect, so they have one key
  // each. That includes the switches, although they are not square: generateArt finds their ratio
  // again from the name.
  return aspectBucket(naturalAspect(name).has_value() ? 1.0f : aspect);
}

const char* builtinArtStamp() { return __DATE__ " " __TIME__; }

Bitmap generateArt(std::string_view rawName, float aspect, int longSide) {
  const std::string name = lower(rawName);
  const ArtKind kind = classifyPicture(name);
  // One flat colour stretches without loss, so the aspect and longSide are ignored.
  if (kind == ArtKind::White) return Bitmap(4, 4, palette::surface);
  // Fixed proportions win over the request; any other aspect is first moved to the middle of its
  // bucket.
  aspect = naturalAspect(name).value_or(bucketAspect(aspectBucket(aspect)));
  // Backgrounds are smooth gradients: fewer pixels stretch without visible loss.
  const int side = kind == ArtKind::Background ? std::max(longSide, 512) : longSide;
  // The longer side gets the full length and the other is derived from it: side 256 in bucket 4
  // gives 256 by 163, and in bucket -4 it gives 163 by 256. The minimum of 4 keeps very flat
  // pictures from vanishing.
  const int w = std::max(4, aspect >= 1 ? side : static_cast<int>(std::lround(static_cast<float>(side) * aspect)));
  const int h = std::max(4, aspect >= 1 ? static_cast<int>(std::lround(static_cast<float>(side) / aspect)) : side);
  Bitmap bmp(w, h);
  Painter p(bmp);
  const Box b{static_cast<float>(w), static_cast<float>(h)};
  if (isIcon(kind)) {
    art::paintIcon(bmp, kind, isColouredIcon(kind) ? accentFor(name) : colourWord(name).value_or(palette::surface));
    bleedEdges(bmp);
    return bmp;
  }
  if (isBadge(kind)) {
    art::paintBadge(bmp, kind, accentFor(name));
    bleedEdges(bmp);
    return bmp;
  }
  switch (kind) {
    case ArtKind::Background: paintBackground(bmp, name); return bmp;  // opaque: nothing to bleed
    case ArtKind::Coin: paintCoin(bmp); break;
    case ArtKind::Star: paintStar(bmp); break;
    case ArtKind::Gift: paintGift(bmp, accentFor(name)); break;
    case ArtKind::Wheel: paintWheel(bmp); break;
    case ArtKind::Disc: paintDisc(bmp); break;
    case ArtKind::Shuffle: paintShuffle(bmp, accentFor(name)); break;
    case ArtKind::Search: paintSearch(bmp, accentFor(name)); break;
    case ArtKind::Tile:
      // Tiles use fixed colours, so a colour word in the name has no effect on them.
      raisedRoundedBox(p, b, b.minSide() * 0.2f, palette::surface, palette::surfaceEdge, b.minSide() * 0.06f);
      break;
    case ArtKind::Button: {
      const Rgba a = accentFor(name);
      raisedRoundedBox(p, b, b.minSide() * 0.32f, a, darken(a, 0.25f), b.minSide() * 0.08f);
      break;
    }
    case ArtKind::Panel: {
      const float m = b.minSide() * 0.04f, r = b.minSide() * 0.08f;
      // The margin m makes room for the shadow: it fades out m / 2 beyond its outline and sits 0.3
      // m lower, so once m is at least a pixel it ends before the bitmap's edge.
      p.shadow([=](float x, float y) { return roundedBoxDistance(x, y, b.cx(), b.cy() + m * 0.3f, b.w / 2 - m, b.h / 2 - m, r); },
               palette::shadow, m, 0, 0, b.w, b.h);
      p.fill([=](float x, float y) { return roundedBoxDistance(x, y, b.cx(), b.cy(), b.w / 2 - m, b.h / 2 - m, r); },
             verticalGradient(palette::surface, palette::surfaceShade, m, b.h - m), 0, 0, b.w, b.h);
      break;
    }
    case ArtKind::Bar: {
      const Rgba a = accentFor(name);
      // A radius of half the short side makes the ends half circles.
      const float r = b.minSide() * 0.5f;
      p.fill([=](float x, float y) { return roundedBoxDistance(x, y, b.cx(), b.cy(), b.w / 2, b.h / 2, r); },
             verticalGradient(lighten(a, 0.25f), a, 0, b.h), 0, 0, b.w, b.h);
      break;
    }
    default: {
      const Rgba a = accentFor(name);
      raisedRoundedBox(p, b, b.minSide() * 0.18f, a, darken(a, 0.25f), b.minSide() * 0.05f);
      break;
    }
  }
  // Runs last, because it needs the final alpha of the whole picture to tell empty pixels from
  // painted ones.
  bleedEdges(bmp);
  return bmp;
}

}  // namespace quill::gfx
