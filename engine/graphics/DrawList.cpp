/*
 * Records sprites, quads, flat triangles and text as commands that index per-kind arrays, so the
 * order of calls is the drawing order. Rectangles and turned pictures stay whole as sprites, while
 * quads, triangles and discs become vertices that may join the preceding mesh command. A partial
 * fill on a quad is first cut out of the unit square as triangles, then mapped onto the quad's
 * corners, the unit-square points serving as texture coordinates. Commands refer to pictures by
 * index, and an index holds only until clear().
 */
#include "engine/graphics/DrawList.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quill::gfx {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;


// Screen angles are degrees clockwise from up (y grows downwards).
Point direction(float degrees) {
  const float a = degrees * kPi / 180.0f;
  return {std::sin(a), -std::cos(a)};
}

float angleTo(Point from, Point to) {
  // The inverse of direction(): atan2 takes x first and negated y second, so a point straight to
  // the right gives 90. Results lie between -180 and 180.
  return std::atan2(to.x - from.x, -(to.y - from.y)) * 180.0f / kPi;
}

// Where the ray from `c` (inside or on the unit square) leaves the square.
Point squareExit(Point c, float degrees) {
  const Point d = direction(degrees);
  float t = 1e9f;
  auto consider = [&](float candidate) {
    // The nearest side ahead wins. Distances near zero are skipped because a centre on an edge or
    // corner already touches a side there.
    if (candidate > 1e-6f && candidate < t) t = candidate;
  };
  if (d.x > 1e-7f) consider((1 - c.x) / d.x);
  if (d.x < -1e-7f) consider(-c.x / d.x);
  if (d.y > 1e-7f) consider((1 - c.y) / d.y);
  if (d.y < -1e-7f) consider(-c.y / d.y);
  return {std::clamp(c.x + d.x * t, 0.0f, 1.0f), std::clamp(c.y + d.y * t, 0.0f, 1.0f)};
}

// A fan about `centre` from `start` sweeping `sweep` degrees (negative: anticlockwise),
// bent at every square corner it passes so the edge follows the square. Appended to `tris`
// (no allocation once it has room: drawn every frame while a radial fill shows).
void sweepTriangles(Point centre, float start, float sweep, std::vector<Point>& tris) {
  // Room for the start, at most four corners and the end.
  std::array<float, 6> angles{};
  std::size_t count = 0;
  angles[count++] = start;
  std::array<float, 4> corners{};
  std::size_t cornerCount = 0;
  for (Point corner : {Point{0, 0}, Point{1, 0}, Point{1, 1}, Point{0, 1}}) {
    // A corner that is the centre itself has no direction to measure.
    if (std::fabs(corner.x - centre.x) + std::fabs(corner.y - centre.y) < 1e-6f) continue;
    float offset = angleTo(centre, corner) - start;  // how far along the sweep, in its direction
    if (sweep < 0) offset = -offset;
    // Wraps the offset into one turn. From the middle with start 180, the top-right corner (45)
    // gives -135, so 225 clockwise, or 135 anticlockwise.
    offset = std::fmod(offset, 360.0f);
    if (offset < 0) offset += 360.0f;
    // Corners at either end of the sweep are left out, since they would only add an empty
    // triangle.
    if (offset > 1e-4f && offset < std::fabs(sweep) - 1e-4f) corners[cornerCount++] = offset;
  }
  for (std::size_t i = 1; i < cornerCount; ++i)  // at most four: in order by hand
    for (std::size_t j = i; j > 0 && corners[j] < corners[j - 1]; --j) std::swap(corners[j], corners[j - 1]);
  for (std::size_t i = 0; i < cornerCount; ++i) angles[count++] = start + (sweep < 0 ? -corners[i] : corners[i]);
  angles[count++] = start + sweep;
  // No corner lies strictly between neighbouring angles, so both exits are on one side and the
  // straight edge between them follows the square.
  for (std::size_t i = 0; i + 1 < count; ++i) {
    tris.push_back(centre);
    tris.push_back(squareExit(centre, angles[i]));
    tris.push_back(squareExit(centre, angles[i + 1]));
  }
}

