// Month backgrounds for the daily puzzles: a landscape of the season under a sky of the
// month. Winter has snowy hills, pines and falling snow; spring green hills, blossom
// trees and petals; summer the sea, dunes and a big sun; autumn rust hills, trees in
// their colours and falling leaves. Sizes are in U as in CityScene.cpp.
#include <cstdio>

#include "engine/graphics/BuiltinArt.h"
#include "engine/graphics/Palette.h"
#include "engine/graphics/art/ArtKit.h"
#include "engine/graphics/art/Painters.h"

namespace quill::gfx::art {

namespace {

// Paints a month's landscape from back to front: paintMonth fills the sky, adds stars in the night
// months, then the sun or moon, the clouds by day, and last the land with whatever falls in front
// of it. The painters share one Land, which carries the bitmap, the sky colours, the unit u and a
// single random stream seeded from the month's name. Because they draw from that stream in turn,
// an extra or missing draw in one painter changes what the later ones produce. y grows downwards,
// so heights are subtracted from ground.
enum class Season { Winter, Spring, Summer, Autumn };

// Month 12 needs its own test because winter wraps round the year's end; without it December would
// fall through to Autumn. Expects 1 to 12.
Season seasonOf(int month) {
  if (month == 12 || month <= 2) return Season::Winter;
  if (month <= 5) return Season::Spring;
  if (month <= 8) return Season::Summer;
  return Season::Autumn;
}

// Clouds are tinted from middle and horizon, and distant hills and trees are hazed with horizon,
// so changing a sky recolours the land too.
struct MonthSky {
  Rgba top, middle, horizon;
};

// Neighbouring months differ clearly, so the calendar's pages never look alike.
constexpr MonthSky kSkies[12] = {
    {Rgba::hex(0x1B2A5C), Rgba::hex(0x3E5A9E), Rgba::hex(0xA9C4EB)},  // January: a snowy night
    {Rgba::hex(0x4A3F8F), Rgba::hex(0x8B7BC4), Rgba::hex(0xE8D6F0)},  // February: lavender dusk
    {Rgba::hex(0x3782C8), Rgba::hex(0x7DB9E2), Rgba::hex(0xE8F4E0)},  // March: a fresh morning
    {Rgba::hex(0xA06CBB), Rgba::hex(0xDB98C2), Rgba::hex(0xFFE2E6)},  // April: pink
    {Rgba::hex(0x2A8FCC), Rgba::hex(0x72C0E0), Rgba::hex(0xF3F8CF)},  // May
    {Rgba::hex(0x1970C8), Rgba::hex(0x4CA8E0), Rgba::hex(0xBFE9F5)},  // June: clear
    {Rgba::hex(0x0B8BA8), Rgba::hex(0x4FBFCB), Rgba::hex(0xFFE7A1)},  // July: hot
    {Rgba::hex(0x3C6FD1), Rgba::hex(0xF1B27A), Rgba::hex(0xFFD58A)},  // August: a golden evening
    {Rgba::hex(0x5E7CB8), Rgba::hex(0xE9B07B), Rgba::hex(0xFCD9A4)},  // September: golden
    {Rgba::hex(0x5B3E8E), Rgba::hex(0xD9715A), Rgba::hex(0xFFB069)},  // October: an orange sunset
    {Rgba::hex(0x46546F), Rgba::hex(0x9A8A9F), Rgba::hex(0xE4BFA6)},  // November: misty
    {Rgba::hex(0x111C44), Rgba::hex(0x2B3F7E), Rgba::hex(0x7E96D1)},  // December: a deep night
};

struct Land {
  Bitmap& bmp;
  int month;
  Season season;
  MonthSky sky;
  NameRandom rnd;
  // These start at zero and must be set before a painter runs, since hillTop and the tree and
  // flake counts divide by u.
  float w = 0, h = 0, u = 0, ground = 0;

