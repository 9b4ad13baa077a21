#include "game/input/UILine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quill::game {

namespace {

struct Vec {
  float x, y;
};
Vec sub(LinePoint a, LinePoint b) { return {a.x - b.x, a.y - b.y}; }
LinePoint add(LinePoint p, Vec v, float s = 1) { return {p.x + v.x * s, p.y + v.y * s}; }
float length(Vec v) { return std::hypot(v.x, v.y); }
float cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }

// Solves for the second derivatives of a natural cubic spline (zero at both ends)
// through values y at parameters t (Thomas algorithm on the tridiagonal system).
std::vector<float> secondDerivatives(const std::vector<float>& t, const std::vector<float>& y) {
  const size_t n = t.size();
  std::vector<float> m(n, 0.0f);
  if (n < 3) return m;
  std::vector<float> c(n, 0.0f), d(n, 0.0f);
  for (size_t i = 1; i + 1 < n; ++i) {
    const float h0 = t[i] - t[i - 1], h1 = t[i + 1] - t[i];
    const float a = h0 / 6, b = (h0 + h1) / 3, cc = h1 / 6;
    const float rhs = (y[i + 1] - y[i]) / h1 - (y[i] - y[i - 1]) / h0;
    const float denom = b - a * c[i - 1];
    c[i] = cc / denom;
    d[i] = (rhs - a * d[i - 1]) / denom;
  }
  for (size_t i = n - 2; i >= 1; --i) {
    m[i] = d[i] - c[i] * m[i + 1];
    if (i == 1) break;
  }
  return m;
}

float evaluate(const std::vector<float>& t, const std::vector<float>& y, const std::vector<float>& m, size_t seg, float s) {
  const float h = t[seg + 1] - t[seg];
  const float a = (t[seg + 1] - s) / h, b = (s - t[seg]) / h;
  return a * y[seg] + b * y[seg + 1] + ((a * a * a - a) * m[seg] + (b * b * b - b) * m[seg + 1]) * h * h / 6;
}

// A fan of `count` triangles around `centre` with radius r, from angle a0 sweeping by `sweep`.
void fan(std::vector<LinePoint>& out, LinePoint centre, float r, float a0, float sweep, int count) {
  for (int k = 0; k < count; ++k) {
    const float t0 = a0 + sweep * static_cast<float>(k) / static_cast<float>(count);
    const float t1 = a0 + sweep * static_cast<float>(k + 1) / static_cast<float>(count);
    out.push_back(centre);
    out.push_back({centre.x + r * std::cos(t0), centre.y + r * std::sin(t0)});
    out.push_back({centre.x + r * std::cos(t1), centre.y + r * std::sin(t1)});
  }
}

}  // namespace

std::vector<LinePoint> withoutRepeats(const std::vector<LinePoint>& points) {
  std::vector<LinePoint> out;
  out.reserve(points.size());
  for (size_t i = 0; i < points.size(); ++i)
    if (i == 0 || !(points[i] == points[i - 1])) out.push_back(points[i]);
  return out;
}

std::vector<LinePoint> naturalCubicSpline(const std::vector<LinePoint>& points, int samples) {
  const size_t n = points.size();
  if (n < 2 || samples < 2) return points;
  std::vector<float> t(n, 0.0f), xs(n), ys(n);
  for (size_t i = 0; i < n; ++i) {
    xs[i] = points[i].x;
    ys[i] = points[i].y;
    if (i > 0) {
      const float step = length(sub(points[i], points[i - 1]));
      if (step <= 0) return points;  // repeated points leave the parameter undefined
      t[i] = t[i - 1] + step;
    }
  }
  const std::vector<float> mx = secondDerivatives(t, xs), my = secondDerivatives(t, ys);
  std::vector<LinePoint> out;
  out.reserve(static_cast<size_t>(samples));
  size_t seg = 0;
  for (int k = 0; k < samples; ++k) {
    const float s = k == samples - 1 ? t.back() : t.back() * static_cast<float>(k) / static_cast<float>(samples - 1);
    while (seg + 2 < n && s > t[seg + 1]) ++seg;
    out.push_back({evaluate(t, xs, mx, seg, s), evaluate(t, ys, my, seg, s)});
  }
  return out;
}

