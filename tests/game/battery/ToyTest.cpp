/*
 * Puts pieces in the way of a chain, or calls them by hand, and checks what they take from it and
 * what they set going. A battery that a toy takes leaves the chain for a socket, so the tests read
 * both the chain's count and the sockets. A full toy raises its filled signal, a chain toy only
 * after its spark has arrived, and counters or the level's wiring pick that up. Tests that run the
 * chain step once, grow it and start the run last.
 */
#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/TweenAnimation.h"
#include "game/battery/ChainToy.h"
#include "game/battery/PoweredProps.h"
#include "game/battery/Toy.h"
#include "game/art/LevelLook.h"
#include "game/level/LevelBuilder.h"
#include "support/ChainTest.h"

namespace chain_test {
namespace {

using engine::SceneObject;
using engine::Vec3;

// Counts the sockets with a battery somewhere below them; a socket whose object is gone counts as
// empty.
int Plugged(const std::vector<engine::Weak<engine::SceneObject>>& sockets) {
  int n = 0;
  for (const auto& s : sockets)
    if (s.Get() && s.Get()->GetComponentInChildren<game::Battery>(true)) ++n;
  return n;
}

// Grow(4) makes a chain of five, so three sockets leave two batteries. Height and depth are noted
// before the first step, as the bumps push the toy ahead and the flight then lifts it by 50.
TEST_F(PieceTest, ToyTakesOneBatteryPerSocketThenFillsAndFliesAway) {
  engine::SceneObject& piece = Piece("toy", 6, {{"sockets", 3}, {"width", 6.0}});
  auto& toy = *piece.GetComponent<game::Toy>();
  int filled = 0;
  toy.OnFilled().Add([&] { ++filled; });
  const float startY = piece.GetTransform().Position().y;
  const float startZ = piece.GetTransform().Position().z;
  Steps(1);
  Grow(4);
  chain.StartRun();
  // Stops on the step that fills the toy, so the checks below see it before the flight is over.
  // The cap of 400 steps (eight seconds) ends the loop if it never fills, and the ASSERT then
  // fails the test.
  for (int i = 0; i < 400 && !toy.IsFull(); ++i) Steps(1);
  ASSERT_TRUE(toy.IsFull());
  EXPECT_EQ(toy.EmptySocketIndex(), 3);
  EXPECT_EQ(Plugged(toy.batterySockets), 3);
  EXPECT_EQ(Count(), 2);
  EXPECT_GT(piece.GetTransform().Position().z, startZ + 1.0f);  // pushed ahead by the bumps
  EXPECT_FALSE(toy.baseCollider.Get()->Enabled());
  EXPECT_EQ(filled, 1);

  rt.RunFor(2);
  EXPECT_NEAR(piece.GetTransform().Position().y, startY + 50, 0.01f);
  EXPECT_NEAR(toy.cover.Get()->GetTransform().LocalEulerAngles().x, 0, 0.5f);  // the lid shut
  EXPECT_EQ(Count(), 2);  // once full it takes nothing more
  EXPECT_EQ(filled, 1);
}

// Two batteries meet three sockets: both are taken, index 2 is the next free one, and the toy
// keeps its collider on because it isn't full. The empty chain loses the run.
TEST_F(PieceTest, ToyWithMoreSocketsThanTheChainSwallowsItAndNeverFills) {
  RaiseCounter lost(chain.onGameLost);
  engine::SceneObject& piece = Piece("toy", 6, {{"sockets", 3}});
  auto& toy = *piece.GetComponent<game::Toy>();
  int filled = 0;
  toy.OnFilled().Add([&] { ++filled; });
  Steps(1);
  Grow(1);
  chain.StartRun();
  rt.RunFor(4);
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(Plugged(toy.batterySockets), 2);
  EXPECT_EQ(toy.CoverAnimationSocketIndex(), 2);
  EXPECT_FALSE(toy.IsFull());
  EXPECT_EQ(filled, 0);
  EXPECT_TRUE(toy.baseCollider.Get()->Enabled());
  EXPECT_GE(lost.count, 1);
}

TEST_F(PieceTest, ToyIgnoresATrailingBattery) {
  engine::SceneObject& piece = Piece("toy", 40, {{"sockets", 2}});
  auto& toy = *piece.GetComponent<game::Toy>();
  Steps(1);
  Grow(2);
  // Called by hand with the last of three batteries, while the toy stands 40 units off and no run
  // has begun. The same call with the head below is accepted, which shows that the place in the
  // chain decides.
  toy.OnTriggerEnter(*At(2)->baseCollider.Get());
  EXPECT_EQ(toy.EmptySocketIndex(), 0);
  EXPECT_EQ(Count(), 3);
  toy.OnTriggerEnter(*At(0)->baseCollider.Get());
  EXPECT_EQ(toy.EmptySocketIndex(), 1);
  EXPECT_EQ(Count(), 2);
}

engine::SceneObject* Spark(game::ChainToy& toy) { return &toy.electricFX.Get()->Owner(); }

TEST_F(PieceTest, ChainToyLightsOnlyOnceEverySocketHoldsABatteryInAnyOrder) {
  engine::SceneObject& piece = Piece("chain-toy", 200, {{"sockets", 3}, {"spacing", 1.8}});
  auto& toy = *piece.GetComponent<game::ChainToy>();
  int filled = 0;
  toy.OnFilled().Add([&] { ++filled; });
  Steps(1);
  // The last socket first, then the first: the toy waits for the middle one.
  for (int socket : {2, 0}) {
    // A bare object parented to the socket is enough: the toy completes here without a single
    // battery. CheckIfComplete is called by hand, as no chain comes near a toy at 200.
    scene.CreateObject("plug", &toy.sockets[static_cast<size_t>(socket)].Get()->GetTransform());
    toy.CheckIfComplete();
    EXPECT_FALSE(Spark(toy)->ActiveSelf());
  }
  scene.CreateObject("plug", &toy.sockets[1].Get()->GetTransform());
  toy.CheckIfComplete();
  EXPECT_TRUE(Spark(toy)->ActiveSelf());
  EXPECT_EQ(filled, 0);  // the spark has to get there first: along the cable to the tower ahead
  rt.RunFor(6);
  EXPECT_EQ(filled, 1);
  EXPECT_TRUE(toy.electricFX.Get()->IsAtEnd());
  // The cabin rode up and the end of the spark's path went with it.
  const auto& path = *toy.splinePath.Get();
  const Vec3 cabin = toy.elevatorOrigin.Get()->GetTransform().Position();
  EXPECT_GT(cabin.y, 3.0f);
  EXPECT_NEAR(engine::Distance(path.WorldPoint(path.PointCount() - 1).position, cabin), 0, 0.01f);
}

TEST_F(PieceTest, ChainRunningOverAChainToyFillsItsSockets) {
  engine::SceneObject& piece = Piece("chain-toy", 5, {{"sockets", 3}, {"spacing", 1.8}});
  auto& toy = *piece.GetComponent<game::ChainToy>();
  Steps(1);
  Grow(4);
  chain.StartRun();
  rt.RunFor(2.5);
  EXPECT_EQ(Count(), 2);
  for (const auto& s : toy.sockets) EXPECT_EQ(s.Get()->GetTransform().ChildCount(), 2);
  EXPECT_TRUE(Spark(toy)->ActiveSelf());
}

TEST_F(PieceTest, HelicopterSpinsTiltsAndLiftsOffWhenPlayed) {
  engine::SceneObject& piece = Piece("helicopter", 20, {}, -6);
  auto& heli = *piece.GetComponent<game::Helicopter>();
  const engine::Quat restBlade = heli.bigPropeller.Get()->GetTransform().LocalRotation();
  const float startY = piece.GetTransform().Position().y;
  heli.Play();
  rt.RunFor(0.4);
  EXPECT_NE(heli.bigPropeller.Get()->GetTransform().LocalRotation(), restBlade);
  // Euler angles read back from 0 to 360, so 343 is a tilt of -17 degrees.
  EXPECT_NEAR(heli.root.Get()->GetTransform().LocalEulerAngles().x, 343, 0.5f);  // nose down
  rt.RunFor(1);
  EXPECT_NEAR(piece.GetTransform().Position().y, startY + 50, 0.01f);
  EXPECT_NEAR(piece.GetTransform().Position().x, 0, 1e-4f);  // set over the road's origin once up
  EXPECT_NEAR(piece.GetTransform().Position().z, 0, 1e-4f);
}

TEST_F(PieceTest, BatteryLightsLightFourImagesATenthApart) {
  engine::SceneObject& piece = Piece("battery-lights", 20, {}, 5);
  auto& lights = *piece.GetComponent<game::BatteryAnimation>();
  auto lit = [&] {
    return static_cast<int>(std::count_if(lights.batteryImages.begin(), lights.batteryImages.end(),
                                          [](const auto& w) { return w.Get()->ActiveSelf(); }));
  };
  EXPECT_EQ(lit(), 0);
  lights.Play();
  EXPECT_EQ(lit(), 1);
  std::vector<int> seen;
  // Half an interval of offset puts the samples at 0.05, 0.15, 0.25, 0.35 and 0.45 seconds, midway
  // between changes, where a frame more or less can't alter the count. The last sample shows that
  // the four stay lit.
  rt.RunFor(0.05);
  for (int i = 0; i < 5; ++i) {
    seen.push_back(lit());
    rt.RunFor(0.1);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 4}));
}

