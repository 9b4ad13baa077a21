// Icons ("icons/…"): square pictures on transparent, shapes in units of the side.
// Glyphs are one colour (white unless the name asks otherwise) over a soft shadow, so a
// tint recolours them; the coloured icons carry their own shading.
#include "engine/graphics/Palette.h"
#include "engine/graphics/art/ArtKit.h"
#include "engine/graphics/art/Painters.h"

namespace quill::gfx::art {

namespace {

// The shorter side is the unit, so a shape drawn in 0 to 1 fits a bitmap that is not square,
// without being stretched.
float sideOf(const Bitmap& bmp) { return static_cast<float>(std::min(bmp.width, bmp.height)); }

// A one-colour glyph over its shadow, lit from above.
template <class Shape>
void glyph(Bitmap& bmp, const Shape& shape, Rgba colour, float x0 = 0.05f, float y0 = 0.05f, float x1 = 0.95f, float y1 = 0.92f) {
  // The same drop moves the shadow and its paint box below, so the two must change together or the
  // shadow's lower edge could be cut off.
  const float s = sideOf(bmp), drop = 0.03f;
  paint(bmp, Scaled{shape, s, 0.0f, drop}, palette::glyphShadow, x0 * s, (y0 + drop) * s, x1 * s, (y1 + drop) * s, 2.0f);
  // Painted after the shadow so that it covers it. The shade is tied to the paint box: with the
  // default box on a 100 pixel icon it runs from y = 5 to y = 92.
  paint(bmp, Scaled{shape, s}, VerticalShade{colour, darken(colour, 0.07f), y0 * s, y1 * s}, x0 * s, y0 * s, x1 * s, y1 * s);
}

// --- White glyphs ------------------------------------------------------------------

float gear(float x, float y) {
  // Taking absolute values folds the four quarters into one, and the swap below folds that along
  // its diagonal. What is drawn once therefore appears all the way round.
  float ax = std::fabs(x - 0.5f), ay = std::fabs(y - 0.5f);
  if (ay > ax) std::swap(ax, ay);  // one eighth of the gear
  // The shape functions return a signed distance, negative inside and positive outside. Adding to
  // the result shrinks a shape and subtracting grows it, as the lines below and many other shapes
  // here do.
  const float body = length(ax, ay) - 0.31f;
  // A tooth on the axis, with x and y swapped so that it points sideways. It starts at radius
  // 0.285, inside the body's 0.31, so no gap opens between them. The folding turns it into four
  // teeth.
  const float straight = trapezoid(ay, ax, 0.0f, 0.36f, 0.09f, 0.065f, 0.075f) - 0.02f;
  // The same tooth in coordinates turned by 45 degrees (0.7071 is 1/√2), which gives the four
  // teeth between the others.
  const float diagonal = trapezoid((ax - ay) * 0.70710678f, (ax + ay) * 0.70710678f, 0.0f, 0.36f, 0.09f, 0.065f, 0.075f) - 0.02f;
  return cut(unite(body, unite(straight, diagonal)), length(ax, ay) - 0.12f);
}

// Both strokes share the point (0.35, 0.5), and their round ends overlap there to form the tip.
float chevronLeft(float x, float y) {
  return unite(capsule(x, y, 0.63f, 0.21f, 0.35f, 0.5f, 0.085f), capsule(x, y, 0.35f, 0.5f, 0.63f, 0.79f, 0.085f));
}

// The ends lie at 0.27 and 0.73; with the stroke's radius of 0.085 the cross covers 0.185 to
// 0.815, inside glyph's default paint box.
float cross(float x, float y) {
  return unite(capsule(x, y, 0.27f, 0.27f, 0.73f, 0.73f, 0.085f), capsule(x, y, 0.73f, 0.27f, 0.27f, 0.73f, 0.085f));
}

// (cx, cy) is the centre of the round part, and offsets and sizes all grow with scale. The padlock
// uses 1; the shield uses 1.25, giving a radius of 0.0625.
float keyhole(float x, float y, float cx, float cy, float scale) {
  return unite(circle(x, y, cx, cy, 0.05f * scale),
               trapezoid(x, y, cx, cy + 0.065f * scale, 0.022f * scale, 0.038f * scale, 0.06f * scale) - 0.008f * scale);
}

float padlock(float x, float y) {
  // The arc faces up (-90 degrees, as y grows downwards) and spreads 90 degrees to either side, a
  // half circle. It is static so that it is built once and not again for each point sampled.
  static const Arc shackle = makeArc(0.5f, 0.40f, -90.0f, 90.0f, 0.165f, 0.05f);
  // The legs stand at 0.5 ± 0.165, just below the ends of the arc, and run down to 0.52. The body
  // starts at 0.45, so they end inside it.
  const float legs = unite(capsule(x, y, 0.335f, 0.40f, 0.335f, 0.52f, 0.05f), capsule(x, y, 0.665f, 0.40f, 0.665f, 0.52f, 0.05f));
  const float body = roundBox(x, y, 0.5f, 0.655f, 0.27f, 0.205f, 0.07f);
  // The keyhole is cut from the body before the shackle is joined on, so it can't bite into the
  // shackle.
  return unite(unite(shackle(x, y), legs), cut(body, keyhole(x, y, 0.5f, 0.61f, 1.0f)));
}

float notes(float x, float y) {
  // Turn gives coordinates relative to each tilted head, which is why the ellipses below are
  // centred on 0, 0.
  static const Turn head1(0.30f, 0.72f, -22.0f), head2(0.68f, 0.64f, -22.0f);
  const float heads = unite(ellipse(head1.u(x, y), head1.v(x, y), 0, 0, 0.11f, 0.08f),
                            ellipse(head2.u(x, y), head2.v(x, y), 0, 0, 0.11f, 0.08f));
  const float stems = unite(capsule(x, y, 0.385f, 0.70f, 0.385f, 0.25f, 0.034f), capsule(x, y, 0.765f, 0.62f, 0.765f, 0.17f, 0.034f));
  // The beam climbs 0.08 from left to right, the same step as between the two heads, so both stems
  // come out equally long.
  const float beam = capsule(x, y, 0.40f, 0.255f, 0.75f, 0.175f, 0.055f);
  return unite(heads, unite(stems, beam));
}

float speaker(float x, float y) {
  // Both waves share the centre (0.5, 0.5) and face right; they differ in radius and a little in
  // spread.
  static const Arc near = makeArc(0.50f, 0.5f, 0.0f, 42.0f, 0.16f, 0.038f), far = makeArc(0.50f, 0.5f, 0.0f, 46.0f, 0.285f, 0.038f);
  const float box = roundBox(x, y, 0.235f, 0.5f, 0.085f, 0.105f, 0.03f);
  // The cone lies on its side: a trapezoid with its axes swapped.
  const float cone = trapezoid(y, x, 0.5f, 0.415f, 0.09f, 0.235f, 0.105f) - 0.02f;
  // Only the box and the cone are blended smoothly into one body. The waves are joined plainly and
  // keep their edges.
  return unite(smoothUnite(box, cone, 0.02f), unite(near(x, y), far(x, y)));
}

float bell(float x, float y) {
  const float dome = circle(x, y, 0.5f, 0.43f, 0.205f);
  // The skirt's top edge lies at y = 0.43, the centre of the dome, and has the dome's half width
  // of 0.205, so the sides run on without a step.
  const float skirt = trapezoid(x, y, 0.5f, 0.565f, 0.205f, 0.30f, 0.135f);
  const float rim = roundBox(x, y, 0.5f, 0.705f, 0.335f, 0.045f, 0.045f);
  const float knob = circle(x, y, 0.5f, 0.20f, 0.055f);
  const float clapper = circle(x, y, 0.5f, 0.80f, 0.07f);
  return unite(unite(smoothUnite(dome, skirt, 0.05f), rim), unite(knob, clapper));
}

float shield(float x, float y) {
  // Two circles meet in the point at the bottom; the top edge bows up in the middle.
  const float lens = intersect(circle(x, y, 0.771f, 0.40f, 0.551f), circle(x, y, 0.229f, 0.40f, 0.551f));
  // y grows downwards, so the smaller value in the middle is the higher one: 0.15 at x = 0.5,
  // falling to 0.205 at t = ±1.
  const float t = (x - 0.5f) / 0.26f, top = 0.15f + 0.055f * t * t;
  // top - y is negative below the top edge, so the intersection keeps the part of the lens under
  // it.
  const float outline = intersect(lens, top - y) + 0.0f;
  return cut(outline, keyhole(x, y, 0.5f, 0.43f, 1.25f));
}

float house(float x, float y) {
  const float roof = triangle(x, y, 0.5f, 0.17f, 0.86f, 0.49f, 0.14f, 0.49f) - 0.045f;
  const float body = roundBox(x, y, 0.5f, 0.665f, 0.265f, 0.205f, 0.04f);
  const float chimney = roundBox(x, y, 0.715f, 0.27f, 0.05f, 0.095f, 0.02f);
  // The door reaches down to 0.90 while the body ends at 0.87, so the cut goes through the bottom
  // edge and leaves no sill.
  const float door = roundBox(x, y, 0.5f, 0.77f, 0.075f, 0.13f, 0.06f);
  return cut(unite(unite(roof, body), chimney), door);
}

float calendar(float x, float y) {
  float body = roundBox(x, y, 0.5f, 0.565f, 0.355f, 0.315f, 0.075f);
  const float ring1 = capsule(x, y, 0.35f, 0.16f, 0.35f, 0.30f, 0.042f), ring2 = capsule(x, y, 0.65f, 0.16f, 0.65f, 0.30f, 0.042f);
  // The body is cut with the rings grown by 0.035, and the thinner rings are put back at the end.
  // This leaves a clear gap around each ring, which one colour needs to tell them apart.
  body = cut(body, unite(ring1, ring2) - 0.035f);
  // Six day cells are cut out, with centres at x = 0.30, 0.50, 0.70 and y = 0.55, 0.72.
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col)
      body = cut(body, roundBox(x, y, 0.30f + 0.2f * static_cast<float>(col), 0.55f + 0.17f * static_cast<float>(row), 0.062f, 0.055f, 0.02f));
  return unite(body, unite(ring1, ring2));
}

float globe(float x, float y) {
  const float ball = circle(x, y, 0.5f, 0.5f, 0.33f);
  // The absolute value turns the disc into its outline: a band 0.035 to either side of radius
  // 0.33.
  const float rim = std::abs(ball) - 0.035f;
  // The meridian is the outline of a lens of two circles; the parallels end at the rim.
  const float lens = intersect(circle(x, y, 0.72f, 0.5f, 0.37f), circle(x, y, 0.28f, 0.5f, 0.37f));
  // The lens reaches from x = 0.35 to 0.65, and its tips come within 0.04 of the ball's edge, so
  // the outline runs into the rim at the top and bottom.
  const float meridian = std::abs(lens) - 0.03f;
  // Each bar is as wide as the whole ball and is trimmed by the intersection, so the shorter
  // parallels need no width of their own.
  const float equator = intersect(roundBox(x, y, 0.5f, 0.5f, 0.33f, 0.03f, 0.0f), ball);
  const float north = intersect(roundBox(x, y, 0.5f, 0.355f, 0.33f, 0.026f, 0.0f), ball);
  const float south = intersect(roundBox(x, y, 0.5f, 0.645f, 0.33f, 0.026f, 0.0f), ball);
  return unite(unite(rim, meridian), unite(equator, unite(north, south)));
}

// The short and the long stroke meet at (0.42, 0.73), where their round ends make the corner.
float checkMark(float x, float y) {
  return unite(capsule(x, y, 0.22f, 0.53f, 0.42f, 0.73f, 0.085f), capsule(x, y, 0.42f, 0.73f, 0.79f, 0.30f, 0.085f));
}

// --- Coloured icons ----------------------------------------------------------------

// The hand is drawn upright (finger up) around the centre and shown turned to point
// up and to the left.
struct HandShape {
  // Every part is measured through this one turn, so changing its angle or centre moves finger,
  // palm, thumb, nail and sleeve together.
  Turn turn{0.47f, 0.45f, -32.0f};
  // Negative v is towards the fingertip. The lower end, at -0.06, lies within the palm's outline
  // so that the two can blend.
  float finger(float u, float v) const { return capsule(u, v, -0.075f, -0.06f, -0.075f, -0.385f, 0.078f); }
  float palm(float u, float v) const {
    const float box = roundBox(u, v, 0.045f, 0.14f, 0.185f, 0.165f, 0.11f);
    // The knuckles get smaller and sit lower from left to right, like the curled fingers of a
    // hand.
    const float knuckles = unite(circle(u, v, 0.045f, -0.035f, 0.072f),
                                 unite(circle(u, v, 0.145f, -0.005f, 0.066f), circle(u, v, 0.215f, 0.045f, 0.058f)));
    const float wrist = roundBox(u, v, 0.05f, 0.33f, 0.135f, 0.07f, 0.03f);
    return smoothUnite(smoothUnite(box, knuckles, 0.03f), wrist, 0.04f);
  }
  // The small blend radius softens the corner where the finger leaves the palm.
  float hand(float x, float y) const {
    const float u = turn.u(x, y), v = turn.v(x, y);
    return smoothUnite(finger(u, v), palm(u, v), 0.02f);
  }
  // The thumb folds across the front of the curled fingers.
  float thumb(float x, float y) const { return capsule(turn.u(x, y), turn.v(x, y), -0.13f, 0.19f, 0.055f, 0.075f, 0.058f); }
  // The sleeve starts at v = 0.355 and the wrist ends at 0.40, so they overlap and no gap shows
  // between them.
  float sleeve(float x, float y) const { return roundBox(turn.u(x, y), turn.v(x, y), 0.05f, 0.44f, 0.175f, 0.085f, 0.04f); }
  float creases(float x, float y) const {
    const float u = turn.u(x, y), v = turn.v(x, y);
    // The capsules have radius zero, so they are bare lines; the 0.011 taken off at the end gives
    // them all the same thickness.
    const float fingerBase = capsule(u, v, -0.005f, -0.07f, -0.005f, 0.0f, 0.0f);
    const float between = unite(capsule(u, v, 0.10f, -0.03f, 0.10f, 0.02f, 0.0f), capsule(u, v, 0.185f, 0.01f, 0.185f, 0.06f, 0.0f));
    return unite(fingerBase, between) - 0.011f;
  }
  // It shares the finger's centre line, u = -0.075, and has to move with it.
  float nail(float x, float y) const { return roundBox(turn.u(x, y), turn.v(x, y), -0.075f, -0.37f, 0.038f, 0.045f, 0.035f); }
};

void paintHand(Bitmap& bmp, Rgba skin) {
  const float s = sideOf(bmp), line = 0.024f;
  const HandShape h;
  // The palette's own skin colour has a matching line and shade colour. For other skin colours
  // both are derived by darkening.
  const Rgba edge = skin == palette::skin ? palette::skinLine : darken(skin, 0.45f);
  const Rgba shade = skin == palette::skin ? palette::skinShade : darken(skin, 0.1f);
  auto whole = [&](float x, float y) { return unite(h.hand(x, y), h.sleeve(x, y)); };
  // Hand and sleeve cast one joint shadow, painted before the parts. Separate shadows would fall
  // on parts already drawn.
  paint(bmp, Scaled{whole, s, 0.025f, 0.035f}, Rgba{16, 20, 54, 80}, 0, 0, s, s, 0.035f * s);
  // Each part: its outline (the shape itself), then its face inset by the line width.
  auto outlined = [&](auto shape, auto face) {
    paint(bmp, Scaled{shape, s}, edge, 0, 0, s, s);
    // Adding the line width shrinks the shape by 0.024, so the face leaves a rim of the edge
    // colour showing.
    auto inner = [&](float x, float y) { return shape(x, y) + line; };
    paint(bmp, Scaled{inner, s}, face, 0, 0, s, s);
  };
  // Hand and thumb share this shade, which is fixed to the picture and not to the part, so their
  // skin tones agree where they meet.
  const VerticalShade skinFace{lighten(skin, 0.25f), shade, 0.1f * s, 0.85f * s};
  outlined([&](float x, float y) { return h.hand(x, y); }, skinFace);
  auto creases = [&](float x, float y) { return h.creases(x, y); };
  // The order matters from here: creases and nail lie on the hand, the thumb then covers what it
  // crosses, and the sleeve goes over the wrist.
  paint(bmp, Scaled{creases, s}, edge.withAlpha(190), 0, 0, s, s);
  auto nail = [&](float x, float y) { return h.nail(x, y); };
  paint(bmp, Scaled{nail, s}, lighten(skin, 0.55f).withAlpha(220), 0, 0, s, s);
  outlined([&](float x, float y) { return h.thumb(x, y); }, skinFace);
  outlined([&](float x, float y) { return h.sleeve(x, y); }, VerticalShade{lighten(palette::blue, 0.2f), palette::blue, 0.6f * s, 0.98f * s});
  // The band lies within 0.022 of v = 0.395. Intersecting it with the inset sleeve keeps it off
  // the sleeve's outline.
  auto cuffBand = [&](float x, float y) { return intersect(h.sleeve(x, y) + line, std::fabs(h.turn.v(x, y) - 0.395f) - 0.022f); };
  paint(bmp, Scaled{cuffBand, s}, Rgba{255, 255, 255, 200}, 0, 0, s, s);
}

void paintArrowHint(Bitmap& bmp, Rgba accent) {
  const float s = sideOf(bmp), cx = 0.45f, cy = 0.56f;
  // The inner lambda copies the radius, so the shape it returns stays valid after this call has
  // ended.
  auto disc = [&](float r) { return [=](float x, float y) { return circle(x, y, cx, cy, r); }; };
  paint(bmp, Scaled{disc(0.37f), s, 0.0f, 0.035f}, darken(accent, 0.3f), 0, 0, s, s);
  // These must run from large to small, as each disc covers the middle of the one before. Even
  // places take the accent, so the rim and the bull's-eye are both coloured.
  const float radii[] = {0.37f, 0.29f, 0.21f, 0.13f, 0.055f};
  for (int i = 0; i < 5; ++i) {
    const Rgba ring = i % 2 == 0 ? accent : palette::surface;
    // Every ring is shaded over the height of the largest disc, so the target looks like one lit
    // surface and not five separate ones.
    paint(bmp, Scaled{disc(radii[i]), s}, VerticalShade{lighten(ring, 0.15f), darken(ring, 0.04f), (cy - 0.37f) * s, (cy + 0.37f) * s},
          0, 0, s, s);
  }
  // The arrow, stuck in the centre, comes from the upper right.
  const float tx = 0.84f, ty = 0.17f;
  auto shaft = [&](float x, float y) { return capsule(x, y, cx + 0.01f, cy - 0.01f, tx, ty, 0.026f); };
  paint(bmp, Scaled{shaft, s, 0.02f, 0.03f}, Rgba{16, 20, 54, 70}, 0, 0, s, s, 0.02f * s);
  paint(bmp, Scaled{shaft, s}, palette::textDark, 0, 0, s, s);
  // The same line with a radius of 0.012 instead of 0.026 leaves a dark edge of 0.014 around the
  // gold.
  auto shaftFace = [&](float x, float y) { return capsule(x, y, cx + 0.01f, cy - 0.01f, tx, ty, 0.012f); };
  paint(bmp, Scaled{shaftFace, s}, palette::goldLight, 0, 0, s, s);
  // Fletching: two vanes either side of the tail.
  const float dx = 0.7071f, dy = -0.7071f;  // along the arrow, towards its tail
  for (float side : {-1.0f, 1.0f}) {
    // The vane's front point lies 0.16 from the tail towards the target, at about (0.727, 0.283).
    const float bx = tx - dx * 0.16f, by = ty - dy * 0.16f;
    // The direction at right angles to the arrow. Flipping side mirrors the vane to the other side
    // of the shaft.
    const float nx = -dy * side, ny = dx * side;
    auto vane = [=](float x, float y) {
      return triangle(x, y, bx, by, tx + nx * 0.08f - dx * 0.02f, ty + ny * 0.08f - dy * 0.02f, tx - dx * 0.04f, ty - dy * 0.04f) - 0.012f;
    };
    paint(bmp, Scaled{vane, s}, VerticalShade{lighten(palette::blue, 0.2f), palette::blue, 0.05f * s, 0.35f * s}, 0.5f * s, 0, s, 0.5f * s);
  }
}

void paintBucket(Bitmap& bmp, Rgba accent) {
  const float s = sideOf(bmp);
  // Painted first, so that the pail and its rim cover the handle's lower ends.
  static const Arc handle = makeArc(0.5f, 0.44f, -90.0f, 82.0f, 0.31f, 0.022f);
  paint(bmp, Scaled{handle, s}, palette::textMuted, 0, 0, s, 0.5f * s);
  // Two letter tiles peek out of the pail.
  struct Tile {
    float cx, cy, degrees;
    bool isA;
  };
  // The tiles come before the pail, whose front then hides their lower edges and makes them seem
  // to stand inside it.
  for (const Tile& t : {Tile{0.39f, 0.33f, -14.0f, true}, Tile{0.615f, 0.30f, 12.0f, false}}) {
    const Turn turn(t.cx, t.cy, t.degrees);
    auto tile = [&](float x, float y) { return roundBox(turn.u(x, y), turn.v(x, y), 0, 0, 0.105f, 0.105f, 0.03f); };
    raised(bmp, tile, palette::surface, palette::surfaceEdge, 0.02f);
    auto letter = [&](float x, float y) {
      // The letter uses the same turn as its tile and so tilts with it. Both letters are made of
      // three strokes.
      const float u = turn.u(x, y), v = turn.v(x, y);
      if (t.isA)
        return unite(unite(capsule(u, v, -0.05f, 0.055f, 0, -0.06f, 0.016f), capsule(u, v, 0, -0.06f, 0.05f, 0.055f, 0.016f)),
                     capsule(u, v, -0.027f, 0.015f, 0.027f, 0.015f, 0.014f));
      return unite(unite(capsule(u, v, -0.045f, -0.05f, 0.045f, -0.05f, 0.016f), capsule(u, v, 0.045f, -0.05f, -0.045f, 0.05f, 0.016f)),
                   capsule(u, v, -0.045f, 0.05f, 0.045f, 0.05f, 0.016f));
    };
    paint(bmp, Scaled{letter, s}, palette::textDark, 0, 0, s, 0.6f * s);
  }
  auto body = [](float x, float y) { return trapezoid(x, y, 0.5f, 0.635f, 0.32f, 0.235f, 0.225f) - 0.025f; };
  raised(bmp, body, accent, darken(accent, 0.3f), 0.03f, 0.1f, 0.38f, 0.9f, 0.9f);
  // Ridges and a gloss stripe, kept inside the body.
  auto ridges = [&](float x, float y) {
    // The ridges are endless horizontal bands at y = 0.58 and 0.76; the body, inset by 0.01, cuts
    // them to length.
    return intersect(body(x, y) + 0.01f, unite(std::fabs(y - 0.58f) - 0.012f, std::fabs(y - 0.76f) - 0.012f));
  };
  paint(bmp, Scaled{ridges, s}, darken(accent, 0.18f), 0, 0.4f * s, s, 0.9f * s);
  auto gloss = [&](float x, float y) { return intersect(body(x, y) + 0.03f, capsule(x, y, 0.27f, 0.48f, 0.31f, 0.80f, 0.022f)); };
  paint(bmp, Scaled{gloss, s}, Rgba{255, 255, 255, 90}, 0, 0.4f * s, s, 0.9f * s);
  auto rim = [](float x, float y) { return roundBox(x, y, 0.5f, 0.41f, 0.355f, 0.045f, 0.045f); };
  // The rim goes on last because it covers the pail's top edge and the lower part of the tiles.
  raised(bmp, rim, lighten(accent, 0.2f), darken(accent, 0.35f), 0.02f, 0.1f, 0.35f, 0.9f, 0.48f);
}

float trophyCup(float x, float y) {
  // Each handle spreads 95 degrees either way, a little over a half circle, so its ends curve back
  // towards the bowl.
  static const Arc left = makeArc(0.245f, 0.33f, 180.0f, 95.0f, 0.105f, 0.032f), right = makeArc(0.755f, 0.33f, 0.0f, 95.0f, 0.105f, 0.032f);
  // The ellipse is centred on the rim line, y = 0.21, and the intersection keeps its lower half.
  const float bowl = intersect(ellipse(x, y, 0.5f, 0.21f, 0.275f, 0.37f), 0.21f - y);
  const float rim = roundBox(x, y, 0.5f, 0.21f, 0.30f, 0.04f, 0.04f);
  // The parts overlap on the way down: the bowl ends at 0.58, the stem runs from 0.565 to 0.725,
  // and the base starts at 0.715.
  const float stem = trapezoid(x, y, 0.5f, 0.645f, 0.045f, 0.075f, 0.08f);
  const float base = roundBox(x, y, 0.5f, 0.765f, 0.175f, 0.05f, 0.025f);
  return unite(unite(unite(bowl, rim), unite(left(x, y), right(x, y))), unite(stem, base));
}

void paintTrophy(Bitmap& bmp, Rgba gold) {
  const float s = sideOf(bmp);
  const Rgba deep = darken(gold, 0.28f);
  auto plinth = [](float x, float y) { return roundBox(x, y, 0.5f, 0.85f, 0.235f, 0.05f, 0.03f); };
  raised(bmp, plinth, palette::violet, palette::violetDeep, 0.03f, 0.2f, 0.78f, 0.8f, 0.92f);
  // The same cup in the deeper gold, 0.03 lower, shows below the bright one as its thickness. The
  // plinth is already there, so the cup stands in front of it.
  paint(bmp, Scaled{trophyCup, s, 0.0f, 0.03f}, deep, 0, 0, s, s);
  paint(bmp, Scaled{trophyCup, s}, VerticalShade{lighten(gold, 0.45f), gold, 0.15f * s, 0.8f * s}, 0, 0, s, s);
  auto star = [](float x, float y) { return star5(x, y, 0.5f, 0.39f, 0.105f, 0.48f) - 0.01f; };
  paint(bmp, Scaled{star, s}, deep.withAlpha(160), 0.3f * s, 0.2f * s, 0.7f * s, 0.6f * s);
  auto gloss = [](float x, float y) { return capsule(x, y, 0.33f, 0.29f, 0.37f, 0.45f, 0.022f); };
  paint(bmp, Scaled{gloss, s}, Rgba{255, 255, 255, 130}, 0.2f * s, 0.2f * s, 0.5f * s, 0.55f * s);
  // This thin strip lies within the rim, which spans y = 0.17 to 0.25.
  auto rimShine = [](float x, float y) { return roundBox(x, y, 0.5f, 0.20f, 0.27f, 0.012f, 0.012f); };
  paint(bmp, Scaled{rimShine, s}, Rgba{255, 255, 255, 110}, 0.2f * s, 0.15f * s, 0.8f * s, 0.25f * s);
}

void paintVideo(Bitmap& bmp, Rgba accent) {
  const float s = sideOf(bmp);
  auto badge = [](float x, float y) { return roundBox(x, y, 0.5f, 0.48f, 0.41f, 0.31f, 0.1f); };
  raised(bmp, badge, accent, darken(accent, 0.3f), 0.045f, 0.05f, 0.12f, 0.95f, 0.85f);
  // Film perforations along the top and bottom edges.
  auto holes = [](float x, float y) {
    // The absolute value folds top and bottom together, so one row of holes appears at y = 0.245
    // and at 0.715.
    const float row = std::fabs(y - 0.48f) - 0.235f;
    // The added 1.6 is ten whole cells. It keeps the argument positive, since fmod of a negative
    // number is negative. At x = 0.5 the result is 0, so one hole sits in the middle.
    const float cell = std::fmod(x - 0.5f + 0.08f + 1.6f, 0.16f) - 0.08f;  // repeat every 0.16
    // The limit of 0.34 leaves five holes in a row, at 0, ±0.16 and ±0.32 from the middle, and
    // trims the outer two slightly.
    return intersect(roundBox(cell, row, 0, 0, 0.033f, 0.03f, 0.012f), std::fabs(x - 0.5f) - 0.34f);
  };
  paint(bmp, Scaled{holes, s}, darken(accent, 0.32f).withAlpha(200), 0.05f * s, 0.12f * s, 0.95f * s, 0.85f * s);
  auto play = [](float x, float y) { return triangle(x, y, 0.425f, 0.355f, 0.425f, 0.605f, 0.635f, 0.48f) - 0.03f; };
  paint(bmp, Scaled{play, s, 0.0f, 0.02f}, darken(accent, 0.35f).withAlpha(160), 0.3f * s, 0.3f * s, 0.7f * s, 0.7f * s);
  paint(bmp, Scaled{play, s}, palette::surface, 0.3f * s, 0.3f * s, 0.7f * s, 0.7f * s);
}

void paintShare(Bitmap& bmp, Rgba accent) {
  const float s = sideOf(bmp);
  auto bubble = [](float x, float y) {
    // The smooth join rounds the corners where the tail leaves the round bubble.
    return smoothUnite(circle(x, y, 0.5f, 0.46f, 0.375f), triangle(x, y, 0.20f, 0.62f, 0.13f, 0.88f, 0.42f, 0.79f) - 0.02f, 0.03f);
  };
  raised(bmp, bubble, accent, darken(accent, 0.28f), 0.04f, 0.05f, 0.05f, 0.95f, 0.95f);
  // A thin outline of radius 0.30, inside the bubble's 0.375.
  auto ring = [](float x, float y) { return std::fabs(circle(x, y, 0.5f, 0.46f, 0.30f)) - 0.022f; };
  paint(bmp, Scaled{ring, s}, Rgba{255, 255, 255, 90}, 0, 0, s, s);
  auto dots = [](float x, float y) {
    return unite(circle(x, y, 0.33f, 0.46f, 0.055f), unite(circle(x, y, 0.5f, 0.46f, 0.055f), circle(x, y, 0.67f, 0.46f, 0.055f)));
  };
  paint(bmp, Scaled{dots, s}, palette::surface, 0.2f * s, 0.35f * s, 0.8f * s, 0.6f * s);
}

}  // namespace

