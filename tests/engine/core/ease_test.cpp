/*
 * Checks the easing functions by sampling them: exact end points, known values inside the range,
 * the symmetry of in-out curves, and the conversion between curves and names. Loops over all
 * curves count from 0 to kEaseCount, so they rely on the enum values having no gaps.
 */
#include <gtest/gtest.h>

#include "eng/core/ease.hpp"

using eng::Ease;

namespace {

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (int i = 0; i < eng::kEaseCount; ++i) {
    Ease e = static_cast<Ease>(i);
    SCOPED_TRACE(eng::easeName(e));
    // The ends are compared exactly, with no tolerance, so that a finished tween can land on its
    // target value.
    EXPECT_EQ(eng::evaluate(e, 0), 0.0f);
    EXPECT_EQ(eng::evaluate(e, 1), 1.0f);
    // Continuous at the ends: no jump just inside the range (circ curves are steepest).
    EXPECT_NEAR(eng::evaluate(e, 1e-4f), 0.0f, 0.02f);
    // The tolerance leaves room for the circ curves: OutCirc(0.0001) is sqrt(1 - 0.9999 * 0.9999),
    // about 0.0141, and InCirc misses 1 by the same amount at the other end.
    EXPECT_NEAR(eng::evaluate(e, 1 - 1e-4f), 1.0f, 0.02f);
  }
}

TEST(Ease, KnownMidValues) {
  struct Case {
    Ease ease;
    float t, want;
  };
  // The wanted values follow from the formulas: InQuint(0.5) is 0.5 to the fifth, 0.03125, and
  // OutCubic(0.5) is 1 - 0.125 = 0.875. InOutQuad is sampled at 0.25, since a symmetric in-out
  // curve gives 0.5 at the middle whatever its power.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},      {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},    {Ease::InQuint, 0.5f, 0.03125f},    {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::OutSine, 0.5f, 0.70710677f}, {Ease::InExpo, 0.5f, 0.03125f},    {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InCirc, 0.5f, 0.13397459f}, {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
      // Back overshoots with s = 1.70158: InBack(0.5) = 0.25 * (2.70158 * 0.5 - 1.70158)
      {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f},
      // Elastic with amplitude 1.70158, period 0.3
      {Ease::OutElastic, 0.5f, 0.9783663f}, {Ease::InElastic, 0.5f, -0.0528837f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(eng::easeName(c.ease));
    EXPECT_NEAR(eng::evaluate(c.ease, c.t), c.want, 1e-4f);
  }
}

// Turning such a curve half a circle about (0.5, 0.5) leaves it unchanged, so f(t) + f(1 - t) is
// 1. For InOutQuad, f(0.1) = 0.02 and f(0.9) = 0.98.
TEST(Ease, InOutCurvesAreSymmetric) {
  for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                 Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutBounce}) {
    SCOPED_TRACE(eng::easeName(e));
    for (float t : {0.1f, 0.3f, 0.45f})
      EXPECT_NEAR(eng::evaluate(e, t) + eng::evaluate(e, 1 - t), 1.0f, 1e-4f);
  }
}

TEST(Ease, NamesRoundTripAndAcceptKebabForm) {
  for (int i = 0; i < eng::kEaseCount; ++i) {
    Ease e = static_cast<Ease>(i), back = Ease::Linear;
    ASSERT_TRUE(eng::easeFromName(eng::easeName(e), back));
    EXPECT_EQ(back, e);
  }
  Ease e = Ease::Linear;
  EXPECT_TRUE(eng::easeFromName("in-back", e));
  EXPECT_EQ(e, Ease::InBack);
  EXPECT_TRUE(eng::easeFromName("out-cubic", e));
  EXPECT_EQ(e, Ease::OutCubic);
  EXPECT_FALSE(eng::easeFromName("wobble", e));
  // A failed lookup must leave the output alone, so the value from the lookup before it is still
  // there.
  EXPECT_EQ(e, Ease::OutCubic);
}

}  // namespace
