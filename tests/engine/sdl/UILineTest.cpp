#include "game/input/UILine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quill::game {
namespace {

bool covered(const std::vector<LinePoint>& tris, LinePoint p) {
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    auto side = [&](LinePoint a, LinePoint b) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    const float d0 = side(tris[i], tris[i + 1]), d1 = side(tris[i + 1], tris[i + 2]), d2 = side(tris[i + 2], tris[i]);
    if (!((d0 < 0 || d1 < 0 || d2 < 0) && (d0 > 0 || d1 > 0 || d2 > 0))) return true;
  }
  return false;
}

float distanceToPolyline(const std::vector<LinePoint>& pts, LinePoint p) {
  float best = 1e30f;
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const float ex = pts[i + 1].x - pts[i].x, ey = pts[i + 1].y - pts[i].y;
    const float t = std::clamp(((p.x - pts[i].x) * ex + (p.y - pts[i].y) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    best = std::min(best, std::hypot(p.x - pts[i].x - ex * t, p.y - pts[i].y - ey * t));
  }
  return best;
}

TEST(UILineMesh, SkipsRepeatedPoints) {
  const std::vector<LinePoint> in{{0, 0}, {0, 0}, {5, 5}, {0, 0}, {0, 0}};
  EXPECT_EQ(withoutRepeats(in), (std::vector<LinePoint>{{0, 0}, {5, 5}, {0, 0}}));
}

TEST(UILineMesh, TriangleCountsOfCapsQuadsAndJoints) {
  const std::vector<LinePoint> bent{{0, 0}, {100, 0}, {100, 100}, {200, 150}};
  struct Case {
    LineMeshStyle style;
    size_t triangles;
  };
  const Case cases[] = {
      {{10, 6, false}, 2 * 6 + 3 * 2 + 2 * 6},  // two caps, three quads, two rounded joints
      {{10, 0, false}, 3 * 2},                  // roundness 0: quads only
      {{10, 6, true}, 2 * 6 + 3 * 2 + 2},       // smoothed: one closing triangle per bend
      {{10, 0, true}, 3 * 2 + 2},
  };
  for (const Case& c : cases) EXPECT_EQ(lineMesh(bent, c.style).size(), 3 * c.triangles);
  // A straight run needs no joint.
  EXPECT_EQ(lineMesh({{0, 0}, {50, 0}, {100, 0}}, {10, 4, false}).size(), 3u * (2 * 4 + 2 * 2));
  EXPECT_TRUE(lineMesh({{3, 3}}, {}).empty());
  EXPECT_TRUE(lineMesh({}, {}).empty());
  EXPECT_TRUE(lineMesh({{3, 3}, {3, 3}}, {}).empty());
}

TEST(UILineMesh, CoversTheStrokeAndNothingBeyondItsThickness) {
  const std::vector<LinePoint> pts{{0, 0}, {100, 0}, {100, 100}};
  const float t = 10;
  const auto mesh = lineMesh(pts, {t, 12, false});
  for (const LinePoint& v : mesh) EXPECT_LE(distanceToPolyline(pts, v), t + 1e-3f);
  // Along the stroke, on both sides, and around the outer side of the bend.
  for (LinePoint p : {LinePoint{50, 9}, LinePoint{50, -9}, LinePoint{109, 50}, LinePoint{91, 50}, LinePoint{106, -6}})
    EXPECT_TRUE(covered(mesh, p)) << p.x << "," << p.y;
  EXPECT_TRUE(covered(mesh, {-8, 0}));    // start cap faces away from the second point
  EXPECT_TRUE(covered(mesh, {100, 108}));  // end cap
  EXPECT_FALSE(covered(mesh, {50, 12}));
  // Without caps the stroke stops at its end points.
  EXPECT_FALSE(covered(lineMesh(pts, {t, 0, false}), {-5, 0}));
}

TEST(UILineSpline, PassesThroughThePointsAndSamplesEvenly) {
  const std::vector<LinePoint> pts{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  const auto samples = naturalCubicSpline(pts, 31);
  ASSERT_EQ(samples.size(), 31u);
  EXPECT_NEAR(samples.front().x, 0, 1e-4);
  EXPECT_NEAR(samples.back().x, 0, 1e-3);
  EXPECT_NEAR(samples.back().y, 100, 1e-3);
  // Parameter values 0, 10, 20 … 300 fall on the knots at 100 and 200.
  EXPECT_NEAR(samples[10].x, 100, 1e-3);
  EXPECT_NEAR(samples[10].y, 0, 1e-3);
  EXPECT_NEAR(samples[20].x, 100, 1e-3);
  EXPECT_NEAR(samples[20].y, 100, 1e-3);
  // Smooth: it bulges past the corner instead of cutting it.
  EXPECT_GT(samples[15].x, 100.0f);

  // Collinear points stay on their line (a natural spline of a line is the line).
  const auto line = naturalCubicSpline({{0, 0}, {10, 10}, {30, 30}}, 7);
  for (const LinePoint& p : line) EXPECT_NEAR(p.x, p.y, 1e-3);
  EXPECT_NEAR(line[3].x, 15, 1e-3);
}

}  // namespace
}  // namespace quill::game
