/*
 * Checks Evaluate, which turns a progress t into an eased value, for the six eases in kAllEases.
 * Ends and range are tested for all of them, while formulas, bounce points and the mirroring of in
 * and out curves are tested for the eases they apply to.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "engine/Tween.h"

namespace {

using eg::Ease;
using eg::Evaluate;

constexpr double kPi = std::numbers::pi;
// The end and range tests walk this table, so another ease is covered by them only once it is
// listed here.
const Ease kAllEases[] = {Ease::Linear,    Ease::InSine,   Ease::OutSine,
                          Ease::InOutSine, Ease::InBounce, Ease::OutBounce};

TEST(Ease, EveryEaseStartsAtExactlyZeroAndEndsAtExactlyOne) {
  for (Ease e : kAllEases) {
    SCOPED_TRACE(int(e));
    EXPECT_EQ(Evaluate(e, 0), 0.f);
    EXPECT_EQ(Evaluate(e, 1), 1.f);
    // Out of range input is held at the ends.
    EXPECT_EQ(Evaluate(e, -0.5f), 0.f);
    EXPECT_EQ(Evaluate(e, 1.5f), 1.f);
  }
}

TEST(Ease, SineCurvesMatchTheirFormulas) {
  struct Case {
    Ease ease;
    float t;
    double expected;
  };
  const Case cases[] = {
      {Ease::OutSine, 0.5f, std::sin(kPi / 4)},
      {Ease::OutSine, 0.2f, std::sin(0.2 * kPi / 2)},
      {Ease::InSine, 0.5f, 1 - std::cos(kPi / 4)},
      {Ease::InOutSine, 0.5f, 0.5},
      {Ease::InOutSine, 0.25f, (1 - std::cos(kPi / 4)) / 2},
      {Ease::InOutSine, 0.8f, (1 - std::cos(0.8 * kPi)) / 2},
      {Ease::Linear, 0.3f, 0.3},
  };
  // The expected values are worked out in double, so the tolerance has to leave room for a few
  // float rounding steps, each about 1e-7 near 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-6);
  }
}

TEST(Ease, BounceHitsItsKnownPoints) {
  // Penner's bounce: full height at 1/2.75, 2/2.75 and 2.5/2.75.
  EXPECT_NEAR(Evaluate(Ease::OutBounce, 1 / 2.75f), 1, 1e-6);
  EXPECT_NEAR(Evaluate(Ease::OutBounce, 2 / 2.75f), 1, 1e-6);
  // Second arc, between 1/2.75 and 2/2.75: 7.5625 * (0.5 - 1.5/2.75)^2 + 0.75 = 0.015625 + 0.75.
  // The in curve below is 1 minus this.
  EXPECT_NEAR(Evaluate(Ease::OutBounce, 0.5f), 0.765625, 1e-6);
  EXPECT_NEAR(Evaluate(Ease::OutBounce, 0.2f), 7.5625 * 0.04, 1e-6);
  EXPECT_NEAR(Evaluate(Ease::InBounce, 0.5f), 0.234375, 1e-6);
}

TEST(Ease, InCurvesMirrorOutCurves) {
  // Repeated adding gathers rounding error, so t may miss 1; the exact ends have their own test.
  for (float t = 0; t <= 1; t += 0.05f) {
    SCOPED_TRACE(t);
    EXPECT_NEAR(Evaluate(Ease::InSine, t), 1 - Evaluate(Ease::OutSine, 1 - t), 1e-6);
    EXPECT_NEAR(Evaluate(Ease::InBounce, t), 1 - Evaluate(Ease::OutBounce, 1 - t), 1e-6);
  }
}

TEST(Ease, SineCurvesRiseSteadilyAndBouncesStayInRange) {
  for (Ease e : kAllEases) {
    SCOPED_TRACE(int(e));
    bool bounce = e == Ease::InBounce || e == Ease::OutBounce;
    float previous = 0;
    for (int i = 1; i <= 200; ++i) {
      float v = Evaluate(e, i / 200.f);
      EXPECT_GE(v, 0.f);
      EXPECT_LE(v, 1.f);
      // A bounce falls between its peaks, so only the range is asked of it.
      if (!bounce) {
        EXPECT_GE(v, previous);
      }
      previous = v;
    }
  }
}

}  // namespace
