#include "engine/curve/AnimationCurve.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A rise with a steep arrival, then a slow fall over a longer segment.
AnimationCurve Hill() { return AnimationCurve({{0, 0, 0, 0}, {1, 1, 2, -1}, {3, 0, 0.5f, 0}}); }

TEST(AnimationCurveTest, PassesThroughItsKeys) {
  const AnimationCurve c = Hill();
  EXPECT_FLOAT_EQ(c.Evaluate(0), 0.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(1), 1.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(3), 0.0f);
}

TEST(AnimationCurveTest, SegmentsUseTheirKeysTangentsScaledByTheSegmentLength) {
  // Worked by hand from h00 = 2s^3 - 3s^2 + 1, h10 = s^3 - 2s^2 + s,
  // h01 = -2s^3 + 3s^2, h11 = s^3 - s^2 with tangents times the segment length.
  const AnimationCurve c = Hill();
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.25f);     // 0.5 * 1 - 0.125 * 1 * 2
  EXPECT_FLOAT_EQ(c.Evaluate(2.0f), 0.125f);    // 0.5 * 1 + 0.125 * 2 * -1 - 0.125 * 2 * 0.5
  EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 0.515625f);  // 0.84375 - 0.140625 * 2 - 0.046875 * 2 * 0.5
}

TEST(AnimationCurveTest, HoldsTheEndValuesOutsideItsKeys) {
  const AnimationCurve c = Hill();
  EXPECT_FLOAT_EQ(c.Evaluate(-5), 0.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(10), 0.0f);
  EXPECT_FLOAT_EQ(AnimationCurve::Linear(0, 2, 1, 4).Evaluate(7), 4.0f);
  EXPECT_FLOAT_EQ(AnimationCurve({{2, 5, 1, 1}}).Evaluate(0), 5.0f);
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

TEST(AnimationCurveTest, LinearAndEaseInOutHelpers) {
  const AnimationCurve line = AnimationCurve::Linear(0, 2, 4, 10);
  EXPECT_FLOAT_EQ(line.Evaluate(1), 4.0f);
  EXPECT_FLOAT_EQ(line.Evaluate(3), 8.0f);
  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.75f), 0.84375f);
}

TEST(AnimationCurveTest, KeysAreKeptInTimeOrder) {
  AnimationCurve c({{1, 1, 0, 0}, {0, 0, 0, 0}});
  c.AddKey({0.5f, 2, 0, 0});
  ASSERT_EQ(c.Keys().size(), 3u);
  EXPECT_FLOAT_EQ(c.Keys()[1].time, 0.5f);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 2.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 1.0f);  // flat tangents: halfway in value
}

}  // namespace