TEST_F(PieceTest, AFilledToyStartsThePropsItsLevelWiresToIt) {
  // Goes the whole way from level text to scene: the toy's raiser names its targets by id, and
  // BuildLevelScene has to join them. A chain of four fills the two sockets and keeps two
  // batteries.
  const nlohmann::json file = nlohmann::json::parse(R"({
    "platforms": [{"points": [[0, 0, 0], [0, 0, 120]]}],
    "pieces": [
      {"kind": "toy", "sockets": 2, "at": 8,
       "raisers": [{"on": "filled", "actions": [{"do": "play", "target": "heli"}, {"do": "play", "target": "lights"}]}]},
      {"kind": "helicopter", "id": "heli", "at": 20, "x": -6},
      {"kind": "battery-lights", "id": "lights", "at": 20, "x": 6}],
    "finish": {}})");
  game::ContentErrors errors;
  const auto level = game::ParseLevel(file, "levels/toys.json", "toys", errors);
  ASSERT_TRUE(level) << errors.Format();
  game::BuildLevelScene(scene, *level, game::LevelLook::Make());
  game::Helicopter* heli = nullptr;
  for (SceneObject* root : scene.RootObjects())
    if (auto* h = root->GetComponentInChildren<game::Helicopter>()) heli = h;
  ASSERT_NE(heli, nullptr);
  Steps(1);
  Grow(3);
  chain.StartRun();
  EXPECT_FALSE(heli->HasTakenOff());
  rt.RunFor(3);
  EXPECT_TRUE(heli->HasTakenOff());
  EXPECT_EQ(Count(), 2);
}

}  // namespace
}  // namespace chain_test