void radialTriangles(const Fill& fill, float amount, std::vector<Point>& out) {
  // The origin indexes the tables below, so it must stay within their four entries.
  const int origin = std::clamp(fill.origin, 0, 3);
  const float turn = fill.clockwise ? 1.0f : -1.0f;
  switch (fill.method) {
    case FillMethod::Radial90: {
      static constexpr Point corner[] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};  // bottom-left, top-left, top-right, bottom-right
      // Directions along the diagonal into the square; the sweep starts 45 degrees to one side.
      // Origin 0 clockwise at amount 0.5 runs from 0 (up) to 45, the upper-left half.
      static constexpr float inward[] = {45, 135, 225, 315};
      return sweepTriangles(corner[origin], inward[origin] - 45 * turn, 90 * amount * turn, out);
    }
    case FillMethod::Radial180: {
      static constexpr Point edge[] = {{0.5f, 1}, {1, 0.5f}, {0.5f, 0}, {0, 0.5f}};  // bottom, right, top, left
      // Directions straight into the square from each edge's midpoint. Origin 0 clockwise starts
      // at -90 (left) and reaches 90 (right) at a full amount.
      static constexpr float inward[] = {0, 270, 180, 90};
      return sweepTriangles(edge[origin], inward[origin] - 90 * turn, 180 * amount * turn, out);
    }
    default: {
      static constexpr float start[] = {180, 90, 0, 270};  // bottom, right, top, left
      return sweepTriangles({0.5f, 0.5f}, start[origin], 360 * amount * turn, out);
    }
  }
}

void appendRect(std::vector<Point>& out, float u0, float v0, float u1, float v1) {
  for (Point p : {Point{u0, v0}, Point{u1, v0}, Point{u1, v1}, Point{u0, v0}, Point{u1, v1}, Point{u0, v1}}) out.push_back(p);
}

void appendFill(const Fill& fill, std::vector<Point>& out) {
  const float amount = clamp01(fill.amount);  // NaN: nothing
  if (amount <= 0.0f) return;
  // A full fill needs no fan, whatever its method, so radial sweeps stay short of their full
  // angle.
  if (amount >= 1.0f) return appendRect(out, 0, 0, 1, 1);
  switch (fill.method) {
    case FillMethod::Horizontal:
      return fill.origin == 1 ? appendRect(out, 1 - amount, 0, 1, 1) : appendRect(out, 0, 0, amount, 1);
    case FillMethod::Vertical:
      // With y down, a bottom fill of 0.25 covers v from 0.75 to 1.
      return fill.origin == 1 ? appendRect(out, 0, 0, 1, amount) : appendRect(out, 0, 1 - amount, 1, 1);
    case FillMethod::Radial90:
    case FillMethod::Radial180:
    case FillMethod::Radial360:
      return radialTriangles(fill, amount, out);
  }
}

Point mapToQuad(const std::array<Point, 4>& c, Point p) {
  const float u = p.x, v = p.y;
  // Bilinear weights for top-left, top-right, bottom-right and bottom-left; they sum to 1, and
  // each unit-square corner lands exactly on its quad corner.
  const float w0 = (1 - u) * (1 - v), w1 = u * (1 - v), w2 = u * v, w3 = (1 - u) * v;
  return {c[0].x * w0 + c[1].x * w1 + c[2].x * w2 + c[3].x * w3, c[0].y * w0 + c[1].y * w1 + c[2].y * w2 + c[3].y * w3};
}

}  // namespace

std::vector<Point> fillTriangles(const Fill& fill) {
  std::vector<Point> out;
  appendFill(fill, out);
  return out;
}

void DrawList::clear() {
  // Commands hold indices into the other arrays, so everything is reset together.
  commands_.clear();
  vertices_.clear();
  texts_.clear();
  pictureCount_ = 0;
  sprites_.clear();
}

void DrawList::addSprite(float x, float y, float width, float height, Rgba tint, const PictureRef* picture,
                         const Fill* fill) {
  // Written as !(width > 0) so that a NaN size is rejected too.
  if (tint.a == 0 || !(width > 0) || !(height > 0)) return;
  Sprite s{-1, x, y, width, height, 0, 0, 1, 1, tint};
  if (fill) {
    const float amount = clamp01(fill->amount);  // NaN: nothing
    if (amount <= 0.0f) return;
    // Any method other than Horizontal is cut as Vertical, so callers check spriteFill() first.
    // The rectangle keeps its full size and only the u or v range shrinks: a right-origin fill of
    // 0.25 sets u0 to 0.75.
    if (fill->method == FillMethod::Horizontal) {
      if (fill->origin == 1) s.u0 = 1 - amount;
      else s.u1 = amount;
    } else {
      if (fill->origin == 1) s.v1 = amount;
      else s.v0 = 1 - amount;
    }
  }
  // Looked up after the early returns, so a dropped sprite takes no picture slot.
  if (picture && !picture->name.empty()) s.picture = pictureIndex(*picture);
  sprites_.push_back(s);
  commands_.push_back({Command::Kind::Sprite, static_cast<std::uint32_t>(sprites_.size() - 1), 0, s.picture});
}

