#include <gtest/gtest.h>

#include "game/motion/AnimationCurve.h"

namespace quill::motion {
namespace {

TEST(AnimationCurve, HermiteBetweenKeysAndClampedOutside) {
  const AnimationCurve empty;
  EXPECT_FLOAT_EQ(empty.evaluate(0.5f), 0.f);

  const AnimationCurve line = AnimationCurve::linear(0.f, 0.f, 1.f, 2.f);
  EXPECT_FLOAT_EQ(line.evaluate(0.25f), 0.5f);
  EXPECT_FLOAT_EQ(line.evaluate(-1.f), 0.f);
  EXPECT_FLOAT_EQ(line.evaluate(3.f), 2.f);

  // Flat tangents: smoothstep 3s² − 2s³.
  const AnimationCurve s = AnimationCurve::easeInOut(0.f, 0.f, 1.f, 1.f);
  EXPECT_FLOAT_EQ(s.evaluate(0.25f), 0.15625f);
  EXPECT_FLOAT_EQ(s.evaluate(0.5f), 0.5f);
}

TEST(AnimationCurve, KeysAreSortedAndTangentsScaleWithTheSpan) {
  // An overshooting curve: up to 1.2 at 0.7, back to 1 at 1 (keys given out of order).
  AnimationCurve c{{1.f, 1.f, 0.f, 0.f}, {0.f, 0.f, 0.f, 0.f}};
  c.addKey({0.7f, 1.2f, 0.f, 0.f});
  ASSERT_EQ(c.keys().size(), 3u);
  EXPECT_FLOAT_EQ(c.keys()[1].time, 0.7f);
  EXPECT_FLOAT_EQ(c.evaluate(0.7f), 1.2f);
  EXPECT_GT(c.evaluate(0.8f), 1.f);
  // Span 2 with unit slopes at both ends of a 0 → 2 segment is a straight line.
  const AnimationCurve wide{{0.f, 0.f, 1.f, 1.f}, {2.f, 2.f, 1.f, 1.f}};
  EXPECT_FLOAT_EQ(wide.evaluate(0.5f), 0.5f);
}

}  // namespace
}  // namespace quill::motion