// The colour means something different by kind: the skin for the hand, the metal for the trophy,
// the accent for the other coloured icons, and the whole glyph for the rest. For a kind not listed
// the bitmap is left untouched.
void paintIcon(Bitmap& bmp, ArtKind kind, Rgba colour) {
  switch (kind) {
    case ArtKind::Hand: return paintHand(bmp, colour);
    case ArtKind::ArrowHint: return paintArrowHint(bmp, colour);
    case ArtKind::Bucket: return paintBucket(bmp, colour);
    case ArtKind::Trophy: return paintTrophy(bmp, colour);
    case ArtKind::Video: return paintVideo(bmp, colour);
    case ArtKind::Share: return paintShare(bmp, colour);
    case ArtKind::Settings: return glyph(bmp, gear, colour);
    case ArtKind::Back: return glyph(bmp, chevronLeft, colour);
    case ArtKind::Close: return glyph(bmp, cross, colour);
    case ArtKind::Lock: return glyph(bmp, padlock, colour);
    case ArtKind::Music: return glyph(bmp, notes, colour);
    case ArtKind::Sound: return glyph(bmp, speaker, colour);
    case ArtKind::Notification: return glyph(bmp, bell, colour);
    case ArtKind::Privacy: return glyph(bmp, shield, colour);
    case ArtKind::HomeIcon: return glyph(bmp, house, colour);
    case ArtKind::Calendar: return glyph(bmp, calendar, colour);
    case ArtKind::Check: return glyph(bmp, checkMark, colour);
    case ArtKind::Globe: return glyph(bmp, globe, colour);
    default: return;
  }
}

}  // namespace quill::gfx::art
