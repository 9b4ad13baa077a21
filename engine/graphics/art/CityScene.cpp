// City backgrounds: a sky at one of five times of day, sun or moon, soft clouds, and a
// skyline in depth layers along the bottom. The stem of the picture name ("amsterdam"
// of "amsterdam3") builds the skyline, so a city's five pictures show the same place;
// the slot digit turns the time of day. Sizes are in units of U, the shorter of the
// width and about half the height, so a landscape thumbnail shows the same skyline
// wider instead of stretched.
#include <cctype>
#include <string>
#include <vector>

#include "engine/graphics/Palette.h"
#include "engine/graphics/art/ArtKit.h"
#include "engine/graphics/art/CityParts.h"
#include "engine/graphics/art/Painters.h"

namespace quill::gfx::art {

namespace {

struct PictureName {
  std::string stem;
  int slot = 0;  // 1 … 5 for "amsterdam1" … "amsterdam5", 0 without a digit
};

PictureName parse(std::string_view picture) {
  size_t end = picture.size();
  while (end > 0 && std::isdigit(static_cast<unsigned char>(picture[end - 1]))) --end;
  PictureName p{std::string(picture.substr(0, end))};
  if (end < picture.size() && picture.size() - end <= 2) p.slot = std::stoi(std::string(picture.substr(end)));
  if (p.stem.empty()) p.stem = std::string(picture);
  return p;
}

SkyLook lookOf(std::string_view picture) {
  const PictureName p = parse(picture);
  const std::uint32_t stem = nameHash(p.stem), whole = nameHash(picture);
  // A city's numbered pictures walk through all five times of day; a city with one
  // picture is seen by daylight more often than after dark.
  using T = TimeOfDay;
  static constexpr T weighted[] = {T::Day,  T::Day,    T::Day,    T::Day,    T::Day,  T::Day,  T::Dawn,
                                   T::Dawn, T::Dawn,   T::Dawn,   T::Sunset, T::Sunset, T::Sunset, T::Sunset,
                                   T::Dusk, T::Dusk,   T::Dusk,   T::Night,  T::Night, T::Night};
  const T time = p.slot > 0 ? static_cast<T>((stem + static_cast<std::uint32_t>(p.slot)) % 5u) : weighted[(stem >> 7) % std::size(weighted)];
  static constexpr palette::Sky skies[] = {palette::dawn, palette::day, palette::sunset, palette::dusk, palette::night};
  const palette::Sky& base = skies[static_cast<int>(time)];
  // Each picture turns the hue a little and its richness, so cities sharing a time of
  // day still differ.
  const float turn = (static_cast<float>(whole % 25u) - 12.0f);
  const float richness = 0.88f + 0.03f * static_cast<float>((whole >> 8) % 9u);
  const float brightness = 0.94f + 0.02f * static_cast<float>((whole >> 12) % 5u);
  auto adjust = [&](Rgba c) { return adjustHsv(c, turn, richness, brightness); };
  return {time, adjust(base.top), adjust(base.middle), adjust(base.horizon), adjust(base.land)};
}

constexpr float kWaterDepth = 0.16f;  // in U

// --- Sky -----------------------------------------------------------------------------

void paintSky(Scene& sc) {
  const float horizon = std::clamp(1.0f - 0.28f * sc.u / sc.h, 0.5f, 0.95f);
  const Rgba colours[] = {sc.look.top, sc.look.middle, sc.look.horizon, sc.look.horizon};
  const float positions[] = {0.0f, horizon * 0.58f, horizon, 1.0f};
  fillVerticalStops(sc.bmp, colours, positions, 4);
}

void paintGlow(Scene& sc, float cx, float cy, float radius, Rgba colour) {
  const float inv = 1.0f / radius;
  const int x0 = std::max(0, static_cast<int>(cx - radius)), x1 = std::min(sc.bmp.width, static_cast<int>(cx + radius) + 1);
  const int y0 = std::max(0, static_cast<int>(cy - radius)), y1 = std::min(sc.bmp.height, static_cast<int>(cy + radius) + 1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const float t = 1.0f - length(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy) * inv;
      if (t > 0) blendOver(sc.bmp.at(x, y), colour, t * t);
    }
}

void paintStars(Scene& sc, int count, float lowest) {
  for (int i = 0; i < count; ++i) {
    const float x = sc.rnd.range(0, sc.w), y = sc.rnd.range(0, sc.h * lowest) * sc.rnd.range(0.3f, 1.0f);
    const float r = sc.rnd.range(0.35f, 1.0f) * sc.u * 0.006f + 0.3f;
    const auto alpha = static_cast<std::uint8_t>(sc.rnd.range(90, 235));
    paint(sc.bmp, [=](float px, float py) { return circle(px, py, x, y, r); }, Rgba{255, 250, 235, alpha}, x - r, y - r, x + r, y + r);
    if (r > sc.u * 0.0055f) paintGlow(sc, x, y, r * 4.0f, Rgba{255, 250, 235, 50});
  }
}

void paintSunAndMoon(Scene& sc) {
  const float u = sc.u;
  NameRandom& rnd = sc.rnd;
  switch (sc.look.time) {
    case TimeOfDay::Day: {
      const float x = sc.w * rnd.range(0.18f, 0.82f), y = sc.h * rnd.range(0.1f, 0.2f), r = u * 0.055f;
      paintGlow(sc, x, y, r * 5.0f, Rgba{255, 250, 225, 70});
      paint(sc.bmp, [=](float px, float py) { return circle(px, py, x, y, r); }, Rgba{255, 252, 232, 255}, x - r, y - r, x + r, y + r);
      break;
    }
    case TimeOfDay::Dawn:
    case TimeOfDay::Sunset: {
      const bool dawn = sc.look.time == TimeOfDay::Dawn;
      const float x = sc.w / 2 + u * rnd.range(-0.35f, 0.35f), y = sc.ground - u * rnd.range(0.72f, 0.92f);
      const float r = u * (dawn ? 0.08f : 0.1f);
      const Rgba core = dawn ? Rgba::hex(0xFFF0C8) : Rgba::hex(0xFFE08A);
      paintGlow(sc, x, y, r * 6.0f, mix(core, sc.look.horizon, 0.3f).withAlpha(90));
      paint(sc.bmp, [=](float px, float py) { return circle(px, py, x, y, r); }, VerticalShade{lighten(core, 0.4f), core, y - r, y + r},
            x - r, y - r, x + r, y + r);
      break;
    }
    case TimeOfDay::Dusk:
    case TimeOfDay::Night: {
      const bool full = sc.look.time == TimeOfDay::Night;
      const float x = sc.w * rnd.range(0.2f, 0.8f), y = sc.h * rnd.range(0.1f, 0.22f), r = u * 0.05f;
      paintGlow(sc, x, y, r * 5.0f, Rgba{220, 230, 255, full ? std::uint8_t{55} : std::uint8_t{35}});
      const Rgba moon = Rgba::hex(0xFFF6DC);
      if (full) {
        paint(sc.bmp, [=](float px, float py) { return circle(px, py, x, y, r); }, moon, x - r, y - r, x + r, y + r);
        for (int i = 0; i < 3; ++i) {
          const float cx = x + r * rnd.range(-0.5f, 0.5f), cy = y + r * rnd.range(-0.5f, 0.5f), cr = r * rnd.range(0.12f, 0.25f);
          paint(sc.bmp, [=](float px, float py) { return intersect(circle(px, py, cx, cy, cr), circle(px, py, x, y, r)); },
                Rgba{200, 190, 170, 70}, cx - cr, cy - cr, cx + cr, cy + cr);
        }
      } else {  // a crescent: the disc without a shifted copy
        paint(sc.bmp, [=](float px, float py) { return cut(circle(px, py, x, y, r), circle(px, py, x + r * 0.45f, y - r * 0.25f, r * 0.88f)); },
              moon, x - r, y - r, x + r, y + r);
      }
      break;
    }
  }
}

void paintClouds(Scene& sc) {
  int count = 0;
  Rgba top{255, 255, 255, 230}, bottom{255, 255, 255, 230};
  const SkyLook& k = sc.look;
  switch (k.time) {
    case TimeOfDay::Day: count = 3, top = mix(Rgba{255, 255, 255, 195}, k.horizon, 0.1f), bottom = mix(Rgba{255, 255, 255, 175}, k.middle, 0.45f); break;
    case TimeOfDay::Dawn: count = 3, top = mix(Rgba::hex(0xFFE6E6, 220), k.horizon, 0.2f), bottom = mix(k.middle, k.top, 0.3f).withAlpha(200); break;
    case TimeOfDay::Sunset: count = 3, top = mix(Rgba::hex(0xFFD0A0, 230), k.horizon, 0.3f), bottom = mix(k.middle, k.land, 0.35f).withAlpha(220); break;
    case TimeOfDay::Dusk: count = 2, top = mix(k.middle, Rgba{255, 255, 255, 255}, 0.25f).withAlpha(105), bottom = mix(k.top, k.land, 0.2f).withAlpha(85); break;
    case TimeOfDay::Night: count = 2, top = mix(k.middle, Rgba{255, 255, 255, 255}, 0.18f).withAlpha(60), bottom = k.top.withAlpha(45); break;
  }
  count += sc.rnd.below(2);
  for (int i = 0; i < count; ++i) {
    const float cw = sc.u * sc.rnd.range(0.28f, 0.5f), ch = cw * 0.32f;
    const float cx = sc.rnd.range(-0.1f, 1.1f) * sc.w;
    const float base = sc.h * (0.12f + 0.42f * (static_cast<float>(i) + sc.rnd.next()) / static_cast<float>(count));
    // Puffs along the base, tallest in the middle; the bottom is cut flat.
    float px[5], py[5], pr[5];
    for (int k = 0; k < 5; ++k) {
      const float t = (static_cast<float>(k) - 2.0f) / 2.0f;
      pr[k] = ch * (0.55f + 0.45f * (1.0f - t * t)) * sc.rnd.range(0.8f, 1.1f);
      px[k] = cx + t * (cw / 2 - pr[k] * 0.6f);
      py[k] = base - pr[k] * 0.55f;
    }
    auto cloud = [=](float x, float y) {
      float d = capsule(x, y, cx - cw / 2 + ch * 0.3f, base - ch * 0.25f, cx + cw / 2 - ch * 0.3f, base - ch * 0.25f, ch * 0.25f);
      for (int k = 0; k < 5; ++k) d = smoothUnite(d, circle(x, y, px[k], py[k], pr[k]), ch * 0.12f);
      return intersect(d, y - base);
    };
    paint(sc.bmp, cloud, VerticalShade{top, bottom, base - ch * 1.1f, base}, cx - cw / 2 - ch, base - ch * 1.4f, cx + cw / 2 + ch, base, 1.6f);
  }
}

// --- Skyline ---------------------------------------------------------------------------

enum class Roof { Flat, Setback, Antenna, Spire, Gable, Dome, Stepped, Slant, Tree };

struct LayerShape {
  float minH, maxH, minW, maxW;
};
constexpr LayerShape kLayers[3] = {
    {0.30f, 0.72f, 0.07f, 0.15f},  // far
    {0.18f, 0.52f, 0.08f, 0.16f},  // middle
    {0.07f, 0.24f, 0.10f, 0.21f},  // near
};
constexpr float kTallest = 0.9f;  // no building reaches higher, in U

Roof pickRoof(NameRandom& rnd, const CityTraits& traits, int layer) {
  if (layer == 2 && rnd.chance(traits.trees)) return Roof::Tree;
  if (traits.gables && layer > 0) {
    static constexpr Roof gabled[] = {Roof::Gable, Roof::Gable, Roof::Stepped, Roof::Stepped, Roof::Gable, Roof::Flat};
    return gabled[rnd.below(6)];
  }
  if (rnd.chance(traits.modern)) {
    static constexpr Roof modern[] = {Roof::Flat, Roof::Flat, Roof::Setback, Roof::Antenna, Roof::Spire, Roof::Slant, Roof::Stepped};
    return modern[rnd.below(7)];
  }
  static constexpr Roof old[] = {Roof::Gable, Roof::Gable, Roof::Flat, Roof::Dome, Roof::Spire, Roof::Stepped};
  return old[rnd.below(6)];
}

// Adds one building with its left edge at x0; returns its body for the windows.
Body addBuilding(Silhouette& sil, float x0, float w, float top, Roof roof, float u) {
  const float cx = x0 + w / 2, x1 = x0 + w;
  switch (roof) {
    case Roof::Flat: sil.addRect(x0, x1, top); break;
    case Roof::Setback:
      sil.addRect(x0, x1, top);
      sil.addRect(cx - w * 0.3f, cx + w * 0.3f, top - w * 0.35f);
      break;
    case Roof::Antenna:
      sil.addRect(x0, x1, top);
      sil.addRect(cx - u * 0.006f, cx + u * 0.006f, top - w * 0.9f);
      break;
    case Roof::Spire: {
      const float half = w * 0.22f, tall = w * 1.1f;
      sil.addRect(x0, x1, top);
      sil.add(cx - half, cx + half, [=](float x) { return top - tall * (1.0f - std::fabs(x - cx) / half); });
      break;
    }
    case Roof::Gable: {
      const float tall = w * 0.42f;
      sil.add(x0, x1, [=](float x) { return top - tall * (1.0f - std::fabs(x - cx) / (w / 2)); });
      break;
    }
    case Roof::Dome: {
      const float r = w * 0.4f;
      sil.addRect(x0, x1, top);
      sil.add(cx - r, cx + r, [=](float x) { return top - std::sqrt(std::max(r * r - (x - cx) * (x - cx), 0.0f)); });
      sil.addRect(cx - u * 0.004f, cx + u * 0.004f, top - r - u * 0.03f);
      break;
    }
    case Roof::Stepped:
      sil.addRect(x0, x1, top);
      sil.addRect(cx - w * 0.34f, cx + w * 0.34f, top - w * 0.25f);
      sil.addRect(cx - w * 0.17f, cx + w * 0.17f, top - w * 0.5f);
      break;
    case Roof::Slant: {
      const float rise = w * 0.45f;
      sil.add(x0, x1, [=](float x) { return top - rise * (x - x0) / w; });
      break;
    }
    case Roof::Tree: {
      // A round canopy on a short trunk: no windows.
      const float r = w * 0.45f, cy = top + r;
      sil.add(cx - r, cx + r, [=](float x) { return cy - std::sqrt(std::max(r * r - (x - cx) * (x - cx), 0.0f)); });
      return {x0, x0, top};
    }
  }
  return {x0, x1, top};
}

// Fills a layer outward from the middle, so wider pictures of the same city extend
// the same skyline at both sides.
std::vector<Body> buildLayer(Scene& sc, Silhouette& sil, int layer, float clearFrom, float clearTo, float clearHeight) {
  const LayerShape& shape = kLayers[layer];
  std::vector<Body> bodies;
  const std::uint32_t seed = nameHash(sc.stem) + static_cast<std::uint32_t>(layer) * 0x9E3779B9u;
  for (int side = 0; side < 2; ++side) {
    NameRandom rnd(seed ^ (side ? 0x68E31DA4u : 0x1B56C4E9u));
    float x = sc.w / 2 - sc.u * 0.04f * static_cast<float>(layer);
    const float limit = side ? -sc.u * 0.25f : sc.w + sc.u * 0.25f;
    while (side ? x > limit : x < limit) {
      const float w = sc.u * rnd.range(shape.minW, shape.maxW) * sc.traits.width;
      float height = sc.u * rnd.range(shape.minH, shape.maxH) * sc.traits.height;
      if (rnd.chance(0.12f)) height *= 1.25f;  // the odd tall one
      height = std::min(height, sc.u * kTallest);
      const Roof roof = pickRoof(rnd, sc.traits, layer);
      const float x0 = side ? x - w : x;
      if (x0 + w > clearFrom && x0 < clearTo) height = std::min(height, clearHeight);
      bodies.push_back(addBuilding(sil, x0, w, sc.ground - height, roof, sc.u));
      const float step = w * rnd.range(0.82f, 1.08f) + (rnd.chance(sc.traits.gaps) ? sc.u * rnd.range(0.02f, 0.06f) : 0.0f);
      x += side ? -step : step;
    }
  }
  return bodies;
}

void paintWindows(Scene& sc, const std::vector<Body>& bodies, int layer) {
  float lit = 0;
  switch (sc.look.time) {
    case TimeOfDay::Night: lit = 0.4f; break;
    case TimeOfDay::Dusk: lit = 0.3f; break;
    case TimeOfDay::Sunset: lit = 0.12f; break;
    default: return;
  }
  NameRandom rnd(nameHash(sc.stem) ^ (0x51ED27u + static_cast<std::uint32_t>(layer)));
  const float ww = sc.u * (layer == 2 ? 0.016f : 0.011f), wh = ww * 1.3f, gap = ww * 0.9f;
  const Rgba light = palette::windowLight.withAlpha(layer == 2 ? 225 : 160);
  for (const Body& b : bodies) {
    const float inner = b.x1 - b.x0 - 2 * gap;
    if (inner < ww) continue;
    const int cols = static_cast<int>((inner + gap) / (ww + gap));
    const float start = b.x0 + (b.x1 - b.x0 - (static_cast<float>(cols) * (ww + gap) - gap)) / 2;
    for (float y = b.top + gap * 1.5f; y + wh < sc.bmp.height; y += wh + gap)
      for (int c = 0; c < cols; ++c)
        if (rnd.chance(lit)) {
          const float x = start + static_cast<float>(c) * (ww + gap);
          fillRect(sc.bmp, x, y, x + ww, y + wh, light);
        }
  }
}

// A layer's colour row by row: from its own tone at the top towards `haze` below.
std::vector<Rgba> layerRows(const Scene& sc, Rgba tone, Rgba haze, float hazeAmount) {
  std::vector<Rgba> rows(static_cast<size_t>(sc.bmp.height));
  const float from = sc.ground - sc.u * 0.5f;
  for (int y = 0; y < sc.bmp.height; ++y)
    rows[static_cast<size_t>(y)] = mix(tone, haze, hazeAmount * smoothstep(from, sc.ground, static_cast<float>(y)));
  return rows;
}

void paintWater(Scene& sc) {
  const float top = sc.shore;
  const int y0 = static_cast<int>(top);
  const Rgba deep = mix(sc.look.horizon, sc.look.land, 0.55f), shallow = mix(sc.look.horizon, sc.look.land, 0.3f);
  for (int y = y0; y < sc.bmp.height; ++y) {
    const float t = static_cast<float>(y - y0) / std::max(1.0f, sc.ground - top);
    // The reflection of what stands above the shore, wavering row by row.
    const int source = std::max(0, 2 * y0 - y - 1);
    const int shift = static_cast<int>(std::lround(std::sin(static_cast<float>(y) * 1.7f) * (1.0f + 2.0f * t)));
    const Rgba water = mix(shallow, deep, t);
    for (int x = 0; x < sc.bmp.width; ++x) {
      const Rgba above = sc.bmp.at(std::clamp(x + shift, 0, sc.bmp.width - 1), source);
      sc.bmp.at(x, y) = mix(above, water, 0.5f + 0.3f * t);
    }
  }
  // Ripples: faint light dashes.
  NameRandom rnd(nameHash(sc.stem) ^ 0xA11CEu);
  const int count = static_cast<int>(sc.w / sc.u * 14);
  for (int i = 0; i < count; ++i) {
    const float x = rnd.range(0, sc.w), y = rnd.range(top + 2, sc.ground), len = sc.u * rnd.range(0.03f, 0.08f);
    fillRect(sc.bmp, x, y, x + len, y + std::max(1.0f, sc.u * 0.004f), Rgba{255, 255, 255, 40});
  }
}

}  // namespace

void paintCity(Bitmap& bmp, std::string_view picture) {
  const PictureName name = parse(picture);
  Scene sc{bmp, name.stem, lookOf(picture), traitsOf(name.stem), NameRandom(nameHash(picture) ^ 0xC17Eu)};
  sc.w = static_cast<float>(bmp.width), sc.h = static_cast<float>(bmp.height);
  sc.u = std::min(sc.w, sc.h * 0.55f), sc.ground = sc.h;
  sc.shore = sc.traits.water ? sc.ground - sc.u * kWaterDepth : sc.ground;

  paintSky(sc);
  switch (sc.look.time) {
    case TimeOfDay::Night: paintStars(sc, static_cast<int>(70 * sc.w / sc.u), 0.6f); break;
    case TimeOfDay::Dusk: paintStars(sc, static_cast<int>(25 * sc.w / sc.u), 0.4f); break;
    default: break;
  }
  paintSunAndMoon(sc);
  paintClouds(sc);

  const Rgba horizon = sc.look.horizon, land = sc.look.land;
  if (sc.traits.mountains != Mountains::None) paintMountains(sc, mix(horizon, land, 0.3f));

  const Rgba far = mix(horizon, land, 0.34f), middle = mix(horizon, land, 0.6f), near = mix(horizon, land, 0.84f);
  const Landmark& landmark = sc.traits.landmark;
  const float lx = sc.w / 2 + sc.u * landmark.offset;
  const float clearFrom = lx - sc.u * landmark.halfWidth, clearTo = lx + sc.u * landmark.halfWidth;
  const bool hasLandmark = landmark.kind != LandmarkKind::None;

  Silhouette farSil(bmp.width);
  buildLayer(sc, farSil, 0, hasLandmark ? clearFrom : 0, hasLandmark ? clearTo : 0, sc.u * 0.25f);
  const std::vector<Rgba> farRows = layerRows(sc, far, horizon, 0.35f);
  farSil.paint(bmp, [&](int y) { return farRows[static_cast<size_t>(y)]; });

  // Most landmarks stand behind the middle layer; a bridge or a waterfront one before it.
  const bool front = landmark.kind == LandmarkKind::Bridge || landmark.kind == LandmarkKind::Opera;
  // After dark, landmarks are floodlit.
  const Rgba lit = palette::windowLight;
  if (hasLandmark && !front) paintLandmark(sc, lx, sc.dark() ? mix(middle, lit, 0.42f) : mix(far, middle, 0.45f));

  Silhouette midSil(bmp.width);
  const std::vector<Body> midBodies =
      buildLayer(sc, midSil, 1, hasLandmark ? clearFrom : 0, hasLandmark ? clearTo : 0, sc.u * landmark.clearance);
  const std::vector<Rgba> midRows = layerRows(sc, middle, far, 0.25f);
  midSil.paint(bmp, [&](int y) { return midRows[static_cast<size_t>(y)]; });
  paintWindows(sc, midBodies, 1);
  if (hasLandmark && front) paintLandmark(sc, lx, sc.dark() ? mix(middle, lit, 0.4f) : mix(middle, near, 0.4f));

  if (sc.traits.water) {
    paintWater(sc);
  } else {
    Silhouette nearSil(bmp.width);
    const std::vector<Body> nearBodies =
        buildLayer(sc, nearSil, 2, hasLandmark ? clearFrom : 0, hasLandmark ? clearTo : 0, sc.u * std::min(landmark.clearance, 0.11f));
    nearSil.paint(bmp, [&](int) { return near; });
    paintWindows(sc, nearBodies, 2);
  }
  if (sc.traits.palms) paintPalms(sc, near);
}

Gradient citySky(std::string_view picture) {
  const SkyLook look = lookOf(picture);
  return {look.top, look.horizon};
}

}  // namespace quill::gfx::art
