// The land around a city: mountains behind it and palms in front.
#include <cmath>

#include "engine/graphics/BuiltinArt.h"
#include "engine/graphics/art/CityParts.h"

namespace quill::gfx::art {

// Paints a city's mountains and palms, both standing on the scene's ground line. paintMountains
// collects the shape its traits ask for in one Silhouette and fills it in a single colour at the
// end; the Alps fill it themselves, because their snow must go on top, and return early.
// paintPalms builds each tree from a chain of trunk strokes and then the fronds at its top. Each
// painter seeds its own random stream from the scene's stem and a constant of its own, so changing
// the draws in one does not alter the other.
void paintMountains(Scene& sc, Rgba colour) {
  Silhouette ridge(sc.bmp.width);
  NameRandom rnd(nameHash(sc.stem) ^ 0x3A1F5u);
  const float u = sc.u * 1.35f, cx = sc.w / 2;  // mountains tower over the city
  auto zigzag = [](float t) { return std::fabs(t - std::floor(t) - 0.5f); };  // 0 … 0.5, period 1
  // Shapes that span the picture run from -u to w, a full unit past both sides, so the ridge has
  // no visible end.
  const float w = sc.w + u;
  switch (sc.traits.mountains) {
    case Mountains::None: return;
    case Mountains::Alps: {
      float peakX[6], peakH[6], slope[6];
      for (int i = 0; i < 6; ++i) {
        // Peaks stand 0.3u apart and shift by at most 0.08u, so they keep their left-to-right
        // order and never coincide.
        peakX[i] = cx + u * (-0.75f + 0.3f * static_cast<float>(i) + rnd.range(-0.08f, 0.08f));
        peakH[i] = u * rnd.range(0.38f, 0.64f);
        slope[i] = rnd.range(0.9f, 1.5f);
      }
      // The highest of six tents, roughened by up to 0.0125u. A peak of 0.5u with slope 1.2 meets
      // the ground about 0.42u to each side.
      auto height = [&](float x) {
        float best = 0;
        for (int i = 0; i < 6; ++i) best = std::max(best, peakH[i] - slope[i] * std::fabs(x - peakX[i]));
        return best - u * 0.025f * zigzag(x / (u * 0.045f));
      };
      ridge.add(-u, w, [&](float x) { return sc.ground - height(x); });
      ridge.paint(sc.bmp, [&](int) { return colour; });
      // Snow above the snow line, its lower edge ragged.
      Silhouette snowline(sc.bmp.width);
      snowline.add(-u, w, [&](float x) {
        // Only what rises past 0.36u carries snow; lower down, above is 0 and the band has no
        // thickness. The snow covers 0.55 to 0.8 of above: on a crest of 0.6u, above is 0.24u and
        // the snow reaches 0.13u to 0.19u down.
        const float hgt = height(x), above = std::max(0.0f, hgt - u * 0.36f);
        return sc.ground - hgt + above * (0.55f + 0.5f * zigzag(x / (u * 0.06f)));
      });
      const Rgba white{255, 255, 255, 255};
      const Rgba snow = sc.dark() ? mix(white, sc.look.middle, 0.55f) : mix(white, sc.look.horizon, 0.35f);
      ridge.paintBand(sc.bmp, snowline, snow);
      return;
    }
    case Mountains::Hills: {
      const float phase = rnd.range(0, 6.0f);
      ridge.add(-u, w, [&](float x) {
        const float t = x / u;
        return sc.ground - u * (0.34f + 0.07f * std::sin(t * 2.3f + phase) + 0.04f * std::sin(t * 5.1f + phase * 2));
      });
      break;
    }
    case Mountains::Sugarloaf: {
      auto bullet = [&](float px, float radius, float tall) {
        ridge.add(px - radius, px + radius, [=](float x) {
          // The small exponent gives near-vertical sides under a round top: at 90% of the radius
          // the rock still has 56% of its height. The max keeps pow from a negative base, which
          // would give NaN.
          const float d = std::fabs(x - px) / radius;
          return sc.ground - tall * std::pow(std::max(1.0f - d * d, 0.0f), 0.35f);
        });
      };
      bullet(cx + u * 0.3f, u * 0.11f, u * 0.48f);
      bullet(cx + u * 0.14f, u * 0.09f, u * 0.26f);
      const float peak = cx - u * 0.28f, tall = u * 0.6f;
      ridge.add(peak - u * 0.8f, peak + u * 0.8f, [=](float x) {
        // A bell that falls to half its height 0.22u from the peak.
        const float d = (x - peak) / (u * 0.22f);
        return sc.ground - tall / (1.0f + d * d);
      });
      // The statue on the peak: a cross of arms.
      const float top = sc.ground - tall + 1.0f;
      auto statue = [=](float x, float y) {
        return unite(capsule(x, y, peak, top, peak, top - u * 0.05f, u * 0.006f), capsule(x, y, peak - u * 0.022f, top - u * 0.036f, peak + u * 0.022f, top - u * 0.036f, u * 0.005f));
      };
      paint(sc.bmp, statue, colour, peak - u * 0.03f, top - u * 0.06f, peak + u * 0.03f, top);
      break;
    }
    case Mountains::Table: {
      // Flat for half on each side of px, then falling by steep per unit, so the foot lies tall /
      // steep further out. The first mesa is 0.72u wide on top and about 1.14u at the ground.
      auto mesa = [&](float px, float half, float tall, float steep) {
        ridge.add(px - half - tall / steep, px + half + tall / steep, [=](float x) {
          const float d = std::max(std::fabs(x - px) - half, 0.0f);
          return sc.ground - std::max(tall - d * steep, 0.0f);
        });
      };
      mesa(cx - u * 0.02f, u * 0.36f, u * 0.46f, 2.2f);
      mesa(cx - u * 0.62f, u * 0.02f, u * 0.5f, 1.5f);
      mesa(cx + u * 0.58f, u * 0.03f, u * 0.38f, 1.3f);
      break;
    }
    case Mountains::Volcano: {
      auto cone = [&](float px, float tall, float crater) {
        ridge.add(px - tall * 1.2f, px + tall * 1.2f, [=](float x) {
          const float d = std::fabs(x - px);
          // Inside the crater the floor dips by 0.02u at the centre and returns to tall at the
          // rim, so it meets the outer slope without a step.
          const float hgt = d < crater ? tall - u * 0.02f * (1.0f - d / crater) : tall - (d - crater) * 0.85f;
          return sc.ground - std::max(hgt, 0.0f);
        });
      };
      cone(cx - u * 0.1f, u * 0.7f, u * 0.05f);
      cone(cx + u * 0.42f, u * 0.5f, u * 0.03f);
      // A wisp of smoke from the smaller cone.
      for (int i = 0; i < 4; ++i) {
        // The first puff sits just over the smaller cone's 0.5u rim; later ones are larger, higher
        // and further right.
        const float r = u * (0.03f + 0.015f * static_cast<float>(i)), px = cx + u * (0.42f + 0.05f * static_cast<float>(i)),
                    py = sc.ground - u * (0.53f + 0.06f * static_cast<float>(i));
        paint(sc.bmp, [=](float x, float y) { return circle(x, y, px, py, r); }, mix(Rgba{255, 255, 255, 255}, sc.look.horizon, 0.4f).withAlpha(110),
              px - r, py - r, px + r, py + r, r * 0.6f);
      }
      break;
    }
  }
  ridge.paint(sc.bmp, [&](int) { return colour; });
}

void paintPalms(Scene& sc, Rgba colour) {
  NameRandom rnd(nameHash(sc.stem) ^ 0x9A1Bu);
  const float u = sc.u;
  for (int i = 0; i < 3; ++i) {
    const float side = i == 1 ? 1.0f : -1.0f;
    // The first and third palms stand on the left, the second on the right. The third is moved
    // 0.09u outwards and is a quarter shorter.
    const float bx = sc.w / 2 + side * u * rnd.range(0.34f, 0.48f) + (i == 2 ? -u * 0.09f : 0.0f);
    const float tall = u * rnd.range(0.34f, 0.48f) * (i == 2 ? 0.75f : 1.0f), lean = side * u * rnd.range(0.05f, 0.12f);
    // The trunk bends: a chain of short strokes along a curve, thinning upwards.
    float px = bx, py = sc.ground;
    for (int k = 1; k <= 5; ++k) {
      const float t = static_cast<float>(k) / 5.0f;
      // The lean grows with t squared, so the trunk leaves the ground upright and bends most near
      // the top.
      const float nx = bx + lean * t * t, ny = sc.ground - tall * t, r = u * (0.016f - 0.007f * t);
      paint(sc.bmp, [=](float x, float y) { return capsule(x, y, px, py, nx, ny, r); }, colour, std::min(px, nx) - r, ny - r,
            std::max(px, nx) + r, py + r);
      // Carries the end of this stroke into the next; after the loop px, py is the crown the
      // fronds grow from.
      px = nx, py = ny;
    }
    // Fronds fan out and droop from the crown.
    static constexpr float angles[] = {-172.0f, -140.0f, -108.0f, -72.0f, -40.0f, -8.0f, 18.0f, 160.0f};
    for (float a : angles) {
      const float len = u * rnd.range(0.12f, 0.17f), degrees = a + rnd.range(-8.0f, 8.0f);
      const float droop = std::fabs(std::cos(degrees * 0.0174533f)) * 18.0f;  // outer leaves hang lower
      // With y downwards, -90 points up. Left-hand fronds sink by turning further negative,
      // right-hand ones by turning positive: -172 has a droop of about 18 and becomes -190, just
      // below level, while -8 becomes 10.
      const float d = (degrees < -90.0f || degrees > 90.0f ? degrees - droop : degrees + droop) * 0.0174533f;
      const float ex = px + std::cos(d) * len * 0.5f, ey = py + std::sin(d) * len * 0.5f;
      const Turn turn(ex, ey, d * 57.29578f);
      // Centred half a length out with a half-axis of 0.55 len, so the inner end overlaps the
      // crown slightly.
      auto frond = [=](float x, float y) { return ellipse(turn.u(x, y), turn.v(x, y), 0, 0, len * 0.55f, u * 0.026f); };
      paint(sc.bmp, frond, colour, ex - len, ey - len, ex + len, ey + len);
    }
  }
}

}  // namespace quill::gfx::art
