// The shipped levels as a player meets them: long enough, every piece on the
// road and before the finish, and room to grow a real chain.
#include "game/battery/BatteryContainer.h"
#include "game/content/ContentSet.h"
#include "game/flow/GameConfigs.h"
#include "game/content/PieceKinds.h"
#include "game/flow/LevelBuilder.h"
#include "game/flow/RoadPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

using namespace game;

namespace {

const ContentSet& Shipped() {
  static const ContentSet content = [] {
    ContentErrors errors;
    auto set = LoadContent(DefaultContentDir(), errors);
    if (!set) throw std::runtime_error(errors.Format());
    return std::move(*set);
  }();
  return content;
}

bool OnRoad(const RoadPath& road, float at) {
  for (const RoadSpan& s : road.PlatformRoads())
    if (at >= s.from - road.LevelStart() && at <= s.to - road.LevelStart()) return true;
  return false;
}

TEST(ShippedLevelsTest, EveryLevelIsARunOfTheRightLengthWithItsPiecesOnTheRoad) {
  for (const LevelData* level : Shipped().LevelsInOrder()) {
    SCOPED_TRACE(level->id);
    const RoadPath road(*level);
    EXPECT_GE(road.LevelLength(), 300);
    EXPECT_LE(road.LevelLength(), 600);
    const float finish = level->finish.at.value_or(road.LevelLength() - kFinishRunOut);
    for (const PieceData& p : level->pieces) {
      SCOPED_TRACE(p.entry);
      if (p.kind != "fail-area") {
        EXPECT_TRUE(OnRoad(road, p.at)) << p.kind << " at " << p.at << " is over water";
      }
      EXPECT_LT(p.at, finish - 10) << p.kind << " too close to the finish";
      if (p.kind != "wall" && p.kind != "sign") {  // these stand beside the road
        EXPECT_LE(std::abs(p.x), level->roadWidth * 0.5f) << p.kind << " off the lane";
      }
    }
  }
}

TEST(ShippedLevelsTest, TheChainCanGrowTo20OrMoreOnEveryLevel) {
  for (const LevelData* level : Shipped().LevelsInOrder()) {
    int best = 1;  // the first battery
    for (const PieceData& p : level->pieces) {
      if (p.kind == "collectable") best += 1;
      if (p.kind == "battery-gate" && p.settings.String("type") == "increase") best += p.settings.Int("value");
    }
    EXPECT_GE(best, 20) << level->id;
  }
}

TEST(ShippedLevelsTest, TheLevelsTogetherUseEveryKindOfPieceThePlayerLearns) {
  std::set<std::string> kinds;
  std::map<std::string, int> finishes;
  for (const LevelData* level : Shipped().LevelsInOrder()) {
    for (const PieceData& p : level->pieces) kinds.insert(p.kind);
    ++finishes[level->finish.kind];
  }
  for (const PieceKind& kind : PieceKinds()) EXPECT_TRUE(kinds.count(kind.name)) << kind.name;
  // Every finish kind, twice at least, so a player meets each one again.
  for (const std::string& kind : FinishKinds()) EXPECT_GE(finishes[kind], 2) << kind;
}

TEST(ShippedLevelsTest, SpeedPadsChangeTheShippedRunSpeedTheWayTheyShow) {
  GameConfigs configs;
  Shipped().ApplyConfigs(configs);
  EXPECT_LT(BatteryContainer::kSlowPadSpeed, configs.ForwardSpeed());
  EXPECT_GT(configs.FastForwardSpeed, configs.ForwardSpeed());
}

}  // namespace
