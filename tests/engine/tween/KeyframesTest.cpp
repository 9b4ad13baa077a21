/*
 * Checks the punch and shake keyframe generators directly, by comparing the offsets and durations
 * of a track with worked numbers, and through a TweenManager, by stepping time and reading the
 * animated value. Offsets are relative: the tween reads a start value through its getter and hands
 * start plus offset to the setter. Shake takes its angles from an injected random source, so
 * scripted fractions make a track repeatable. Manager steps are increments, so each expected value
 * depends on the updates before it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>

#include "engine/tween/Keyframes.h"
#include "engine/tween/TweenManager.h"

namespace quill::tween {
namespace {

void expectVec(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Hands out scripted fractions of [lo, hi].
RandomSource scripted(std::deque<float> fractions) {
  // The deque is copied into the closure, and the mutable lambda consumes that copy. Once the
  // script runs out each draw is the middle of its range, which is 0 for a range symmetric about
  // zero.
  return [fractions](float lo, float hi) mutable {
    const float f = fractions.empty() ? 0.5f : fractions.front();
    if (!fractions.empty()) fractions.pop_front();
    return lo + (hi - lo) * f;
  };
}

TEST(Punch, KeyframesDecayAlternateAndEndAtZero) {
  // |P| = 0.6, N = trunc(10 × 0.5) = 5, decay 0.12; segment i lasts 0.5 (i + 1) / 15.
  const KeyframeTrack full = punchKeyframes({0.6f, 0.f, 0.f}, 0.5f, 10, 1.f);
  ASSERT_EQ(full.offsets.size(), 5u);
  // Magnitudes fall by 0.12 while the sign flips: 0.6, 0.48, 0.36, 0.24. The fifth would be 0.12,
  // but the last keyframe is zero so that the value returns to its start.
  const float xs[5] = {0.6f, -0.48f, 0.36f, -0.24f, 0.f};
  for (int i = 0; i < 5; ++i) {
    expectVec(full.offsets[static_cast<size_t>(i)], {xs[i], 0.f, 0.f});
    EXPECT_NEAR(full.durations[static_cast<size_t>(i)], 0.5f * static_cast<float>(i + 1) / 15.f, 1e-6f);
  }
  // Elasticity scales only the backward swings.
  const KeyframeTrack half = punchKeyframes({0.6f, 0.f, 0.f}, 0.5f, 10, 0.5f);
  EXPECT_NEAR(half.offsets[1].x, -0.24f, 1e-5f);
  EXPECT_NEAR(half.offsets[2].x, 0.36f, 1e-5f);
  EXPECT_NEAR(half.offsets[3].x, -0.12f, 1e-5f);
  // Vibrato × duration below 2 still gives two keyframes: P, then rest.
  const KeyframeTrack small = punchKeyframes({0.3f, 0.3f, 0.f}, 0.5f, 1, 1.f);
  ASSERT_EQ(small.offsets.size(), 2u);
  expectVec(small.offsets[0], {0.3f, 0.3f, 0.f});
  expectVec(small.offsets[1], {});
  // Two segments weigh 1 and 2 out of 3, so they last 1/6 s and 1/3 s.
  EXPECT_NEAR(small.durations[0], 0.5f / 3.f, 1e-6f);
}

TEST(Punch, TweenAddsOffsetsToTheStartWithOutQuadPerSegment) {
  TweenManager manager;
  Vec3 scale{1.f, 1.f, 1.f};
  int done = 0;
  manager.punch([&] { return scale; }, [&](const Vec3& v) { scale = v; }, {0.3f, 0.3f, 0.f}, 0.5f, 1, 1.f)
      .onComplete([&] { ++done; });
  // Halfway through segment 0 (0.5 / 3 s long): out-quad 0.75 of the way to +0.3.
  manager.update(0.5f / 6.f);
  // Out-quad at 0.5 is 1 − 0.5² = 0.75, giving 1 + 0.3 × 0.75 = 1.225. The punch has no z part, so
  // z stays at 1.
  expectVec(scale, {1.225f, 1.225f, 1.f});
  // Halfway through segment 1: from +0.3 back towards 0.
  manager.update(0.5f / 6.f + 0.5f / 3.f);
  // The step finished the remaining half of segment 0 and half of the 1/3 s segment 1: 1.3 − 0.3 ×
  // 0.75 = 1.075.
  expectVec(scale, {1.075f, 1.075f, 1.f});
  manager.update(1.f);
  expectVec(scale, {1.f, 1.f, 1.f}, 1e-6f);
  EXPECT_EQ(done, 1);
}

TEST(Punch, OutOfRangeDurationsAndVibratoGiveABoundedFiniteTrack) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    float duration;
    int vibrato;
  };
  // Vibrato × duration sets the keyframe count, so it must be bounded before it becomes an
  // integer: converting an infinite, NaN or oversized float is undefined. In the last case two
  // negative inputs multiply to positive infinity.
  for (const Case c : {Case{kInf, 10}, Case{std::numeric_limits<float>::quiet_NaN(), 10}, Case{1e9f, 10},
                       Case{1.f, std::numeric_limits<int>::max()}, Case{-kInf, -5}}) {
    SCOPED_TRACE(c.duration);
    for (const KeyframeTrack& track :
         {punchKeyframes({1.f, 0.f, 0.f}, c.duration, c.vibrato, 1.f),
          shakeKeyframes({1.f, 1.f, 0.f}, c.duration, c.vibrato, 90.f, true, scripted({}))}) {
      EXPECT_GE(track.offsets.size(), 2u);
      EXPECT_LE(track.offsets.size(), 10000u);
      EXPECT_TRUE(std::isfinite(track.totalDuration()));
      for (const Vec3& o : track.offsets) EXPECT_TRUE(std::isfinite(o.x) && std::isfinite(o.y));
    }
  }
}

TEST(Shake, AlongOneAxisFadingOut) {
  // Strength (15, 0, 0), 0.5 s, vibrato 10, randomness 0: N = 5, m falls by 3 a keyframe,
  // and the angle turns by 180° each time.
  const KeyframeTrack track = shakeKeyframes({15.f, 0.f, 0.f}, 0.5f, 10, 0.f, true, scripted({0.f}));
  ASSERT_EQ(track.offsets.size(), 5u);
  // The first draw gives angle 0. With randomness 0 the later draws add nothing, so only the half
  // turns change the sign.
  const float xs[5] = {15.f, -12.f, 9.f, -6.f, 0.f};
  for (int i = 0; i < 5; ++i) {
    expectVec(track.offsets[static_cast<size_t>(i)], {xs[i], 0.f, 0.f});
    EXPECT_NEAR(track.durations[static_cast<size_t>(i)], 0.5f * static_cast<float>(i + 1) / 15.f, 1e-6f);
  }
}

TEST(Shake, AngleRandomnessClampAndEqualSegmentsWithoutFade) {
  // m = |(10, 10)| = 14.142; first angle 90° → (0, 14.1) clamped to (0, 10);
  // then 90 − 180 + 0 = −90° → (0, −10); then −90 − 180 + 45 = −225° → (−10, 10).
  const KeyframeTrack track =
      shakeKeyframes({10.f, 10.f, 0.f}, 0.4f, 10, 90.f, false, scripted({0.25f, 0.5f, 0.75f}));
  // trunc(10 × 0.4) = 4 keyframes. Without fading each lasts 0.4 / 4 = 0.1 s, and only the last
  // offset drops to zero.
  ASSERT_EQ(track.offsets.size(), 4u);
  expectVec(track.offsets[0], {0.f, 10.f, 0.f});
  expectVec(track.offsets[1], {0.f, -10.f, 0.f});
  expectVec(track.offsets[2], {-10.f, 10.f, 0.f});
  expectVec(track.offsets[3], {});
  for (float d : track.durations) EXPECT_NEAR(d, 0.1f, 1e-6f);
}

TEST(Shake, ScalarStrengthReachesEveryDirectionUnclamped) {
  // 0.5 at 45°: (0.354, 0.354), where a vector strength (0.5, 0.5, 0) would give magnitude 0.707.
  const KeyframeTrack track = shakeKeyframes(0.5f, 0.2f, 10, 0.f, false, scripted({0.125f}));
  ASSERT_EQ(track.offsets.size(), 2u);
  // The draw 0.125 of a full turn is 45°, and 0.5 × cos 45° = 0.35355 on both axes.
  expectVec(track.offsets[0], {0.35355f, 0.35355f, 0.f});
  expectVec(track.offsets[1], {});
}

TEST(Shake, TweenIsLinearBetweenKeyframesAroundTheStart) {
  TweenManager manager;
  manager.setRandom(scripted({0.f}));
  Vec3 pos{100.f, 50.f, 0.f};
  manager.shake([&] { return pos; }, [&](const Vec3& v) { pos = v; }, {15.f, 0.f, 0.f}, 0.5f, 10, 0.f, true);
  const float first = 0.5f / 15.f;
  manager.update(first / 2.f);
  expectVec(pos, {107.5f, 50.f, 0.f});
  // Finishes the first segment (1/30 s) and goes halfway into the second (2/30 s). Linear
  // interpolation gives (15 − 12) / 2 = 1.5 above the start.
  manager.update(first / 2.f + 0.5f * 2.f / 15.f / 2.f);  // halfway from +15 to −12
  expectVec(pos, {101.5f, 50.f, 0.f});
  manager.update(1.f);
  expectVec(pos, {100.f, 50.f, 0.f});
}

}  // namespace
}  // namespace quill::tween
