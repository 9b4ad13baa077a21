#include <gtest/gtest.h>

#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/TweenManager.h"

namespace quill::tween {
namespace {

void expectVec(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(CatmullRomPath, PointsFollowTheSplineFormula) {
  const CatmullRomPath path({0.f, 0.f, 0.f}, {{1.f, 1.f, 0.f}, {2.f, 0.f, 0.f}});
  ASSERT_EQ(path.points().size(), 3u);
  expectVec(path.pointAt(0.f), {0.f, 0.f, 0.f});
  expectVec(path.pointAt(0.5f), {1.f, 1.f, 0.f});
  expectVec(path.pointAt(1.f), {2.f, 0.f, 0.f});
  // First span at u = 0.5 with a = cp0 = P1: ½((−2)·⅛ + 4·¼, (−4)·⅛ + 6·¼).
  expectVec(path.pointAt(0.25f), {0.375f, 0.5f, 0.f});
  // Last span at u = 0.5 with d = cp1 = last + (last − second-to-last) = (3, −1).
  // a = P0, b = P1, c = P2: x = ½((0+3−6+3)·⅛ + (0−5+8−3)·¼ + 2·½ + 2) = 1.5,
  // y = ½((0+3−0−1)·⅛ + (0−5+0+1)·¼ + 0 + 2) = 0.625.
  expectVec(path.pointAt(0.75f), {1.5f, 0.625f, 0.f});
}

TEST(CatmullRomPath, StartEqualToFirstWaypointIsNotRepeated) {
  const CatmullRomPath path({1.f, 1.f, 0.f}, {{1.f, 1.f, 0.f}, {2.f, 0.f, 0.f}});
  EXPECT_EQ(path.points().size(), 2u);
}

TEST(CatmullRomPath, ArcLengthMappingGivesConstantSpeed) {
  // Spans of very different lengths: the curve parameter crawls on the short one,
  // equal steps of distance cover equal chords.
  const CatmullRomPath path({0.f, 0.f, 0.f}, {{1.f, 1.f, 0.f}, {8.f, 0.f, 0.f}});
  auto chord = [&](float f0, float f1) { return (path.pointAtDistance(f1) - path.pointAtDistance(f0)).length(); };
  auto rawChord = [&](float p0, float p1) { return (path.pointAt(p1) - path.pointAt(p0)).length(); };
  const float step = path.length() / 20.f;
  for (int k = 0; k < 20; ++k) {
    EXPECT_NEAR(chord(static_cast<float>(k) / 20.f, static_cast<float>(k + 1) / 20.f), step, step * 0.05f) << k;
  }
  EXPECT_GT(rawChord(0.9f, 0.95f), 3.f * rawChord(0.05f, 0.1f));
  expectVec(path.pointAtDistance(0.f), {0.f, 0.f, 0.f});
  expectVec(path.pointAtDistance(1.f), {8.f, 0.f, 0.f});
}

TEST(CatmullRomPath, TweenStartsFromTheCurrentPositionAndEndsOnTheLastWaypoint) {
  TweenManager manager;
  Vec3 pos{0.f, 0.f, 0.f};
  int done = 0;
  manager.path([&] { return pos; }, [&](const Vec3& v) { pos = v; }, {{5.f, 0.f, 0.f}, {10.f, 0.f, 0.f}}, 1.f)
      .ease(Ease::Linear)
      .onComplete([&] { ++done; });
  pos = {2.f, 0.f, 0.f};  // read at start: the path runs 2 → 5 → 10
  manager.update(0.5f);
  EXPECT_NEAR(pos.x, 6.f, 0.1f);
  manager.update(0.5f);
  expectVec(pos, {10.f, 0.f, 0.f});
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace quill::tween