void DrawList::addTurnedSprite(float x, float y, float width, float height, float angle, Rgba tint,
                               const PictureRef& picture) {
  // An empty name draws nothing here, whereas addSprite falls back to a flat rectangle.
  if (tint.a == 0 || !(width > 0) || !(height > 0) || picture.name.empty()) return;
  Sprite s{pictureIndex(picture), x, y, width, height, 0, 0, 1, 1, tint, angle};
  sprites_.push_back(s);
  commands_.push_back({Command::Kind::Sprite, static_cast<std::uint32_t>(sprites_.size() - 1), 0, s.picture});
}

// Only the last eight entries are searched, so a picture used again later can get a second index;
// equal pictures need not have equal indices.
int DrawList::pictureIndex(const PictureRef& picture) {
  // Consecutive quads usually share a picture; look back a little before adding.
  for (size_t i = pictureCount_, seen = 0; i > 0 && seen < 8; --i, ++seen)
    if (pictures_[i - 1] == picture) return static_cast<int>(i - 1);
  // Grows only when every slot is in use this frame; otherwise a slot left from before clear() is
  // overwritten.
  if (pictureCount_ == pictures_.size()) pictures_.emplace_back();
  PictureRef& slot = pictures_[pictureCount_];
  slot.name.assign(picture.name);
  slot.aspect = picture.aspect;
  return static_cast<int>(pictureCount_++);
}

void DrawList::appendMesh(int picture, std::uint32_t first) {
  const auto count = static_cast<std::uint32_t>(vertices_.size()) - first;
  if (count == 0) return;
  // Only the very last command can be extended, so a sprite or text drawn in between keeps its
  // place. A mesh of 6 vertices from 0 followed by 6 more from 6 becomes one of 12.
  if (!commands_.empty() && commands_.back().kind == Command::Kind::Mesh && commands_.back().picture == picture &&
      commands_.back().first + commands_.back().count == first) {
    commands_.back().count += count;  // batch with the previous mesh of the same picture
    return;
  }
  commands_.push_back({Command::Kind::Mesh, first, count, picture});
}

void DrawList::addQuad(const std::array<Point, 4>& corners, Rgba tint, const PictureRef* picture, const Fill* fill) {
  if (tint.a == 0) return;
  static constexpr Point kWhole[] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
  const auto first = static_cast<std::uint32_t>(vertices_.size());
  // A full fill takes the plain two-triangle path; an amount of zero adds no vertices, and
  // appendMesh then adds no command.
  if (fill && clamp01(fill->amount) < 1.0f) {
    fillScratch_.clear();
    appendFill(*fill, fillScratch_);
    for (const Point& p : fillScratch_) vertices_.push_back({mapToQuad(corners, p), tint, p});
  } else {
    for (const Point& p : kWhole) vertices_.push_back({mapToQuad(corners, p), tint, p});
  }
  appendMesh(picture && !picture->name.empty() ? pictureIndex(*picture) : -1, first);
}

void DrawList::addTriangles(const std::vector<Point>& triangleVertices, Rgba colour) {
  if (colour.a == 0) return;
  const auto first = static_cast<std::uint32_t>(vertices_.size());
  // Leftover points that make no whole triangle are ignored: 8 points give 6 vertices.
  const size_t whole = triangleVertices.size() / 3 * 3;
  for (size_t i = 0; i < whole; ++i) vertices_.push_back({triangleVertices[i], colour, {0, 0}});
  appendMesh(-1, first);
}

void DrawList::addDisc(Point centre, float radius, Rgba colour, int segments) {
  // addTriangles reads this same buffer through its reference parameter, so it must not use
  // fillScratch_ itself.
  std::vector<Point>& tris = fillScratch_;
  tris.clear();
  // Three is the fewest that enclose an area, and it keeps the divisions below away from zero.
  segments = std::max(segments, 3);
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    // Computed just as the next segment's a0, so neighbouring triangles share the same rim point
    // and leave no gap.
    const float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    tris.push_back(centre);
    tris.push_back({centre.x + radius * std::cos(a0), centre.y + radius * std::sin(a0)});
    tris.push_back({centre.x + radius * std::cos(a1), centre.y + radius * std::sin(a1)});
  }
  addTriangles(tris, colour);
}

void DrawList::addText(TextBox text) {
  // The label's alpha decides for the whole box: at zero, pieces with their own colour are dropped
  // as well.
  if (text.colour.a == 0 || !text.text || text.text->pieces.empty()) return;
  texts_.push_back(std::move(text));
  commands_.push_back({Command::Kind::Text, static_cast<std::uint32_t>(texts_.size() - 1), 0, -1});
}

}  // namespace quill::gfx
