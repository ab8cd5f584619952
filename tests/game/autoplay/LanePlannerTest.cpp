#include "game/autoplay/LanePlanner.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

PieceData Piece(std::string kind, float at, float x, nlohmann::json settings = nlohmann::json::object()) {
  PieceData p;
  p.kind = std::move(kind);
  p.at = at;
  p.x = x;
  p.settings = PieceSettings(std::move(settings));
  return p;
}

TEST(LanePlannerTest, SteersTowardBatteriesAndAwayFromBlades) {
  LanePlanner planner({Piece("collectable", 10, -2), Piece("collectable", 11, -2), Piece("slicer", 10, 1.5,
                                                                                          {{"width", 1.2}})},
                      2.5f);
  // Close enough that the battery, lying across the road, sweeps through the loose ones' triggers.
  EXPECT_LT(std::fabs(planner.TargetX(0, 0) + 2.0f), 0.5f + 0.75f);
  LanePlanner blade({Piece("slicer", 8, 0, {{"width", 1.2}})}, 2.5f);
  EXPECT_GT(std::fabs(blade.TargetX(0, 0)), 1.0f);
}

// A battery lies across the road, so a blade reaches it a whole half-length from the lane's centre; and
// meeting one shreds the chain, so no gate beyond it is worth the risk.
TEST(LanePlannerTest, KeepsABatteryLengthFromABladeEvenForABigGateBehindIt) {
  LanePlanner planner({Piece("slicer", 8, -1.6f, {{"width", 1.2}}),
                       Piece("battery-gate", 26, -1.4f, {{"type", "increase"}, {"value", 10}, {"width", 2.6}})},
                      2.5f);
  for (float from : {-2.5f, -1.0f, 0.0f}) {
    SCOPED_TRACE(from);
    EXPECT_GE(std::fabs(planner.TargetX(0, from) + 1.6f), 0.6f + 0.75f);
  }
}

TEST(LanePlannerTest, PrefersTheBetterGate) {
  LanePlanner planner({Piece("battery-gate", 20, -1.4, {{"type", "decrease"}, {"value", 2}, {"width", 2.6}}),
                       Piece("battery-gate", 20, 1.4, {{"type", "increase"}, {"value", 5}, {"width", 2.6}})},
                      2.5f);
  EXPECT_GT(planner.TargetX(5, -1.4f), 0.5f);
}

TEST(LanePlannerTest, IgnoresWhatIsBehindOrFarAhead) {
  LanePlanner planner({Piece("collectable", 2, 2), Piece("collectable", 200, -2)}, 2.5f);
  EXPECT_FLOAT_EQ(planner.TargetX(10, 0.3f), 0.0f);  // the lane nearest the current one
}

TEST(LanePlannerTest, LooksForAShuffledGroupsPiecesWhereTheGroupStandsNow) {
  // Loose batteries in group 1 of the socket road at index 0, at the group's centre.
  std::vector<PieceData> pieces{Piece("socket-road", 10, 0)};
  for (float at : {12.0f, 13.0f, 14.0f}) {
    pieces.push_back(Piece("collectable", at, 0));
    pieces.back().socketRoad = 0;
    pieces.back().socketGroup = 1;
  }
  for (float lane : {-2.5f, 2.5f}) {
    SCOPED_TRACE(lane);
    LanePlanner planner(pieces, 2.5f, {{{0, 0}, 0.0f}, {{0, 1}, lane}, {{0, 2}, -lane}});
    EXPECT_NEAR(planner.TargetX(5, 0), lane, 0.65f);  // a lane that meets them
  }
}

}  // namespace
