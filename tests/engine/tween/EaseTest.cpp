/*
 * Checks the easing curves by comparing evaluate with a table of reference values. One test walks
 * the table at three inner times and at both ends. The others cover what the table cannot: the
 * optional parameters (overshoot or amplitude, period, duration) and a caller's own function held
 * in an EaseSpec. The tests share nothing but the constant table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Ease.h"

namespace quill::tween {
namespace {

struct EaseCase {
  Ease ease;
  const char* name;
  // Outside the elastic rows an out curve is the in curve turned round, a quick check for a new
  // row: in-quad gives 0.64 at 0.8, so out-quad gives 1 - 0.64 = 0.36 at 0.2.
  float at[3];  // t = 0.2, 0.5, 0.8
};

// Reference values computed independently in double precision from the curve formulas.
const EaseCase kCases[] = {
      {Ease::Linear, "Linear", {0.2, 0.5, 0.8}},
      {Ease::InSine, "InSine", {0.0489434837, 0.292893219, 0.690983006}},
      {Ease::OutSine, "OutSine", {0.309016994, 0.707106781, 0.951056516}},
      {Ease::InOutSine, "InOutSine", {0.0954915028, 0.5, 0.904508497}},
      {Ease::InQuad, "InQuad", {0.04, 0.25, 0.64}},
      {Ease::OutQuad, "OutQuad", {0.36, 0.75, 0.96}},
      {Ease::InOutQuad, "InOutQuad", {0.08, 0.5, 0.92}},
      {Ease::InCubic, "InCubic", {0.008, 0.125, 0.512}},
      {Ease::OutCubic, "OutCubic", {0.488, 0.875, 0.992}},
      {Ease::InOutCubic, "InOutCubic", {0.032, 0.5, 0.968}},
      {Ease::InQuart, "InQuart", {0.0016, 0.0625, 0.4096}},
      {Ease::OutQuart, "OutQuart", {0.5904, 0.9375, 0.9984}},
      {Ease::InOutQuart, "InOutQuart", {0.0128, 0.5, 0.9872}},
      {Ease::InQuint, "InQuint", {0.00032, 0.03125, 0.32768}},
      {Ease::OutQuint, "OutQuint", {0.67232, 0.96875, 0.99968}},
      {Ease::InOutQuint, "InOutQuint", {0.00512, 0.5, 0.99488}},
      {Ease::InExpo, "InExpo", {0.00390625, 0.03125, 0.25}},
      {Ease::OutExpo, "OutExpo", {0.75, 0.96875, 0.99609375}},
      {Ease::InOutExpo, "InOutExpo", {0.0078125, 0.5, 0.9921875}},
      {Ease::InCirc, "InCirc", {0.0202041029, 0.133974596, 0.4}},
      {Ease::OutCirc, "OutCirc", {0.6, 0.866025404, 0.979795897}},
      {Ease::InOutCirc, "InOutCirc", {0.0417424305, 0.5, 0.958257569}},
      {Ease::InBack, "InBack", {-0.04645056, -0.0876975, 0.29419776}},
      {Ease::OutBack, "OutBack", {0.70580224, 1.0876975, 1.04645056}},
      {Ease::InOutBack, "InOutBack", {-0.092555656, 0.5, 1.09255566}},
      {Ease::InElastic, "InElastic", {-0.00661046756, -0.0528837405, -0.423069924}},
      {Ease::OutElastic, "OutElastic", {0.826930076, 0.97836626, 0.997295782}},
      {Ease::InOutElastic, "InOutElastic", {0.00540843512, 0.5, 1.01322094}},
      {Ease::InBounce, "InBounce", {0.06, 0.234375, 0.6975}},
      {Ease::OutBounce, "OutBounce", {0.3025, 0.765625, 0.94}},
      {Ease::InOutBounce, "InOutBounce", {0.11375, 0.5, 0.88625}},
};

TEST(Ease, MatchesFormulasAndEndpoints) {
  const float ts[3] = {0.2f, 0.5f, 0.8f};
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // The tolerance is absolute, so it is loose for tiny values such as in-quint's 0.00032. Back
    // and elastic rows hold for the default parameters only, as none are passed.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(evaluate(c.ease, ts[i]), c.at[i], 2e-5f) << "t=" << ts[i];
    // The plain in-expo formula gives 2^-10, about 0.001, at t = 0, which would fail here: a curve
    // has to reach its ends, or a tween would jump there.
    EXPECT_NEAR(evaluate(c.ease, 0.f), 0.f, 1e-5f);
    EXPECT_NEAR(evaluate(c.ease, 1.f), 1.f, 1e-5f);
  }
}

// t is a fraction of the duration, while the period is in seconds and 0 selects the default. In
// the last pair 0.6 · 2 s / 0.6 s and 0.6 · 1 s / 0.3 s are both two periods, hence equal values.
TEST(Ease, ElasticPeriodScalesWithDurationAndAmplitudeBelowOneIsOne) {
  // The default period is a share of the duration, so the shape does not depend on it.
  EXPECT_NEAR(evaluate(Ease::OutElastic, 0.3f, {kDefaultOvershoot, 0.f, 2.f}),
              evaluate(Ease::OutElastic, 0.3f, {kDefaultOvershoot, 0.f, 1.f}), 1e-6f);
  // Amplitude 0.5 is taken as 1 with phase period / 4: at t = 0.7, 2^-7 · sin(0.55 · 2π / 0.3) + 1.
  EXPECT_NEAR(evaluate(Ease::OutElastic, 0.7f, {0.5f, 0.f, 1.f}), 1.00390625f, 1e-5f);
  // An explicit period is in seconds: a 0.6 s period over 2 s equals 0.3 over 1 s.
  EXPECT_NEAR(evaluate(Ease::InElastic, 0.6f, {kDefaultOvershoot, 0.6f, 2.f}),
              evaluate(Ease::InElastic, 0.6f, {kDefaultOvershoot, 0.3f, 1.f}), 1e-6f);
}

TEST(Ease, BackOvershootIsAParameter) {
  // s = 0 turns in-back into in-cubic.
  EXPECT_NEAR(evaluate(Ease::InBack, 0.5f, {0.f}), 0.125f, 1e-6f);
  // With the default overshoot the curve leaves the range 0 to 1, to about -0.046 here and 1.046
  // below, so results must not be clamped.
  EXPECT_LT(evaluate(Ease::InBack, 0.2f), 0.f);
  EXPECT_GT(evaluate(Ease::OutBack, 0.8f), 1.f);
}

TEST(Ease, CustomCurveWinsOverTheStandardOne) {
  EaseSpec curve;
  // 1 - (1 - 0.5)² = 0.75, which differs from the 1 that the custom function returns for the same
  // input.
  EXPECT_FLOAT_EQ(curve(0.5f), 0.75f);  // out-quad by default
  curve.custom = [](float t) { return t * 2.f; };
  EXPECT_FLOAT_EQ(curve(0.5f), 1.f);
}

}  // namespace
}  // namespace quill::tween