  // Narrower than Season::Winter: February is winter too, but gets a sun and clouds over its snow.
  bool night() const { return month == 12 || month == 1; }
};

// The painted box reaches soft beyond the radius, so the faded rim is not cut off square.
void softDisc(Bitmap& bmp, float cx, float cy, float r, Rgba colour, float soft) {
  paint(bmp, [=](float x, float y) { return circle(x, y, cx, cy, r); }, colour, cx - r - soft, cy - r - soft, cx + r + soft, cy + r + soft, soft);
}

// Works on pixels directly, so the box is clipped to the bitmap first; a glow may hang over an
// edge or miss the bitmap altogether, which leaves the loops empty.
void glow(Bitmap& bmp, float cx, float cy, float radius, Rgba colour) {
  const int x0 = std::max(0, static_cast<int>(cx - radius)), x1 = std::min(bmp.width, static_cast<int>(cx + radius) + 1);
  const int y0 = std::max(0, static_cast<int>(cy - radius)), y1 = std::min(bmp.height, static_cast<int>(cy + radius) + 1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const float t = 1.0f - length(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy) / radius;
      // Squaring makes the light fall off quickly and meet zero smoothly: halfway out, t is 0.5
      // and the strength 0.25.
      if (t > 0) blendOver(bmp.at(x, y), colour, t * t);
    }
}

// The sun with soft rays (from cos 10θ, as the reward glow), or the moon at night.
void paintSunOrMoon(Land& l) {
  const float x = l.w * l.rnd.range(0.25f, 0.75f), y = l.h * (l.season == Season::Summer ? 0.14f : 0.18f);
  if (l.night()) {
    const float r = l.u * 0.055f;
    glow(l.bmp, x, y, r * 5, Rgba{220, 230, 255, 50});
    softDisc(l.bmp, x, y, r, Rgba::hex(0xFFF6DC), 1.0f);
    return;
  }
  // A low sun sits just above the land. Its centre is 0.72u up and its radius 0.07u, so its lower
  // rim is at 0.65u, while the farthest hills reach at most 0.63u. In August the radius is 0.09u
  // and the rim at 0.63u, still above the sea's horizon at 0.58u.
  const bool low = l.month == 2 || l.month == 10 || l.month == 8;
  const float cy = low ? l.ground - l.u * 0.72f : y, r = l.u * (l.season == Season::Summer ? 0.09f : 0.07f);
  const Rgba core = low ? Rgba::hex(0xFFD89A) : Rgba::hex(0xFFF4CC);
  if (l.season == Season::Summer) {
    const float reach = r * 4.5f;
    const int x0 = std::max(0, static_cast<int>(x - reach)), x1 = std::min(l.bmp.width, static_cast<int>(x + reach) + 1);
    const int y0 = std::max(0, static_cast<int>(cy - reach)), y1 = std::min(l.bmp.height, static_cast<int>(cy + reach) + 1);
    for (int py = y0; py < y1; ++py)
      for (int px = x0; px < x1; ++px) {
        const float dx = static_cast<float>(px) + 0.5f - x, dy = static_cast<float>(py) + 0.5f - cy, d = length(dx, dy);
        const float t = 1.0f - d / reach;
        if (t <= 0) continue;
        // cos θ of the pixel's direction. At the very centre the direction is undefined, so 1
        // stands in and avoids dividing by zero.
        const float c = d > 1e-3f ? dx / d : 1.0f;
        float previous = 1.0f, current = c;
        // Steps cos nθ up from cos 0 and cos θ with cos (n+1)θ = 2 cos θ cos nθ - cos (n-1)θ. Nine
        // steps lead from n = 1 to cos 10θ, which peaks ten times round the circle, giving ten
        // rays without a call to acos or cos per pixel.
        for (int n = 1; n < 10; ++n) {
          const float next = 2.0f * c * current - previous;
          previous = current, current = next;
        }
        blendOver(l.bmp.at(px, py), Rgba{255, 248, 220, 255}, t * t * (0.18f + 0.22f * smoothstep(0.3f, 0.9f, current)));
      }
  }
  glow(l.bmp, x, cy, r * 4, core.withAlpha(90));
  softDisc(l.bmp, x, cy, r, core, 1.0f);
}

// Each cloud is a flat-bottomed bar with four round lobes melted into it. The count must be above
// zero for the spacing to make sense; paintMonth passes 2 or 3.
void paintClouds(Land& l, int count) {
  const Rgba top = mix(Rgba{255, 255, 255, 200}, l.sky.horizon, 0.15f), bottom = mix(Rgba{255, 255, 255, 180}, l.sky.middle, 0.45f);
  for (int i = 0; i < count; ++i) {
    const float cw = l.u * l.rnd.range(0.28f, 0.46f), ch = cw * 0.3f, cx = l.rnd.range(-0.05f, 1.05f) * l.w;
    // The band of sky from 0.14h to 0.48h is cut into count slices with one cloud base in each, so
    // clouds do not bunch at one height.
    const float base = l.h * (0.14f + 0.34f * (static_cast<float>(i) + l.rnd.next()) / static_cast<float>(count));
    float px[4], py[4], pr[4];
    for (int k = 0; k < 4; ++k) {
      // t runs -1, -1/3, 1/3, 1 across the lobes, so before the random factor the outer radii are
      // 0.55ch and the inner ones 0.95ch, which heaps the cloud up in the middle.
      const float t = (static_cast<float>(k) - 1.5f) / 1.5f;
      pr[k] = ch * (0.55f + 0.45f * (1.0f - t * t)) * l.rnd.range(0.85f, 1.1f);
      px[k] = cx + t * (cw / 2 - pr[k] * 0.6f);
      py[k] = base - pr[k] * 0.55f;
    }
    auto cloud = [=](float x, float y) {
      float d = capsule(x, y, cx - cw / 2 + ch * 0.3f, base - ch * 0.25f, cx + cw / 2 - ch * 0.3f, base - ch * 0.25f, ch * 0.25f);
      for (int k = 0; k < 4; ++k) d = smoothUnite(d, circle(x, y, px[k], py[k], pr[k]), ch * 0.12f);
      // The lobes' centres lie only 0.55 of a radius above base, so they bulge below it; this cut
      // keeps the part above and makes the underside flat.
      return intersect(d, y - base);
    };
    paint(l.bmp, cloud, VerticalShade{top, bottom, base - ch * 1.1f, base}, cx - cw / 2 - ch, base - ch * 1.4f, cx + cw / 2 + ch, base, 1.6f);
  }
}

// Rolling hills: two sine waves per layer, lower and nearer layer by layer.
float hillTop(const Land& l, int layer, float x) {
  // The phase comes from month and layer, not from the random stream, so the function gives the
  // same height each time. paintHills relies on that to draw the crest and then stand trees on it.
  // Dividing x by u means a wider bitmap shows more hills, not stretched ones.
  const float t = x / l.u, phase = static_cast<float>(l.month) * 1.7f + static_cast<float>(layer) * 2.1f;
  // 0.54, 0.41 and 0.28 for layers 0 to 2. The sines add at most 0.09 either way, so the nearest
  // layer stays between 0.19u and 0.37u above the ground.
  const float base = 0.54f - 0.13f * static_cast<float>(layer);
  return l.ground - l.u * (base + 0.06f * std::sin(t * (2.2f + 0.6f * static_cast<float>(layer)) + phase) +
                           0.03f * std::sin(t * 5.3f + phase * 1.3f));
}

void pine(Bitmap& bmp, float x, float base, float tall, Rgba colour, Rgba snowy) {
  const float half = tall * 0.3f;
  paint(bmp, [=](float px, float py) { return roundBox(px, py, x, base - tall * 0.06f, tall * 0.035f, tall * 0.08f, 0); }, darken(colour, 0.2f),
        x - half, base - tall * 0.2f, x + half, base);
  // Tiers go from the bottom up, each covering the tip of the one below. The first spans 0.10 to
  // 0.52 of tall, the second 0.37 to 0.79, the third 0.64 to 1.06, so the tree ends slightly above
  // tall.
  for (int k = 0; k < 3; ++k) {
    const float kf = static_cast<float>(k), bottom = base - tall * (0.1f + 0.27f * kf), topY = bottom - tall * 0.42f;
    const float hw = half * (1.0f - 0.25f * kf);
    auto tier = [=](float px, float py) { return triangle(px, py, x - hw, bottom, x + hw, bottom, x, topY); };
    paint(bmp, tier, colour, x - hw, topY, x + hw, bottom);
    // Snow resting on the tier: its upper part.
    auto cap = [=](float px, float py) { return intersect(tier(px, py), py - (topY + (bottom - topY) * 0.42f)); };
    paint(bmp, cap, snowy, x - hw, topY, x + hw, bottom);
  }
}

// A round tree: a trunk and a canopy of overlapping circles, lit from above.
void roundTree(Bitmap& bmp, NameRandom& rnd, float x, float base, float tall, Rgba trunk, Rgba leaves) {
  // The random stream comes in by reference, so the radii and highlights drawn here advance the
  // caller's stream and the next tree turns out different.
  const float r = tall * 0.28f;
  paint(bmp, [=](float px, float py) { return capsule(px, py, x, base, x, base - tall * 0.6f, tall * 0.035f); }, trunk, x - r, base - tall, x + r, base);
  float cx[5], cy[5], cr[5];
  for (int k = 0; k < 5; ++k) {
    const float t = (static_cast<float>(k) - 2.0f) / 2.0f;
    cx[k] = x + t * r * 0.95f;
    // The outer circles hang 0.45r lower and the middle one is lifted by 0.35r, which gives the
    // crown its dome.
    cy[k] = base - tall * 0.68f + std::fabs(t) * r * 0.45f - (k == 2 ? r * 0.35f : 0.0f);
    cr[k] = r * rnd.range(0.62f, 0.8f);
  }
  auto canopy = [=](float px, float py) {
    // Starts far outside any circle, so the first union simply yields the first circle.
    float d = 1e9f;
    for (int k = 0; k < 5; ++k) d = smoothUnite(d, circle(px, py, cx[k], cy[k], cr[k]), r * 0.15f);
    return d;
  };
  paint(bmp, canopy, VerticalShade{lighten(leaves, 0.25f), darken(leaves, 0.12f), base - tall, base - tall * 0.35f}, x - r * 2, base - tall * 1.1f,
        x + r * 2, base - tall * 0.2f);
  for (int k = 0; k < 3; ++k) {
    const float hx = x + rnd.range(-0.6f, 0.6f) * r, hy = base - tall * 0.72f + rnd.range(-0.3f, 0.2f) * r, hr = r * 0.14f;
    softDisc(bmp, hx, hy, hr, lighten(leaves, 0.45f).withAlpha(200), 1.0f);
  }
}

// The colours run from the farthest layer to the nearest. A layer's trees are painted before the
// next layer's hill, so nearer ground hides whatever of them lies behind it.
void paintHills(Land& l, const Rgba (&colours)[3]) {
  for (int layer = 0; layer < 3; ++layer) {
    Silhouette hills(l.bmp.width);
    hills.add(0, l.w, [&](float x) { return hillTop(l, layer, x); });
    const Rgba colour = colours[layer];
    hills.paint(l.bmp, [&](int y) { return mix(lighten(colour, 0.1f), colour, smoothstep(l.ground - l.u * 0.4f, l.ground, static_cast<float>(y))); });
    // The nearest hill stays bare, which leaves the foreground open.
    if (layer == 2) break;
    // Trees along this layer's crest, smaller further away.
    const int count = static_cast<int>(l.w / l.u * (layer == 0 ? 7.0f : 4.0f));
    for (int i = 0; i < count; ++i) {
      // One tree per equal slot, placed within the middle 80% of it, so trees spread over the
      // whole width. As u is never more than w, there are at least four slots.
      const float x = l.w * (static_cast<float>(i) + l.rnd.range(0.1f, 0.9f)) / static_cast<float>(count);
      // The foot is sunk 0.012u below the crest, so no sky shows under the trunk where the hill
      // slopes.
      const float base = hillTop(l, layer, x) + l.u * 0.012f, tall = l.u * (layer == 0 ? 0.09f : 0.17f) * l.rnd.range(0.75f, 1.2f);
      // The farther layer takes more of the horizon colour, as if seen through air.
      const Rgba haze = mix(colour, l.sky.horizon, layer == 0 ? 0.35f : 0.1f);
      switch (l.season) {
        case Season::Winter: pine(l.bmp, x, base, tall * 1.3f, mix(Rgba::hex(0x24476B), l.sky.horizon, layer == 0 ? 0.4f : 0.1f), mix(palette::snow, haze, 0.2f)); break;
        case Season::Spring: {
          const Rgba bloom = l.rnd.chance(0.3f) ? Rgba::hex(0xFFFFFF) : palette::blossom;
          roundTree(l.bmp, l.rnd, x, base, tall, mix(Rgba::hex(0x7A5A4A), haze, 0.3f), mix(bloom, l.sky.horizon, layer == 0 ? 0.35f : 0.05f));
          break;
        }
        case Season::Autumn: {
          static constexpr Rgba leaves[] = {palette::leafRed, palette::leafAmber, Rgba::hex(0xE8772E), Rgba::hex(0xC9A13B)};
          roundTree(l.bmp, l.rnd, x, base, tall, mix(Rgba::hex(0x5C3A2A), haze, 0.3f), mix(leaves[l.rnd.below(4)], l.sky.horizon, layer == 0 ? 0.3f : 0.0f));
          break;
        }
        // Summer has no hills, since paintMonth sends it to paintSea; the case only completes the
        // switch.
        case Season::Summer: break;
      }
    }
  }
}

void paintSea(Land& l) {
  const float horizon = l.ground - l.u * 0.58f;
  const Rgba far = mix(Rgba::hex(0x3DB7D4), l.sky.horizon, 0.3f), near = Rgba::hex(0x1A7FB0);
  // u is at most 0.55h, so the horizon lies at least 0.68h down and the first row cannot be
  // negative.
  const int y0 = static_cast<int>(horizon);
  for (int y = y0; y < l.bmp.height; ++y) {
    const Rgba c = mix(far, near, smoothstep(horizon, l.ground, static_cast<float>(y)));
    // Overwrites the pixel rather than blending, so the sky and sun must already be painted and
    // the glints must come after.
    for (int x = 0; x < l.bmp.width; ++x) l.bmp.at(x, y) = c;
  }
  for (int i = 0; i < static_cast<int>(l.w / l.u * 30); ++i) {
    // t is 0 at the horizon and 1 at the bottom edge. Glints grow with it from 0.015u to 0.065u
    // long and from alpha 50 to 110, which gives the water its depth.
    const float y = l.rnd.range(horizon + 2, l.ground), t = (y - horizon) / (l.ground - horizon), x = l.rnd.range(0, l.w);
    const float len = l.u * (0.015f + 0.05f * t);
    fillRect(l.bmp, x, y, x + len, y + std::max(1.0f, l.u * 0.004f * (1 + t)), Rgba{255, 255, 255, static_cast<std::uint8_t>(50 + 60 * t)});
  }
  // Dunes in front, and a couple of palms.
  Silhouette dunes(l.bmp.width), shade(l.bmp.width);
  auto dune = [&](float x) {
    const float t = x / l.u;
    return l.ground - l.u * (0.28f + 0.05f * std::sin(t * 2.6f + static_cast<float>(l.month)) + 0.025f * std::sin(t * 6.1f));
  };
  dunes.add(0, l.w, dune);
  // The same curve moved 0.08u down, so the darker sand follows the dune's edge as an even band.
  shade.add(0, l.w, [&](float x) { return dune(x) + l.u * 0.08f; });
  const Rgba sand = mix(Rgba::hex(0xF4D9A0), l.sky.horizon, 0.15f);
  dunes.paint(l.bmp, [&](int) { return sand; });
  shade.paint(l.bmp, [&](int) { return darken(sand, 0.06f); });
  // Gulls: two little arcs each.
  for (int i = 0; i < 3; ++i) {
    const float gx = l.rnd.range(0.15f, 0.85f) * l.w, gy = l.h * l.rnd.range(0.3f, 0.5f), s = l.u * l.rnd.range(0.022f, 0.032f);
    const Arc left = makeArc(gx - s, gy + s * 0.6f, -90.0f, 50.0f, s, std::max(0.6f, s * 0.12f));
    const Arc right = makeArc(gx + s, gy + s * 0.6f, -90.0f, 50.0f, s, std::max(0.6f, s * 0.12f));
    // Both wings go down as one shape, so the translucent white is not blended twice where they
    // meet.
    paint(l.bmp, [&](float x, float y) { return unite(left(x, y), right(x, y)); }, Rgba{255, 255, 255, 220}, gx - s * 2.2f, gy - s, gx + s * 2.2f, gy + s);
  }
}

void paintSnowfall(Land& l) {
  const int count = static_cast<int>(l.w / l.u * 70);
  for (int i = 0; i < count; ++i) {
    const float x = l.rnd.range(0, l.w), y = l.rnd.range(0, l.h), r = l.u * l.rnd.range(0.003f, 0.011f);
    // Softness never drops below one pixel, or the smallest flakes would flicker between hard dots
    // and nothing.
    softDisc(l.bmp, x, y, r, Rgba{255, 255, 255, static_cast<std::uint8_t>(l.rnd.range(120, 230))}, std::max(1.0f, r * 0.6f));
  }
}

// Petals and leaves: small lens shapes, each turned its own way.
void paintFalling(Land& l, const Rgba* colours, int colourCount, int count, float size) {
  for (int i = 0; i < count; ++i) {
    // Falling stops at 0.8h, which keeps the centres out of the lowest fifth of the picture.
    const float x = l.rnd.range(0, l.w), y = l.rnd.range(0, l.h * 0.8f), s = l.u * size * l.rnd.range(0.7f, 1.2f);
    const Turn turn(x, y, l.rnd.range(0, 180.0f));
    const Rgba c = colours[l.rnd.below(colourCount)];
    auto lens = [=](float px, float py) {
      const float u = turn.u(px, py), v = turn.v(px, py);
      // The overlap of two circles of radius s, their centres 0.6s either side of the middle. It
      // is 1.6s long and 0.8s thick, so the box of 1.2s each way holds it at any turn.
      return intersect(circle(u, v, 0, s * 0.6f, s), circle(u, v, 0, -s * 0.6f, s));
    };
    paint(l.bmp, lens, VerticalShade{lighten(c, 0.2f), c, y - s, y + s}, x - s * 1.2f, y - s * 1.2f, x + s * 1.2f, y + s * 1.2f);
  }
}

}  // namespace

Gradient monthSky(int month) {
  // Clamped as in paintMonth, so 0 gives January and 15 December. The middle colour is dropped, as
  // the gradient takes two.
  const MonthSky& s = kSkies[std::clamp(month, 1, 12) - 1];
  return {s.top, s.horizon};
}

void paintMonth(Bitmap& bmp, int month) {
  // Must come first: the month indexes kSkies and goes into the seed's name.
  month = std::clamp(month, 1, 12);
  char name[16];
  std::snprintf(name, sizeof name, "months/%02d", month);
  Land l{bmp, month, seasonOf(month), kSkies[month - 1], NameRandom(nameHash(name))};
  l.w = static_cast<float>(bmp.width), l.h = static_cast<float>(bmp.height);
  // u is the width on tall bitmaps and 0.55h on wide ones. At 1000x2000 it is 1000; at 2000x1000
  // it is 550, so w / u is about 3.6 and counts scaled by it grow to fill the extra width.
  l.u = std::min(l.w, l.h * 0.55f), l.ground = l.h;

  // The horizon colour appears twice to hold it level from the horizon down to the bottom edge.
  const Rgba stops[] = {l.sky.top, l.sky.middle, l.sky.horizon, l.sky.horizon};
  // At 1000x2000 this is 1 - 0.3 * 0.5 = 0.85, with the middle colour at 0.51. The upper limit
  // matters only for very narrow bitmaps, where u / h is below 1/6.
  const float horizon = std::clamp(1.0f - 0.3f * l.u / l.h, 0.5f, 0.95f);
  const float positions[] = {0.0f, horizon * 0.6f, horizon, 1.0f};
  fillVerticalStops(bmp, stops, positions, 4);
  // Stars precede the moon so that its disc covers them.
  if (l.night())
    for (int i = 0; i < static_cast<int>(40 * l.w / l.u); ++i)
      softDisc(bmp, l.rnd.range(0, l.w), l.rnd.range(0, l.h * 0.5f), l.rnd.range(0.4f, 1.1f) * l.u * 0.005f + 0.3f,
               Rgba{255, 250, 235, static_cast<std::uint8_t>(l.rnd.range(80, 220))}, 1.0f);
  paintSunOrMoon(l);
  if (!l.night()) paintClouds(l, l.season == Season::Summer ? 2 : 3);

  const Rgba horizonColour = l.sky.horizon;
  switch (l.season) {
    case Season::Winter: {
      // Haze shrinks from 0.5 to 0.08 towards the viewer, so the three snow layers stay
      // distinguishable.
      const Rgba hills[3] = {mix(palette::snow, horizonColour, 0.5f), mix(palette::snow, horizonColour, 0.28f), mix(palette::snow, horizonColour, 0.08f)};
      paintHills(l, hills);
      paintSnowfall(l);
      break;
    }
    case Season::Spring: {
      const Rgba hills[3] = {mix(Rgba::hex(0x9FD27F), horizonColour, 0.4f), mix(Rgba::hex(0x78C058), horizonColour, 0.12f), Rgba::hex(0x58A847)};
      paintHills(l, hills);
      const Rgba petals[] = {palette::blossom, Rgba::hex(0xFFD3E4), Rgba::hex(0xFFFFFF)};
      paintFalling(l, petals, 3, static_cast<int>(24 * l.w / l.u), 0.012f);
      break;
    }
    case Season::Summer: paintSea(l); break;
    case Season::Autumn: {
      const Rgba hills[3] = {mix(Rgba::hex(0xD89A66), horizonColour, 0.4f), mix(Rgba::hex(0xB8643A), horizonColour, 0.12f), Rgba::hex(0x8A4328)};
      paintHills(l, hills);
      const Rgba leaves[] = {palette::leafRed, palette::leafAmber, Rgba::hex(0xE8772E), Rgba::hex(0xC9A13B)};
      paintFalling(l, leaves, 4, static_cast<int>(18 * l.w / l.u), 0.016f);
      break;
    }
  }
}

}  // namespace quill::gfx::art
