#include "engine/time/FrameBudget.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::FrameBudget;

constexpr double kFrame = 1.0 / 60.0;

struct BudgetCase {
  const char* name;
  std::vector<double> draws;  // wall seconds before each draw
  std::vector<int> frames;    // frames due at each draw
};

class FrameBudgetTest : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(FrameBudgetTest, WallTimeBuysWholeFramesUpToTheCap) {
  FrameBudget budget(kFrame, 4);
  const BudgetCase& c = GetParam();
  std::vector<int> got;
  for (double wall : c.draws) got.push_back(budget.Due(wall));
  EXPECT_EQ(got, c.frames);
}

INSTANTIATE_TEST_SUITE_P(
    Draws, FrameBudgetTest,
    ::testing::Values(
        BudgetCase{"OnePerFrameAtSixty", {kFrame, kFrame, kFrame}, {1, 1, 1}},
        // Jitter around the frame length neither skips nor doubles a frame.
        BudgetCase{"Jitter", {kFrame * 0.9995, kFrame * 1.0005, kFrame * 0.9995, kFrame * 1.0005}, {1, 1, 1, 1}},
        // Drawing at 40 per second: the half frames add up to a second frame every other draw.
        BudgetCase{"SlowDrawsCatchUp", {1.5 * kFrame, 1.5 * kFrame, 1.5 * kFrame, 1.5 * kFrame}, {1, 2, 1, 2}},
        BudgetCase{"FastDrawsWait", {0.4 * kFrame, 0.4 * kFrame, 0.4 * kFrame}, {0, 0, 1}},
        // A one-second stall is not paid back: four frames, then back to one a draw.
        BudgetCase{"StallIsCapped", {1.0, kFrame, kFrame}, {4, 1, 1}},
        BudgetCase{"NonsenseTimeCountsAsNone", {-1.0, 0.0, kFrame}, {0, 0, 1}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(FrameBudget, FramesTrackTheWallClockUnderTheCapAndDropOnlyWhatIsPastIt) {
  FrameBudget budget(kFrame, 4);
  // Ten seconds drawn at a steady 23 per second: all 600 frames are simulated.
  int frames = 0;
  for (int i = 0; i < 230; ++i) frames += budget.Due(1.0 / 23.0);
  EXPECT_NEAR(frames, 600, 1);
  EXPECT_DOUBLE_EQ(budget.DroppedSeconds(), 0.0);
  // Five draws a second is past the cap: 4 of every 12 frames, the rest dropped.
  frames = 0;
  for (int i = 0; i < 50; ++i) frames += budget.Due(0.2);
  EXPECT_EQ(frames, 200);
  EXPECT_NEAR(budget.DroppedSeconds(), 10.0 - 200 * kFrame, 1e-6);
}

TEST(FrameBudget, RefundedFramesAreDueAgain) {
  FrameBudget budget(kFrame, 4);
  ASSERT_EQ(budget.Due(3 * kFrame), 3);
  budget.Refund(2);
  EXPECT_NEAR(budget.UntilNext(), 0.0, 1e-12);
  EXPECT_EQ(budget.Due(0), 2);
  EXPECT_NEAR(budget.UntilNext(), kFrame, 1e-9);
}

}  // namespace
