#include "engine/graphics/DrawList.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quill::gfx {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

std::vector<Point> unitQuad() { return {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}}; }

std::vector<Point> rectTriangles(float u0, float v0, float u1, float v1) {
  return {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v0}, {u1, v1}, {u0, v1}};
}

// Where the ray from the centre at screen angle `degrees` (clockwise from up) leaves the unit square.
Point squareEdge(float degrees) {
  const float a = degrees * kPi / 180.0f;
  const float dx = std::sin(a), dy = -std::cos(a);
  const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
  return {0.5f + dx * t, 0.5f + dy * t};
}

std::vector<Point> radialTriangles(float amount, int origin, bool clockwise) {
  static constexpr float startAngle[] = {180.0f, 90.0f, 0.0f, 270.0f};  // bottom, right, top, left
  const float start = startAngle[std::clamp(origin, 0, 3)];
  const float sweep = amount * 360.0f * (clockwise ? 1.0f : -1.0f);
  std::vector<float> angles{start};
  // Corners lie at 45° + k·90°; include every corner strictly inside the sweep, in order.
  const float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
  std::vector<float> corners;
  for (float c = -315.0f; c < 720.0f; c += 90.0f)
    if (c > lo && c < hi) corners.push_back(c);
  if (!clockwise) std::reverse(corners.begin(), corners.end());
  angles.insert(angles.end(), corners.begin(), corners.end());
  angles.push_back(start + sweep);
  std::vector<Point> tris;
  const Point centre{0.5f, 0.5f};
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    tris.push_back(centre);
    tris.push_back(squareEdge(angles[i]));
    tris.push_back(squareEdge(angles[i + 1]));
  }
  return tris;
}

Point mapToQuad(const std::array<Point, 4>& c, Point p) {
  const float u = p.x, v = p.y;
  const float w0 = (1 - u) * (1 - v), w1 = u * (1 - v), w2 = u * v, w3 = (1 - u) * v;
  return {c[0].x * w0 + c[1].x * w1 + c[2].x * w2 + c[3].x * w3, c[0].y * w0 + c[1].y * w1 + c[2].y * w2 + c[3].y * w3};
}

}  // namespace

std::vector<Point> fillTriangles(const Fill& fill) {
  const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
  if (amount <= 0.0f) return {};
  if (amount >= 1.0f) return unitQuad();
  switch (fill.method) {
    case FillMethod::Horizontal:
      return fill.origin == 1 ? rectTriangles(1 - amount, 0, 1, 1) : rectTriangles(0, 0, amount, 1);
    case FillMethod::Vertical:
      return fill.origin == 1 ? rectTriangles(0, 0, 1, amount) : rectTriangles(0, 1 - amount, 1, 1);
    case FillMethod::Radial360:
      return radialTriangles(amount, fill.origin, fill.clockwise);
  }
  return {};
}

void DrawList::clear() {
  commands_.clear();
  vertices_.clear();
  texts_.clear();
  pictures_.clear();
}

int DrawList::pictureIndex(const PictureRef& picture) {
  // Consecutive quads usually share a picture; look back a little before adding.
  for (size_t i = pictures_.size(), seen = 0; i > 0 && seen < 8; --i, ++seen)
    if (pictures_[i - 1] == picture) return static_cast<int>(i - 1);
  pictures_.push_back(picture);
  return static_cast<int>(pictures_.size() - 1);
}

void DrawList::appendMesh(int picture, std::uint32_t first) {
  const auto count = static_cast<std::uint32_t>(vertices_.size()) - first;
  if (count == 0) return;
  if (!commands_.empty() && commands_.back().kind == Command::Kind::Mesh && commands_.back().picture == picture &&
      commands_.back().first + commands_.back().count == first) {
    commands_.back().count += count;  // batch with the previous mesh of the same picture
    return;
  }
  commands_.push_back({Command::Kind::Mesh, first, count, picture});
}

void DrawList::addQuad(const std::array<Point, 4>& corners, Rgba tint, const PictureRef* picture, const Fill* fill) {
  if (tint.a == 0) return;
  const std::vector<Point> unit = fill ? fillTriangles(*fill) : unitQuad();
  const auto first = static_cast<std::uint32_t>(vertices_.size());
  for (const Point& p : unit) vertices_.push_back({mapToQuad(corners, p), tint, p});
  appendMesh(picture && !picture->name.empty() ? pictureIndex(*picture) : -1, first);
}

void DrawList::addTriangles(const std::vector<Point>& triangleVertices, Rgba colour) {
  if (colour.a == 0) return;
  const auto first = static_cast<std::uint32_t>(vertices_.size());
  const size_t whole = triangleVertices.size() / 3 * 3;
  for (size_t i = 0; i < whole; ++i) vertices_.push_back({triangleVertices[i], colour, {0, 0}});
  appendMesh(-1, first);
}

void DrawList::addDisc(Point centre, float radius, Rgba colour, int segments) {
  std::vector<Point> tris;
  segments = std::max(segments, 3);
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    tris.push_back(centre);
    tris.push_back({centre.x + radius * std::cos(a0), centre.y + radius * std::sin(a0)});
    tris.push_back({centre.x + radius * std::cos(a1), centre.y + radius * std::sin(a1)});
  }
  addTriangles(tris, colour);
}

void DrawList::addText(TextBox text) {
  if (text.colour.a == 0 || (text.text.empty() && text.runs.empty())) return;
  texts_.push_back(std::move(text));
  commands_.push_back({Command::Kind::Text, static_cast<std::uint32_t>(texts_.size() - 1), 0, -1});
}

}  // namespace quill::gfx
