// Landmarks in a city's skyline. Heights and widths are in U (see CityScene.cpp),
// measured up from the shore.
#include <cmath>

#include "engine/graphics/Palette.h"
#include "engine/graphics/art/CityParts.h"

namespace quill::gfx::art {

namespace {

using L = LandmarkKind;

// --- Shapes on the ground -------------------------------------------------------------

struct Ground {
  Scene& sc;
  // Most helpers only add outlines here, and paintLandmark fills them together at the end. What a
  // helper paints directly into the bitmap therefore lies under that fill unless the helper's case
  // returns early.
  Silhouette& sil;
  float x;  // the landmark's centre in pixels
  // Landmarks are drawn a little larger than the unit, to stand out of the skyline.
  static constexpr float kScale = 1.35f;
  // With u = 200, 0.1 units become 0.1 * 200 * 1.35 = 27 pixels.
  float px(float units) const { return units * sc.u * kScale; }
  // y grows downwards, so a greater height gives a smaller y; height 0 is the shore itself.
  float top(float height) const { return sc.shore - height * sc.u * kScale; }
  // A column of half width `half` rising to `height`, centred `dx` from the landmark.
  void column(float dx, float half, float height) { sil.addRect(x + px(dx - half), x + px(dx + half), top(height)); }
  // A column narrowing from `halfLow` at `from` to `halfHigh` at `to`.
  void taper(float dx, float halfLow, float halfHigh, float from, float to) {
    const float cx = x + px(dx), lo = px(halfLow), hi = px(halfHigh);
    sil.add(cx - lo, cx + lo, [=, this](float sx) {
      // The top is flat within hi of the centre. Outside it the edge falls in a straight line,
      // from `to` at d = hi to `from` at d = lo. The lower limit on the divisor avoids dividing by
      // zero when both widths are equal.
      const float d = std::fabs(sx - cx);
      if (d <= hi) return top(to);
      return top(from + (to - from) * (lo - d) / std::max(lo - hi, 1e-3f));
    });
  }
  void dome(float dx, float radius, float base, float pointed = 0.0f) {
    const float cx = x + px(dx), r = px(radius), b = top(base);
    sil.add(cx - r, cx + r, [=](float sx) {
      // Limiting d to 1 keeps the base of pow from going negative, which with a fractional
      // exponent would give NaN.
      const float d = std::min(std::fabs(sx - cx) / r, 1.0f);
      // With pointed = 0 this is a half circle. With 0.3 the dome is 1.3 radii high, and the
      // exponent of 0.8 draws it in faster towards the tip.
      return b - r * std::pow(1.0f - d * d, 0.5f + pointed) * (1.0f + pointed);
    });
  }
};

// The tower is painted at once so the arch between its legs can be cut out again,
// showing what was behind.
void latticeTower(Ground& g, float height, float halfBase, Rgba colour) {
  const float cx = g.x, hb = g.px(halfBase);
  // The height falls steeply near the centre and flattens towards the feet: halfway out it is 1 -
  // 0.5^(1/1.8), about 0.32 of the full height.
  g.sil.add(cx - hb, cx + hb, [&](float sx) { return g.top(height * (1.0f - std::pow(std::fabs(sx - cx) / hb, 1.0f / 1.8f))); });
  g.column(0, halfBase * 0.64f, height * 0.25f);  // the two platforms
  g.column(0, halfBase * 0.34f, height * 0.52f);
  g.column(0, 0.006f, height + 0.05f);
  const float archHalf = hb * 0.56f, archTop = g.top(height * 0.2f), base = g.sc.shore;
  // This must be taken before the tower is painted, as it is what restore puts back inside the
  // arch.
  const Bitmap behind = g.sc.bmp;
  g.sil.paint(g.sc.bmp, [&](int) { return colour; });
  // The ellipse is centred on the shore and the restored box ends there, so its upper half alone
  // makes the arch.
  auto arch = [=](float x, float y) { return ellipse(x, y, cx, base, archHalf, base - archTop); };
  restore(g.sc.bmp, behind, arch, cx - archHalf, archTop, cx + archHalf, base);
}

void mosque(Ground& g) {
  g.column(0, 0.17f, 0.2f);
  g.dome(0, 0.17f, 0.2f);
  g.column(0, 0.005f, 0.42f);
  for (float side : {-1.0f, 1.0f}) {
    g.column(side * 0.2f, 0.09f, 0.14f);
    g.dome(side * 0.2f, 0.085f, 0.14f);
    for (const float dx : {0.31f, 0.40f}) {
      // The inner minaret of each pair is the taller one, 0.56 against 0.48.
      const float tall = dx < 0.35f ? 0.56f : 0.48f;
      g.column(side * dx, 0.014f, tall);
      // This wider column stops at 72 percent of the height, so the shaft steps in above it.
      g.column(side * dx, 0.022f, tall * 0.72f);  // the balcony
      g.taper(side * dx, 0.017f, 0.0015f, tall, tall + 0.09f);
    }
  }
}

void clockTower(Ground& g, Scene& sc, Rgba colour) {
  // A column has a top but no base of its own, so pieces are nested: wide and low ones first,
  // narrow and tall ones inside them, which gives the stepped outline.
  g.column(0, 0.05f, 0.5f);
  g.column(0, 0.04f, 0.56f);
  g.taper(0, 0.042f, 0.004f, 0.56f, 0.7f);
  g.column(0, 0.004f, 0.76f);
  for (float side : {-1.0f, 1.0f}) g.taper(side * 0.045f, 0.007f, 0.001f, 0.5f, 0.56f);
  // The long hall beside it, with its pinnacles and a second tower at the far end.
  g.column(-0.25f, 0.2f, 0.17f);
  // Nine points spaced 0.045 apart, from -0.07 to -0.43, which keeps them on the hall's roof
  // between -0.45 and -0.05.
  for (int i = 0; i < 9; ++i) g.taper(-0.07f - 0.045f * static_cast<float>(i), 0.006f, 0.001f, 0.17f, 0.215f);
  g.column(-0.45f, 0.05f, 0.38f);
  for (float dx : {-0.49f, -0.41f}) g.taper(dx, 0.008f, 0.001f, 0.38f, 0.44f);
  // Clock faces, lit after dark.
  const Rgba face = sc.dark() ? palette::windowLight : mix(colour, sc.look.horizon, 0.45f);
  const float cx = g.x, cy = g.top(0.445f), r = g.px(0.028f);
  paint(sc.bmp, [=](float x, float y) { return circle(x, y, cx, cy, r); }, face, cx - r, cy - r, cx + r, cy + r);
}

void stack(Ground& g, const float (*steps)[2], int count, float spireFrom, float spireTo, float wobble = 0.0f) {
  // Each step is a half width and a height. The array arrives as a bare pointer, so count must
  // match its length. A wobble shifts even steps left and odd ones right, which makes the setbacks
  // uneven.
  for (int i = 0; i < count; ++i) g.column(wobble * static_cast<float>(i % 2 ? 1 : -1), steps[i][0], steps[i][1]);
  g.taper(0, 0.012f, 0.0015f, spireFrom, spireTo);
}

void onionDomes(Ground& g, Scene& sc, Rgba colour) {
  g.column(0, 0.22f, 0.16f);
  struct Tower {
    float dx, half, height;
  };
  static constexpr Tower towers[] = {{-0.16f, 0.028f, 0.3f}, {-0.08f, 0.034f, 0.38f}, {0.0f, 0.04f, 0.42f}, {0.09f, 0.034f, 0.35f}, {0.17f, 0.028f, 0.28f}};
  for (const Tower& t : towers) {
    g.column(t.dx, t.half, t.height);
    // The bulb's centre lies 0.75 radii above the column's top, so the column reaches into the
    // bulb and no gap is left.
    const float cx = g.x + g.px(t.dx), r = g.px(t.half * 1.35f), cy = g.top(t.height) - r * 0.75f;
    auto onion = [=](float x, float y) {
      return smoothUnite(circle(x, y, cx, cy, r), triangle(x, y, cx - r * 0.5f, cy - r * 0.5f, cx + r * 0.5f, cy - r * 0.5f, cx, cy - r * 2.1f), r * 0.3f);
    };
    // The bulb is wider than its column and curves in again below. An outline that has one top for
    // each x can't show that, so it is painted directly.
    paint(sc.bmp, onion, colour, cx - r * 1.2f, cy - r * 2.3f, cx + r * 1.2f, cy + r * 1.2f);
    // The factor 3.1 is in bulb radii. The bulb's tip lies at 0.75 + 2.1 = 2.85 radii, so the
    // finial stands 0.25 radii above it.
    g.column(t.dx, 0.003f, t.height + t.half * 1.35f * 3.1f);
  }
  g.taper(0, 0.045f, 0.004f, 0.42f, 0.6f);  // the tent roof of the middle tower
}

void pyramids(Ground& g, Scene& sc, Rgba colour) {
  struct Pyramid {
    float dx, half, height;
  };
  // Later pyramids cover earlier ones, so the largest comes last and stands in front.
  static constexpr Pyramid all[] = {{0.36f, 0.12f, 0.15f}, {-0.2f, 0.22f, 0.3f}, {0.12f, 0.27f, 0.37f}};
  // Each pyramid is painted whole, then its sunlit half a shade lighter.
  for (const Pyramid& p : all) {
    // Each pyramid has its own outlines instead of the shared one; merged into one outline they
    // would lose the edges where they overlap.
    Silhouette whole(sc.bmp.width), lit(sc.bmp.width);
    const float cx = g.x + g.px(p.dx), half = g.px(p.half), tall = g.px(p.height);
    auto slope = [=](float sx) { return sc.shore - tall * (1.0f - std::fabs(sx - cx) / half); };
    whole.add(cx - half, cx + half, slope);
    lit.add(cx, cx + half, slope);
    whole.paint(sc.bmp, [&](int) { return colour; });
    lit.paint(sc.bmp, [&](int) { return mix(colour, sc.look.horizon, 0.22f); });
  }
}

void bridge(Scene& sc, float cx, Rgba colour) {
  // The bridge is measured in plain u, without Ground's enlargement. With u = 200 the deck lies 7
  // pixels above the shore and the towers rise 110 above the deck.
  const float u = sc.u, deck = sc.shore - u * 0.035f, towerTop = deck - u * 0.55f;
  const float span = u * 0.32f;
  Bitmap& bmp = sc.bmp;
  // The cable never gets thinner than one pixel, so it stays visible in small pictures.
  const float thin = std::max(1.0f, u * 0.005f);
  fillRect(bmp, 0, deck, sc.w, deck + u * 0.018f, colour);
  for (float side : {-1.0f, 1.0f}) {
    const float tx = cx + side * span;
    // Each tower has two legs, which go on below the deck down to sc.ground.
    for (float leg : {-1.0f, 1.0f}) fillRect(bmp, tx + leg * u * 0.016f - u * 0.008f, towerTop, tx + leg * u * 0.016f + u * 0.008f, sc.ground, colour);
    for (float k : {0.0f, 0.3f, 0.6f}) fillRect(bmp, tx - u * 0.024f, towerTop + k * (deck - towerTop), tx + u * 0.024f, towerTop + k * (deck - towerTop) + u * 0.012f, colour);
  }
  // Cables: a sag between the towers and down to the deck beyond them.
  auto cableAt = [=](float x) {
    const float d = std::fabs(x - cx), low = deck - u * 0.03f;
    // A parabola between the towers: it hangs 0.03 u above the deck in the middle and reaches the
    // tower top at d = span, where the outer curve starts at the same height.
    if (d <= span) return low + (towerTop - low) * (d / span) * (d / span);
    // t runs from 0 at the tower to 1 at half a u beyond it, and stays at 1 from there. At t = 0.5
    // the cable has already dropped 0.75 of the way, and it meets the deck level.
    const float t = std::min((d - span) / (u * 0.5f), 1.0f);
    return towerTop + (deck - towerTop) * (1.0f - (1.0f - t) * (1.0f - t));
  };
  // Distance to the curve: the vertical gap divided by the curve's steepness.
  auto cable = [=](float x, float y) {
    const float slope = cableAt(x + 0.5f) - cableAt(x - 0.5f);
    // Without the division the cable would look thinner where it is steep, since the vertical gap
    // overstates the true distance there.
    return (std::fabs(y - cableAt(x)) - thin * 0.5f) / std::sqrt(1.0f + slope * slope);
  };
  paint(bmp, cable, colour, 0, towerTop - 2, sc.w, deck);
  // Starting at the remainder of cx puts a hanger at the centre, so the hangers keep their place
  // on the bridge wherever it stands.
  for (float x = std::fmod(cx, u * 0.03f); x < sc.w; x += u * 0.03f) {
    const float y = cableAt(x);
    // Where the cable has come down to the deck there is nothing left to hang, so no hanger is
    // drawn.
    if (y < deck - 1) fillRect(bmp, x, y, x + std::max(1.0f, u * 0.003f), deck, colour.withAlpha(170));
  }
}

void opera(Ground& g, Scene& sc, Rgba colour) {
  g.column(-0.04f, 0.28f, 0.05f);
  // The platform is painted now so that the shells can go over it in a lighter tone. The case in
  // paintLandmark returns, because a second fill would cover them.
  g.sil.paint(sc.bmp, [&](int) { return colour; });
  Silhouette shells(sc.bmp.width);
  struct Shell {
    float from, to, height;
  };
  static constexpr Shell all[] = {{-0.27f, -0.07f, 0.2f}, {-0.15f, 0.04f, 0.25f}, {-0.03f, 0.14f, 0.2f}, {0.07f, 0.2f, 0.13f}};
  for (const Shell& s : all) {
    const float x0 = g.x + g.px(s.from), x1 = g.x + g.px(s.to), tall = g.px(s.height), platform = g.top(0.05f);
    shells.add(x0, x1, [=](float sx) {
      const float t = (sx - x0) / (x1 - x0);
      // The shell climbs in a curve to its peak at 86 percent of its width, then drops in a
      // straight line. Halfway up the curve's run it has reached 0.5^0.6, about 0.66 of its
      // height.
      const float rise = t < 0.86f ? std::pow(t / 0.86f, 0.6f) : (1.0f - t) / 0.14f;
      return platform - tall * rise;
    });
  }
  shells.paint(sc.bmp, [&](int) { return mix(colour, sc.look.horizon, sc.dark() ? 0.25f : 0.4f); });
}

void pagoda(Ground& g, Scene& sc, Rgba colour) {
  g.column(0, 0.12f, 0.04f);
  float base = 0.04f;
  for (int i = 0; i < 5; ++i) {
    // Storeys shrink on the way up: the half width goes from 0.075 to 0.039 and the height from
    // 0.072 to 0.052.
    const float body = 0.075f - 0.009f * static_cast<float>(i), height = 0.072f - 0.005f * static_cast<float>(i);
    g.column(0, body, base + height);
    // The roof: wider than the storey, its eaves curling up at the tips.
    const float cx = g.x, y = g.top(base + height), half = g.px(body + 0.05f), roof = g.px(0.028f);
    auto eaves = [=](float x, float py) {
      const float slab = trapezoid(x, py, cx, y - roof * 0.5f, half * 0.55f, half, roof * 0.5f);
      // Mirroring x about the centre draws both curled tips with one triangle.
      const float ax = std::fabs(x - cx);
      const float tip = triangle(ax, py, half, y, half - roof * 1.6f, y, half * 1.05f, y - roof * 1.3f);
      return unite(slab, tip);
    };
    paint(sc.bmp, eaves, colour, cx - half * 1.06f, y - roof * 1.4f, cx + half * 1.06f, y + 1);
    // The added 0.028 is the thickness of the roof, so the next storey starts on top of it. The
    // first roof sits at 0.112 and the second storey at 0.14.
    base += height + 0.028f;
  }
  g.column(0, 0.006f, base + 0.12f);
  for (int i = 0; i < 4; ++i) g.column(0, 0.011f, base + 0.018f + 0.022f * static_cast<float>(i));
}

void temple(Ground& g, Scene& sc, Rgba colour) {
  const float cx = g.x;
  g.sil.add(cx - g.px(0.7f), cx + g.px(0.7f), [&](float sx) {
    // t runs from -1 to 1 across the hill, a parabola 0.22 high; halfway out it is still 0.165
    // high.
    const float t = (sx - cx) / g.px(0.7f);
    return g.top(0.22f * (1.0f - t * t));
  });
  g.column(0, 0.18f, 0.24f);
  // The eight columns rise from the platform at 0.24 to 0.35. Their centres are about 0.043 apart
  // and each is 0.024 wide, so the sky shows between them.
  for (int i = 0; i < 8; ++i) g.column(-0.15f + 0.3f * static_cast<float>(i) / 7.0f, 0.012f, 0.35f);
  const float top = g.top(0.35f), half = g.px(0.178f);
  // The extra pixel at the bottom overlaps the column tops, so that rounding leaves no seam.
  fillRect(sc.bmp, cx - half, top - g.px(0.032f), cx + half, top + 1, colour);
  const float apex = top - g.px(0.032f) - g.px(0.055f);
  auto pediment = [=](float x, float y) { return triangle(x, y, cx - half, top - g.px(0.032f), cx + half, top - g.px(0.032f), cx, apex); };
  paint(sc.bmp, pediment, colour, cx - half, apex, cx + half, top);
}

void spires(Ground& g, Scene& sc, Rgba colour) {
  g.column(0, 0.16f, 0.2f);
  static constexpr float heights[] = {0.42f, 0.5f, 0.56f, 0.64f, 0.6f, 0.54f, 0.48f, 0.4f};
  for (int i = 0; i < 8; ++i) {
    // Spreads the eight spires evenly from -0.125 to 0.125.
    const float dx = -0.125f + 0.25f * static_cast<float>(i) / 7.0f;
    g.taper(dx, 0.019f, 0.005f, 0.2f, heights[i]);
    const float cx = g.x + g.px(dx), cy = g.top(heights[i]), r = g.px(0.011f);
    // The ball is wider than the spire's tip, 0.011 against 0.005, and overhangs it, so it is
    // painted directly.
    paint(sc.bmp, [=](float x, float y) { return circle(x, y, cx, cy, r); }, colour, cx - r, cy - r, cx + r, cy + r);
  }
}

}  // namespace

// Cases that end in break leave their outline in sil for the fill at the bottom. Cases that return
// have painted themselves already, or have nothing to paint. A new landmark has to choose the
// right ending.
void paintLandmark(Scene& sc, float x, Rgba colour) {
  Silhouette sil(sc.bmp.width);
  Ground g{sc, sil, x};
  // Pairs of half width and height, each narrower and taller than the last. The last height in
  // each table equals the spireFrom passed to stack, so the spire starts where the steps end.
  static constexpr float empire[][2] = {{0.11f, 0.26f}, {0.085f, 0.4f}, {0.06f, 0.5f}, {0.04f, 0.56f}, {0.025f, 0.6f}};
  static constexpr float burj[][2] = {{0.075f, 0.18f}, {0.06f, 0.34f}, {0.047f, 0.48f}, {0.035f, 0.6f},
                                      {0.025f, 0.7f},  {0.016f, 0.78f}, {0.01f, 0.84f}};
  static constexpr float twin[][2] = {{0.04f, 0.4f}, {0.033f, 0.55f}, {0.025f, 0.64f}, {0.017f, 0.7f}};
  switch (sc.traits.landmark.kind) {
    case L::None: return;
    case L::LatticeTower:
      if (sc.stem == "tokyo")
        latticeTower(g, 0.66f, 0.13f, colour);
      else
        latticeTower(g, 0.78f, 0.16f, colour);
      return;
    case L::Mosque: mosque(g); break;
    case L::ClockTower: clockTower(g, sc, colour); break;
    case L::Skyscraper: stack(g, empire, 5, 0.6f, 0.76f); break;
    case L::Megatall: stack(g, burj, 7, 0.84f, 0.98f, 0.006f); break;
    case L::Needle: {
      g.taper(0, 0.035f, 0.012f, 0.0f, 0.55f);
      // The mast starts at 0.55, where the shaft below it ends.
      g.taper(0, 0.01f, 0.002f, 0.55f, 0.86f);
      const float cx = x, cy = g.top(0.52f), hw = g.px(0.055f), hh = g.px(0.022f), top = g.top(0.66f), r = g.px(0.018f);
      // Pod and ball stick out beyond the thin shaft, so they are painted directly and not added
      // to the outline.
      paint(sc.bmp, [=](float px, float py) { return unite(roundBox(px, py, cx, cy, hw, hh, hh), circle(px, py, cx, top, r)); }, colour,
            cx - hw, top - r, cx + hw, cy + hh);
      break;
    }
    case L::NeedleSphere: {
      g.taper(0, 0.03f, 0.012f, 0.0f, 0.52f);
      g.column(0, 0.006f, 0.8f);
      const float cx = x, cy = g.top(0.56f), r = g.px(0.05f);
      paint(sc.bmp, [=](float px, float py) { return circle(px, py, cx, cy, r); }, colour, cx - r, cy - r, cx + r, cy + r);
      break;
    }
    case L::OnionDomes: onionDomes(g, sc, colour); break;
    case L::Pyramids: pyramids(g, sc, colour); return;
    // The reddish tint applies to this one city, and only when it is not dark.
    case L::Bridge: bridge(sc, x, sc.traits.water && sc.stem == "sanfrancisco" && !sc.dark() ? mix(colour, Rgba::hex(0xB8402E), 0.45f) : colour); return;
    case L::Opera: opera(g, sc, colour); return;
    case L::TwinTowers: {
      for (float side : {-1.0f, 1.0f}) {
        // A second Ground with a shifted centre but the same outline, so both towers are filled
        // together at the end.
        Ground tower{sc, sil, x + side * g.px(0.075f)};
        stack(tower, twin, 4, 0.7f, 0.84f);
      }
      const float y = g.top(0.37f);
      // The bridge between the towers hangs over an open gap. An outline would fill everything
      // below it, so it is a rectangle of its own.
      fillRect(sc.bmp, x - g.px(0.075f), y, x + g.px(0.075f), y + g.px(0.014f), colour);
      break;
    }
    case L::Campanile:
      g.column(0, 0.04f, 0.5f);
      g.taper(0, 0.036f, 0.002f, 0.5f, 0.66f);
      for (float dx : {-0.28f, -0.18f, -0.08f}) {
        g.column(dx, 0.05f, 0.16f);
        g.dome(dx, 0.045f, 0.16f, 0.3f);
        g.column(dx, 0.004f, 0.26f);
      }
      break;
    case L::Cathedral:
      g.column(-0.1f, 0.26f, 0.14f);
      g.column(0, 0.15f, 0.2f);
      // The dome ends at 0.2 + 0.15 * 1.25, about 0.39, so the lantern at 0.43 rises above it.
      g.dome(0, 0.15f, 0.2f, 0.25f);
      g.column(0, 0.018f, 0.43f);
      g.taper(0, 0.018f, 0.002f, 0.43f, 0.47f);
      g.column(0.27f, 0.04f, 0.5f);
      break;
    case L::GreatDome:
      g.column(0, 0.3f, 0.12f);
      g.column(0, 0.12f, 0.24f);
      // Slightly pointed, it ends at 0.24 + 0.12 * 1.15, about 0.38, below the lantern's 0.42.
      g.dome(0, 0.12f, 0.24f, 0.15f);
      g.column(0, 0.018f, 0.42f);
      g.taper(0, 0.02f, 0.002f, 0.42f, 0.47f);
      for (float side : {-1.0f, 1.0f}) {
        g.column(side * 0.22f, 0.04f, 0.16f);
        g.dome(side * 0.22f, 0.04f, 0.16f);
      }
      break;
    case L::Pagoda: pagoda(g, sc, colour); break;
    case L::Temple: temple(g, sc, colour); break;
    case L::Spires: spires(g, sc, colour); break;
    case L::DeckTowers: {
      for (float dx : {-0.12f, 0.0f, 0.12f}) g.column(dx, 0.04f, 0.46f);
      const float y = g.top(0.5f);
      const float k = g.px(1.0f);
      // The deck is centred 0.03 to the right of the towers, so it overhangs the right one by 0.08
      // and the left one by 0.02.
      auto deck = [=](float px, float py) { return roundBox(px, py, x + k * 0.03f, y + k * 0.018f, k * 0.21f, k * 0.016f, k * 0.01f); };
      paint(sc.bmp, deck, colour, x - k * 0.2f, y, x + k * 0.26f, y + k * 0.04f);
      break;
    }
  }
  // One fill for everything gathered in sil, so overlapping pieces merge into a single flat shape.
  sil.paint(sc.bmp, [&](int) { return colour; });
}

}  // namespace quill::gfx::art
