// The socket roads: their groups trade places at random from the game's seed,
// once per level load, and the groups' pieces go with them.
#include "engine/core/Random.h"
#include "game/art/LevelLook.h"
#include "game/content/LevelData.h"
#include "game/flow/Environment.h"
#include "game/level/LevelBuilder.h"
#include "support/ChainTest.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

using engine::SceneObject;
using game::SocketGroup;

// Local x of each group, in group order.
std::vector<float> Places(SceneObject& road) {
  std::vector<float> out;
  for (SocketGroup* g : road.GetComponentsInChildren<SocketGroup>(true)) out.push_back(g->GetTransform().LocalPosition().x);
  return out;
}

class SocketRoadTest : public chain_test::PieceTest {
 protected:
  SceneObject& Road(const std::string& kind, uint64_t seed) {
    engine::Random::Global().Seed(seed);
    return Piece(kind, 300);
  }
};

TEST_F(SocketRoadTest, GroupsEndUpAtTheLanesInEveryOrderAboutEquallyOften) {
  struct Case {
    const char* kind;
    std::vector<float> lanes;
  };
  for (const Case& c : {Case{"socket-road", {-3, 0, 3}}, Case{"socket-wide-road", {-6, -2, 2, 6}}}) {
    SCOPED_TRACE(c.kind);
    std::map<std::vector<float>, int> orders;
    constexpr int kRuns = 480;
    for (uint64_t seed = 1; seed <= kRuns; ++seed) {
      SceneObject& road = Road(c.kind, seed);
      std::vector<float> places = Places(road);
      ++orders[places];
      std::sort(places.begin(), places.end());
      ASSERT_EQ(places, c.lanes);
    }
    const int permutations = c.lanes.size() == 3 ? 6 : 24;
    EXPECT_EQ(static_cast<int>(orders.size()), permutations);
    for (const auto& [order, n] : orders) EXPECT_NEAR(n, kRuns / permutations, kRuns / permutations * 0.6);
  }
}

TEST_F(SocketRoadTest, ShuffledOnceTheGroupsStayPutWhenTheRoadIsSwitchedOffAndOnAgain) {
  SceneObject& road = Road("socket-road", 7);
  const std::vector<float> first = Places(road);
  for (int i = 0; i < 3; ++i) {
    road.SetActive(false);
    road.SetActive(true);
    EXPECT_EQ(Places(road), first);
  }
}

TEST_F(SocketRoadTest, AnEmptyListChangesNothing) {
  SceneObject& o = scene.CreateObject("bare road");
  auto& road = o.AddComponent<game::RandomSocketRoad>();
  EXPECT_TRUE(road.containers.empty());  // the activation above found nothing to place
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_TRUE(road.containers.empty());
}

// A level whose socket road holds a gem in each group, a little right of the group's centre.
game::LevelData GemLanes() {
  const nlohmann::json file = nlohmann::json::parse(R"({
    "platforms": [{"points": [[0, 0, 0], [0, 0, 120]]}],
    "pieces": [{"kind": "socket-road", "at": 20, "groups": [
      {"pieces": [{"kind": "gem", "at": 4, "x": 0.5}]},
      {"pieces": [{"kind": "gem", "at": 4, "x": 0.5}]},
      {"pieces": [{"kind": "socket", "at": 4, "x": 0.5}]}]}],
    "finish": {}})");
  game::ContentErrors errors;
  auto level = game::ParseLevel(file, "levels/lanes.json", "lanes", errors);
  if (!level) throw std::runtime_error(errors.Format());
  return *level;
}

// World x of the socket of the level built with `seed`.
float SocketX(engine::Runtime& rt, const game::LevelData& level, const game::LevelLook& look, uint64_t seed) {
  engine::Random::Global().Seed(seed);
  static int built = 0;
  engine::Scene& s = rt.Scenes().CreateScene("lanes " + std::to_string(seed) + "-" + std::to_string(built++));
  game::BuildLevelScene(s, level, look);
  for (auto* g : s.RootObjects().front()->GetComponentsInChildren<SocketGroup>(true)) {
    EXPECT_EQ(g->road, 0);
    if (g->group == 2) return g->GetTransform().GetChild(1)->Position().x;
  }
  return 1e9f;
}

TEST_F(SocketRoadTest, AGroupsPiecesRideWithItAndTheSeedDecidesWhere) {
  const game::LevelData level = GemLanes();
  const game::LevelLook look = game::LevelLook::Make();
  std::set<float> seen;
  for (uint64_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
    const float x = SocketX(rt, level, look, seed);
    EXPECT_FLOAT_EQ(x, SocketX(rt, level, look, seed));  // the same seed, the same place
    seen.insert(std::round(x * 10) / 10);
  }
  // On a straight road: the group's lane plus the piece's own half unit.
  for (float x : seen) EXPECT_TRUE(x == -2.5f || x == 0.5f || x == 3.5f) << x;
  EXPECT_GT(seen.size(), 1u);
}

}  // namespace