std::vector<LinePoint> lineMesh(const std::vector<LinePoint>& rawPoints, const LineMeshStyle& style) {
  std::vector<LinePoint> out;
  const std::vector<LinePoint> points = withoutRepeats(rawPoints);  // segments need a direction
  if (points.size() < 2 || !(style.thickness > 0)) return out;
  constexpr float kPi = std::numbers::pi_v<float>;
  const float r = style.thickness;
  const int round = std::max(style.roundness, 0);

  auto direction = [&](size_t i) {  // unit direction of segment i → i+1
    const Vec d = sub(points[i + 1], points[i]);
    const float len = length(d);
    return Vec{d.x / len, d.y / len};
  };
  auto angleOf = [](Vec v) { return std::atan2(v.y, v.x); };

  // Start cap: a half circle around the first point, on the side away from the second.
  if (round > 0) {
    const Vec d = direction(0);
    const Vec normal{-d.y, d.x};
    fan(out, points[0], r, angleOf(normal), kPi, round);
  }
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec d = direction(i);
    const Vec n{-d.y, d.x};
    const LinePoint a0 = add(points[i], n, r), a1 = add(points[i], n, -r);
    const LinePoint b0 = add(points[i + 1], n, r), b1 = add(points[i + 1], n, -r);
    out.insert(out.end(), {a0, b0, b1, a0, b1, a1});
    if (i + 2 >= points.size()) break;
    // The bend at points[i + 1] between this segment and the next.
    const Vec e = direction(i + 1);
    const float turn = cross(d, e), dot = d.x * e.x + d.y * e.y;
    const float bend = std::atan2(turn, dot);  // signed turning angle
    if (std::fabs(bend) < 1e-6f) continue;     // straight on: the quads already meet
    // The outer side is opposite to the turn: for a left turn (positive) the −normal side.
    const float side = turn > 0 ? -1.0f : 1.0f;
    const Vec nOut{-d.y * side, d.x * side}, mOut{-e.y * side, e.x * side};
    const LinePoint joint = points[i + 1];
    if (style.cubicSpline) {
      out.insert(out.end(), {joint, add(joint, nOut, r), add(joint, mOut, r)});
    } else if (round > 0) {
      fan(out, joint, r, angleOf(nOut), bend, round);
    }
  }
  // End cap: a half circle around the last point, away from the point before it.
  if (round > 0) {
    const size_t last = points.size() - 1;
    const Vec d = direction(last - 1);
    const Vec normal{d.y, -d.x};
    fan(out, points[last], r, angleOf(normal), kPi, round);
  }
  return out;
}

void UILine::SetPoints(const std::vector<Vec2>& points) {
  std::vector<LinePoint> pts;
  pts.reserve(points.size());
  for (const Vec2& p : points) pts.push_back({p.x, p.y});
  pts = withoutRepeats(pts);
  if (cubicSpline && pts.size() > 2) {
    cubicSplinePoints = std::max<std::int32_t>(cubicSplinePoints, static_cast<std::int32_t>(pts.size()));
    pts = naturalCubicSpline(pts, cubicSplinePoints);
  }
  linePoints.clear();
  for (const LinePoint& p : pts) linePoints.emplace_back(p.x, p.y);
  touch();
}

void UILine::populateMesh(std::vector<Vec2>& triangles) const {
  std::vector<LinePoint> pts;
  pts.reserve(linePoints.size());
  for (const Vec2& p : linePoints) pts.push_back({p.x, p.y});
  for (const LinePoint& v : lineMesh(pts, {thickness, lineRoundness, cubicSpline})) triangles.emplace_back(v.x, v.y);
}

}  // namespace quill::game
