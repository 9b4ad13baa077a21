// Badges and controls ("images/…" keywords): glow, switches, stars, the emblem, the
// count badge, the title ribbon and the calendar's cells.
#include "engine/graphics/Palette.h"
#include "engine/graphics/art/ArtKit.h"
#include "engine/graphics/art/Painters.h"

namespace quill::gfx::art {

namespace {

// Soft gold rays around a bright core, fading out before the edges. The rays come from
// cos(12θ), a Chebyshev polynomial of the direction's cosine: no trigonometry a pixel.
void paintGlow(Bitmap& bmp, Rgba gold) {
  const Box b = boxOf(bmp);
  const float radius = b.minSide() * 0.5f, cx = b.cx(), cy = b.cy();
  const Rgba inner = lighten(gold, 0.5f);
  for (int y = 0; y < bmp.height; ++y) {
    for (int x = 0; x < bmp.width; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
      const float r = length(dx, dy), t = r / radius;
      if (t >= 1.0f) continue;
      const float c = r > 1e-3f ? dx / r : 1.0f;
      float previous = 1.0f, current = c;  // T0, T1
      for (int n = 1; n < 12; ++n) {
        const float next = 2.0f * c * current - previous;
        previous = current, current = next;
      }
      const float ray = smoothstep(-0.2f, 0.6f, current);
      const float fade = (1.0f - t) * smoothstep(1.0f, 0.75f, t);
      const float core = std::max(0.0f, 1.0f - t / 0.5f);
      const float alpha = std::clamp(fade * (0.08f + 0.72f * ray) + core * core * 0.95f, 0.0f, 1.0f);
      blendOver(bmp.at(x, y), mix(inner, gold, t * 2.0f).withAlpha(static_cast<std::uint8_t>(alpha * 255.0f + 0.5f)), 1.0f);
    }
  }
}

void paintSwitch(Bitmap& bmp, bool on) {
  const Box b = boxOf(bmp);
  const float m = b.minSide() * 0.05f, lip = b.minSide() * 0.07f;
  const float halfW = b.w / 2 - m, halfH = (b.h - lip) / 2 - m, cy = m + halfH;
  const Rgba face = on ? palette::primary : palette::switchOff;
  auto pill = [=](float x, float y) { return roundBox(x, y, b.cx(), cy, halfW, halfH, halfH); };
  auto lipShape = [=](float x, float y) { return pill(x, y - lip); };
  paintAll(bmp, lipShape, darken(face, 0.25f));
  paintAll(bmp, pill, VerticalShade{darken(face, 0.08f), lighten(face, 0.12f), cy - halfH, cy + halfH});
  // A recessed track: a shadow inside the upper edge.
  auto inset = [=](float x, float y) { return cut(pill(x, y), pill(x, y - halfH * 0.22f)); };
  paintAll(bmp, inset, Rgba{0, 0, 0, 40});
  const float knobR = halfH * 0.8f, knobX = on ? b.cx() + halfW - halfH : b.cx() - halfW + halfH;
  auto knob = [=](float x, float y) { return circle(x, y, knobX, cy, knobR); };
  paint(bmp, [=](float x, float y) { return knob(x, y - knobR * 0.12f); }, Rgba{16, 20, 54, 80}, knobX - knobR * 1.3f, cy - knobR,
        knobX + knobR * 1.3f, cy + knobR * 1.4f, knobR * 0.25f);
  paintAll(bmp, knob, VerticalShade{palette::surface, palette::surfaceShade, cy - knobR, cy + knobR});
}

void paintShinyStar(Bitmap& bmp, Rgba gold) {
  const Box b = boxOf(bmp);
  const float r = b.minSide() * 0.46f, cx = b.cx(), cy = b.cy() + r * 0.04f, round = r * 0.08f;
  auto star = [=](float x, float y) { return star5(x, y, cx, cy, r - round, 0.5f) - round; };
  paintAll(bmp, [=](float x, float y) { return star(x, y - r * 0.07f); }, darken(gold, 0.3f));
  paintAll(bmp, star, VerticalShade{lighten(gold, 0.5f), gold, cy - r, cy + r * 0.7f});
  // A bevel: a smaller star a shade lighter, and a gloss on the upper left.
  auto inner = [=](float x, float y) { return star5(x, y, cx, cy + r * 0.02f, r * 0.58f, 0.5f) - round * 0.5f; };
  paintAll(bmp, inner, lighten(gold, 0.25f).withAlpha(150));
  auto gloss = [=](float x, float y) { return intersect(star(x, y) + r * 0.08f, ellipse(x, y, cx - r * 0.3f, cy - r * 0.35f, r * 0.34f, r * 0.2f)); };
  paintAll(bmp, gloss, Rgba{255, 255, 255, 110}, 1.5f);
}

void paintStarOutline(Bitmap& bmp) {
  const Box b = boxOf(bmp);
  const float r = b.minSide() * 0.46f, cx = b.cx(), cy = b.cy() + r * 0.04f, round = r * 0.08f, w = r * 0.075f;
  auto star = [=](float x, float y) { return star5(x, y, cx, cy, r - round - w, 0.5f) - round; };
  paintAll(bmp, star, Rgba{255, 255, 255, 150});
  auto outline = [=](float x, float y) { return std::fabs(star(x, y)) - w; };
  paintAll(bmp, [=](float x, float y) { return outline(x, y - r * 0.05f); }, darken(palette::goldDark, 0.2f).withAlpha(150));
  paintAll(bmp, outline, VerticalShade{palette::gold, palette::goldDark, cy - r, cy + r});
}

// The emblem: a violet medallion in a gold rim, an open book, and a quill rising from it.
void paintLogo(Bitmap& bmp, Rgba violet) {
  const float s = static_cast<float>(std::min(bmp.width, bmp.height));
  auto disc = [](float r, float dy = 0.0f) { return [=](float x, float y) { return circle(x, y, 0.5f, 0.5f + dy, r); }; };
  paintAll(bmp, Scaled{disc(0.47f, 0.025f), s}, Rgba{16, 20, 54, 90}, 0.02f * s);
  paintAll(bmp, Scaled{disc(0.47f), s}, VerticalShade{palette::goldLight, palette::goldDark, 0.03f * s, 0.97f * s});
  paintAll(bmp, Scaled{disc(0.405f), s}, VerticalShade{palette::goldDark, palette::goldLight, 0.1f * s, 0.9f * s});
  paintAll(bmp, Scaled{disc(0.385f), s}, VerticalShade{lighten(violet, 0.2f), darken(violet, 0.35f), 0.12f * s, 0.88f * s});
  auto ring = [](float x, float y) { return std::fabs(circle(x, y, 0.5f, 0.5f, 0.345f)) - 0.005f; };
  paintAll(bmp, Scaled{ring, s}, palette::goldLight.withAlpha(110));

  // The book: two pages rising from the spine to their outer corners, on a violet cover.
  auto pages = [](float x, float y, float grow) {
    const float t = std::fabs(x - 0.5f) / 0.22f;  // 0 at the spine, 1 at the outer edge
    const float top = 0.605f - 0.05f * t - grow, bottom = 0.765f - 0.03f * t + grow;
    return intersect(intersect(top - y, y - bottom), std::fabs(x - 0.5f) - 0.22f - grow) * 0.9f;
  };
  auto cover = [&](float x, float y) { return pages(x, y - 0.012f, 0.022f); };
  auto paper = [&](float x, float y) { return pages(x, y, 0.0f); };
  paintAll(bmp, Scaled{cover, s, 0.0f, 0.015f}, Rgba{16, 20, 54, 90}, 0.02f * s);
  paintAll(bmp, Scaled{cover, s}, palette::violetDeep);
  paintAll(bmp, Scaled{paper, s}, VerticalShade{palette::surface, palette::surfaceShade, 0.55f * s, 0.77f * s});
  auto spine = [](float x, float y) { return intersect(std::fabs(x - 0.5f) - 0.005f, intersect(0.61f - y, y - 0.765f)); };
  paintAll(bmp, Scaled{spine, s}, palette::surfaceEdge);
  auto lines = [](float x, float y) {
    const float t = std::fabs(x - 0.5f) / 0.22f;
    float d = 1.0f;
    for (int i = 0; i < 3; ++i) {
      const float ly = 0.64f + 0.035f * static_cast<float>(i) - 0.045f * t;
      d = std::min(d, intersect(std::fabs(y - ly) - 0.006f, intersect(0.18f - t, t - 0.85f) * 0.22f));
    }
    return d;
  };
  paintAll(bmp, Scaled{lines, s}, palette::textMuted.withAlpha(150));

  // The quill: a feather (two circles' lens) tilted to the upper right, nib on the page.
  const Turn turn(0.645f, 0.405f, 30.0f);
  auto feather = [&](float x, float y) {
    const float u = turn.u(x, y), v = turn.v(x, y);
    const float lens = intersect(circle(u, v, 0.19f, -0.035f, 0.25f), circle(u, v, -0.19f, -0.035f, 0.25f));
    // Two notches cut into the vane, as a real feather has.
    const float notch = unite(triangle(u, v, 0.08f, -0.13f, 0.12f, -0.1f, 0.02f, -0.075f), triangle(u, v, -0.08f, 0.03f, -0.12f, 0.005f, -0.02f, 0.07f));
    return cut(intersect(lens, v - 0.14f), notch);
  };
  auto shaft = [&](float x, float y) { return capsule(turn.u(x, y), turn.v(x, y), 0, -0.2f, 0, 0.26f, 0.012f); };
  paintAll(bmp, Scaled{feather, s, 0.01f, 0.02f}, Rgba{16, 20, 54, 80}, 0.015f * s);
  paintAll(bmp, Scaled{feather, s}, VerticalShade{palette::goldLight, palette::gold, 0.1f * s, 0.55f * s});
  paintAll(bmp, Scaled{shaft, s}, palette::goldDark);
  auto nib = [&](float x, float y) {
    const float u = turn.u(x, y), v = turn.v(x, y);
    return triangle(u, v, -0.022f, 0.245f, 0.022f, 0.245f, 0.0f, 0.31f) - 0.004f;
  };
  paintAll(bmp, Scaled{nib, s}, palette::violetDeep);

  // Sparkles: four-pointed stars from two thin diamonds.
  struct Sparkle {
    float x, y, r;
  };
  for (const Sparkle& p : {Sparkle{0.3f, 0.38f, 0.065f}, Sparkle{0.4f, 0.26f, 0.038f}, Sparkle{0.8f, 0.56f, 0.04f}}) {
    auto sparkle = [=](float x, float y) {
      const float ax = std::fabs(x - p.x), ay = std::fabs(y - p.y);
      return unite(ax / p.r + ay / (p.r * 0.22f) - 1.0f, ax / (p.r * 0.22f) + ay / p.r - 1.0f) * p.r * 0.2f;
    };
    paintAll(bmp, Scaled{sparkle, s}, palette::goldLight);
  }
}

void paintCountBadge(Bitmap& bmp, Rgba red) {
  const float s = static_cast<float>(std::min(bmp.width, bmp.height));
  auto disc = [](float r, float dy = 0.0f) { return [=](float x, float y) { return circle(x, y, 0.5f, 0.48f + dy, r); }; };
  paintAll(bmp, Scaled{disc(0.45f, 0.035f), s}, Rgba{16, 20, 54, 80}, 0.02f * s);
  paintAll(bmp, Scaled{disc(0.45f), s}, palette::surface);
  paintAll(bmp, Scaled{disc(0.37f, 0.02f), s}, darken(red, 0.3f));
  paintAll(bmp, Scaled{disc(0.37f), s}, VerticalShade{lighten(red, 0.2f), red, 0.11f * s, 0.85f * s});
  auto gloss = [](float x, float y) { return ellipse(x, y, 0.5f, 0.3f, 0.22f, 0.1f); };
  paintAll(bmp, Scaled{gloss, s}, Rgba{255, 255, 255, 70}, 1.5f);
}

// A title ribbon: a band bowed into a gentle smile, tails folded behind both ends.
void paintRibbon(Bitmap& bmp, Rgba accent) {
  const Box b = boxOf(bmp);
  const float h = b.h, w = b.w;
  const float bend = h * 0.10f;
  auto lift = [=](float x) {  // the bow: ends sit lower than the middle
    const float t = (x - w / 2) / (w / 2);
    return bend * t * t;
  };
  const float tailW = std::min(h * 0.75f, w * 0.18f), fold = tailW * 0.42f;
  const float bandX0 = tailW - fold * 0.2f, bandTop = h * 0.08f, bandBottom = h * 0.66f;
  const float tailTop = h * 0.28f, tailBottom = h * 0.90f;
  auto tail = [=](float x, float y) {
    const float ax = std::min(x, w - x), yy = y - lift(x);  // both ends mirrored
    const float notch = (tailBottom - tailTop) * 0.5f;
    const float mid = (tailTop + tailBottom) / 2;
    const float notchEdge = tailW * 0.32f * (1.0f - std::fabs(yy - mid) / notch);  // a V cut into the outer end
    return intersect(intersect(tailTop - yy, yy - tailBottom), intersect(notchEdge - ax, ax - (bandX0 + fold)));
  };
  const float foldSlope = (tailBottom - bandBottom) / fold, foldNorm = 1.0f / std::sqrt(1.0f + foldSlope * foldSlope);
  auto foldShape = [=](float x, float y) {
    const float ax = std::min(x, w - x), yy = y - lift(x);
    const float diagonal = (yy - tailBottom + (tailBottom - bandBottom) * (1.0f - (ax - bandX0) / fold)) * foldNorm;
    return intersect(intersect(bandBottom - 1.0f - yy, diagonal), intersect(bandX0 - ax, ax - bandX0 - fold));
  };
  auto band = [=](float x, float y) {
    const float yy = y - lift(x);
    return intersect(intersect(bandTop - yy, yy - bandBottom), std::fabs(x - w / 2) - (w / 2 - bandX0));
  };
  paintAll(bmp, tail, VerticalShade{darken(accent, 0.18f), darken(accent, 0.3f), tailTop, tailBottom + bend});
  paintAll(bmp, foldShape, darken(accent, 0.5f));
  paintAll(bmp, [=](float x, float y) { return band(x, y - h * 0.06f); }, darken(accent, 0.3f));
  paintAll(bmp, band, [=](float x, float y) {
    const float t = (y - lift(x) - bandTop) / (bandBottom - bandTop);
    return mix(lighten(accent, 0.22f), accent, t);
  });
  auto shine = [=](float x, float y) { return intersect(std::fabs(y - lift(x) - bandTop - h * 0.09f) - h * 0.025f, std::fabs(x - w / 2) - (w / 2 - bandX0 - h * 0.12f)); };
  paintAll(bmp, shine, Rgba{255, 255, 255, 70});
}

void paintDayCell(Bitmap& bmp, bool active) {
  const Box b = boxOf(bmp);
  const float m = b.minSide() * 0.05f, lip = b.minSide() * 0.06f, r = b.minSide() * 0.22f;
  const float halfW = b.w / 2 - m, halfH = (b.h - lip) / 2 - m, cy = m + halfH;
  auto cell = [=](float x, float y) { return roundBox(x, y, b.cx(), cy, halfW, halfH, r); };
  auto under = [=](float x, float y) { return cell(x, y - lip); };
  if (!active) {
    paintAll(bmp, under, mix(palette::surfaceEdge, palette::violet, 0.32f));
    paintAll(bmp, cell, VerticalShade{mix(palette::surface, palette::violet, 0.03f), mix(palette::surfaceShade, palette::violet, 0.12f), cy - halfH, cy + halfH});
    return;
  }
  paintAll(bmp, under, palette::violetDeep);
  paintAll(bmp, cell, VerticalShade{lighten(palette::violet, 0.1f), palette::violet, cy - halfH, cy + halfH});
  const float inset = b.minSide() * 0.09f;
  auto face = [=](float x, float y) { return roundBox(x, y, b.cx(), cy, halfW - inset, halfH - inset, r - inset * 0.7f); };
  paintAll(bmp, face, VerticalShade{palette::goldLight, palette::gold, cy - halfH, cy + halfH});
}

}  // namespace

void paintBadge(Bitmap& bmp, ArtKind kind, Rgba accent) {
  switch (kind) {
    case ArtKind::Glow: return paintGlow(bmp, accent);
    case ArtKind::SwitchOn: return paintSwitch(bmp, true);
    case ArtKind::SwitchOff: return paintSwitch(bmp, false);
    case ArtKind::ShinyStar: return paintShinyStar(bmp, accent);
    case ArtKind::StarOutline: return paintStarOutline(bmp);
    case ArtKind::Logo: return paintLogo(bmp, accent);
    case ArtKind::Badge: return paintCountBadge(bmp, accent);
    case ArtKind::Ribbon: return paintRibbon(bmp, accent);
    case ArtKind::DayCell: return paintDayCell(bmp, false);
    case ArtKind::DayCellActive: return paintDayCell(bmp, true);
    default: return;
  }
}

}  // namespace quill::gfx::art
