// The shipped levels as a player meets them: long enough, every piece on the
// road and before the finish, room to grow a real chain, and a campaign that
// teaches one piece at a time and ends each chapter on a harder level.
#include "game/battery/BatteryContainer.h"
#include "game/content/ContentSet.h"
#include "game/content/PieceKinds.h"
#include "game/content/GameConfigs.h"
#include "game/level/LevelBuilder.h"
#include "game/flow/RoadPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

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
  GameConfigs configs;
  Shipped().ApplyConfigs(configs);
  for (const LevelData* level : Shipped().LevelsInOrder()) {
    SCOPED_TRACE(level->id);
    const RoadPath road(*level);
    // 20 to 60 seconds of play: the road's, and the finish's own 5 to 25 more.
    const float seconds = road.LevelLength() / configs.ForwardSpeed();
    EXPECT_GE(seconds, 15.0f);
    EXPECT_LE(seconds, 50.0f);
    const float finish = level->finish.at.value_or(road.LevelLength() - kFinishRunOut);
    for (const PieceData& p : level->pieces) {
      SCOPED_TRACE(p.entry);
      if (p.kind != "fail-area") {
        EXPECT_TRUE(OnRoad(road, p.at)) << p.kind << " at " << p.at << " is over water";
      }
      EXPECT_LT(p.at, finish - 10) << p.kind << " too close to the finish";
      const std::set<std::string> beside{"wall", "sign", "helicopter", "battery-lights", "socket-generator"};
      if (!beside.count(p.kind)) {  // these stand beside the road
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

TEST(ShippedLevelsTest, EveryPieceAndFinishKindIsPlayedOnAtLeastTwoLevels) {
  std::map<std::string, int> pieces, finishes;
  for (const LevelData* level : Shipped().LevelsInOrder()) {
    std::set<std::string> kinds;
    for (const PieceData& p : level->pieces) kinds.insert(p.kind);
    for (const std::string& kind : kinds) ++pieces[kind];
    ++finishes[level->finish.kind];
  }
  for (const PieceKind& kind : PieceKinds()) EXPECT_GE(pieces[kind.name], 2) << kind.name;
  for (const std::string& kind : FinishKinds()) EXPECT_GE(finishes[kind], 2) << "finish " << kind;
}

// What can cost the chain batteries or the run.
int Hazards(const LevelData& level) {
  int n = 0;
  for (const PieceData& p : level.pieces)
    n += p.kind == "slicer" || p.kind == "animated-trap" || p.kind == "fail-area" || p.kind == "socket" ||
         p.kind == "wall" ||
         (p.kind == "battery-gate" && p.settings.String("type") == "decrease");
  return n;
}

TEST(ShippedLevelsTest, TheCampaignTeachesOnePieceAtATimeAndEndsEachChapterHarder) {
  const ContentSet& content = Shipped();
  EXPECT_GE(content.chapters.chapters.size(), 6u);
  EXPECT_GE(content.LevelsInOrder().size(), 24u);

  // The first four chapters teach, one piece a level; gems, keys, the wiring's volumes and signs and the
  // props that only stand by the road come along with whatever a level teaches, and so does a socket
  // road, which only shuffles lanes of pieces the player knows.
  const std::set<std::string> extras{"gem", "key", "trigger-volume", "sign", "helicopter", "battery-lights",
                                     "socket-generator", "socket-road"};
  std::set<std::string> met;
  std::vector<const LevelData*> teaching;
  for (size_t c = 0; c < 4 && c < content.chapters.chapters.size(); ++c)
    for (const std::string& id : content.chapters.chapters[c]) teaching.push_back(&content.levels.at(id));
  for (const LevelData* level : teaching) {
    std::set<std::string> fresh;
    for (const PieceData& p : level->pieces)
      if (!met.count(p.kind) && !extras.count(p.kind)) fresh.insert(p.kind);
    if (!met.empty()) {
      EXPECT_LE(fresh.size(), 1u) << level->id << " brings " << fresh.size() << " new kinds";
    }
    for (const PieceData& p : level->pieces) met.insert(p.kind);
  }

  for (const auto& chapter : content.chapters.chapters) {
    const LevelData& last = content.levels.at(chapter.back());
    for (const std::string& id : chapter)
      EXPECT_GE(Hazards(last), Hazards(content.levels.at(id))) << chapter.back() << " is easier than " << id;
  }
}

// With the colour theme, which moves on as the 2nd, 5th, 8th ... level starts.
TEST(ShippedLevelsTest, TheRoadsColourChangesEveryThirdLevel) {
  const auto levels = Shipped().LevelsInOrder();
  for (size_t i = 1; i < levels.size(); ++i) {
    const bool sameGroup = i % 3 != 1;
    EXPECT_EQ(levels[i]->roadColor == levels[i - 1]->roadColor, sameGroup) << levels[i]->id;
  }
}

TEST(ShippedLevelsTest, TheFirstLevelsShuffleASocketRoadSoEverySeedPlaysItsOwnWay) {
  const auto levels = Shipped().LevelsInOrder();
  ASSERT_GE(levels.size(), 3u);
  bool shuffled = false;
  for (size_t i = 0; i < 3; ++i)
    for (const PieceData& p : levels[i]->pieces) shuffled = shuffled || p.kind == "socket-road";
  EXPECT_TRUE(shuffled);
}

TEST(ShippedLevelsTest, SpeedPadsChangeTheShippedRunSpeedTheWayTheyShow) {
  GameConfigs configs;
  Shipped().ApplyConfigs(configs);
  EXPECT_LT(BatteryContainer::kSlowPadSpeed, configs.ForwardSpeed());
  EXPECT_GT(configs.FastForwardSpeed, configs.ForwardSpeed());
}

}  // namespace
