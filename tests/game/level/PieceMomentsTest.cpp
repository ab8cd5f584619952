// The physics moments of level wiring, fired by the real chain running over
// real pieces built from a level file: a kind brings exactly the moments the
// content check accepts on it.
#include <set>
#include <string>

#include "engine/core/Weak.h"
#include "game/content/ContentErrors.h"
#include "game/content/WiringKinds.h"
#include "support/ChainTest.h"

namespace chain_test {
namespace {

const std::vector<std::string> kMoments = {"trigger-enter",   "trigger-stay",   "trigger-exit",
                                           "collision-enter", "collision-stay", "collision-exit"};

struct MomentCase {
  const char* kind;
  const char* settings;  // the piece's own keys, as in a level file
};

class PieceMomentTest : public PieceTest, public ::testing::WithParamInterface<MomentCase> {
 protected:
  // The piece under test carries one raiser per moment; each destroys a sign
  // of its own beside the road, so the signs left standing tell what never
  // came. The check would refuse the moments a kind never brings, so those
  // raisers are added after it.
  game::LevelData Level(const MomentCase& c) {
    nlohmann::json piece = nlohmann::json::parse(c.settings);
    piece["kind"] = c.kind;
    piece["at"] = 15;
    nlohmann::json pieces = nlohmann::json::array({piece});
    for (const std::string& moment : kMoments)
      pieces.push_back({{"kind", "sign"}, {"id", moment}, {"at", 5}, {"x", -9}});
    const nlohmann::json level = {
        {"platforms", {{{"points", {{0, 0, -20}, {0, 0, 400}}}}}}, {"pieces", pieces}, {"finish", {{"kind", "plain"}}}};
    game::ContentErrors errors;
    auto parsed = game::ParseLevel(level, "moments.json", "moments", errors);
    EXPECT_TRUE(parsed && errors.Empty()) << errors.Format();
    if (!parsed) return {};
    for (const std::string& moment : kMoments) {
      game::WiringRaiser r;
      r.on = moment;
      r.actions.push_back({"destroy", "", moment, {}, "", ""});
      parsed->pieces[0].wiring.raisers.push_back(r);
    }
    return *parsed;
  }
};

TEST_P(PieceMomentTest, TheChainRunningOverThePieceBringsItsMoments) {
  const MomentCase c = GetParam();
  const game::LevelData level = Level(c);
  ASSERT_EQ(level.pieces.size(), kMoments.size() + 1);
  std::vector<engine::SceneObject*> built;
  for (const game::PieceData& data : level.pieces) {
    engine::SceneObject& o = scene.CreateObject(data.kind);
    o.GetTransform().SetPosition({data.x, 0, data.at});
    (*game::FindPieceBehaviour(data.kind))(o, data, game::PieceContext{levelRoot, 0});
    built.push_back(&o);
  }
  game::BuildLevelWiring(levelRoot, level, built);
  std::vector<engine::Weak<engine::SceneObject>> signs(built.begin() + 1, built.end());
  Steps(1);
  chain.StartRun();
  Grow(7);
  Steps(250);
  std::set<std::string> fired;
  for (size_t i = 0; i < kMoments.size(); ++i)
    if (!signs[i].Get() || signs[i].Get()->IsDestroyRequested()) fired.insert(kMoments[i]);
  const std::vector<std::string> accepted = game::PhysicsMomentsOn(c.kind).moments;
  EXPECT_EQ(fired, std::set<std::string>(accepted.begin(), accepted.end())) << c.kind;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PieceMomentTest,
    ::testing::Values(MomentCase{"collectable", "{}"}, MomentCase{"gem", "{}"}, MomentCase{"key", "{}"},
                      MomentCase{"slicer", "{}"}, MomentCase{"battery-gate", "{}"}, MomentCase{"multiplier-gate", "{}"},
                      MomentCase{"jump-ramp", "{}"}, MomentCase{"jump-button", "{}"}, MomentCase{"overpass", "{}"},
                      MomentCase{"turn", "{}"}, MomentCase{"speed-pad", "{}"}, MomentCase{"socket", "{}"},
                      MomentCase{"fail-area", "{}"}, MomentCase{"wall", "{}"}, MomentCase{"toy", "{}"},
                      MomentCase{"chain-toy", R"({"sockets": 2})"}, MomentCase{"helicopter", "{}"},
                      MomentCase{"battery-lights", "{}"}, MomentCase{"socket-generator", "{}"},
                      MomentCase{"animated-trap", R"({"range": 0})"}, MomentCase{"checkpoint", "{}"},
                      MomentCase{"ads-area", "{}"}, MomentCase{"trigger-volume", "{}"}, MomentCase{"sign", "{}"}),
    [](const auto& test) {
      std::string name = test.param.kind;
      std::erase(name, '-');
      return name;
    });

}  // namespace
}  // namespace chain_test
