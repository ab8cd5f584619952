/*
 * Builds road pieces by kind name, distance and JSON settings, and checks what a chain gets from
 * meeting them. The gate and ramp tests place the piece ahead, take a step, grow the chain, start
 * the run and then read the battery count, label, collider or coin reward. Other tests only
 * inspect how a piece was built, or drive one animation component on bare objects. Expected
 * numbers follow from the chain starting with one battery, so Grow(n) makes n + 1.
 */
#include <algorithm>
#include <set>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Label.h"
#include "game/battery/BatterySpawnGate.h"
#include "game/battery/GateAnimator.h"
#include "game/battery/MultiplierGate.h"
#include "game/battery/RotateTrapAnimation.h"
#include "game/content/PieceKinds.h"
#include "game/flow/ProjectLayers.h"
#include "game/finish/BonusWheel.h"
#include "game/finish/CrowdFinishParts.h"
#include "support/ChainTest.h"

namespace chain_test {
namespace {

using engine::Vec3;

// Compares the tag of the object that owns each collider, so a tag on a parent without a collider
// of its own does not count.
bool HasColliderTagged(engine::SceneObject& piece, const std::string& tag) {
  for (auto* c : piece.GetComponentsInChildren<engine::Collider>(true))
    if (c->Owner().CompareTag(tag)) return true;
  return false;
}

TEST_F(PieceTest, EveryKindALevelMayPlaceBuildsWithItsTaggedCollider) {
  for (const game::PieceKind& kind : game::PieceKinds()) {
    SCOPED_TRACE(kind.name);
    engine::SceneObject& piece = Piece(kind.name, 300);
    // A kind whose default tag is "Untagged" skips the tag check but must still bring a collider.
    if (kind.defaultTag != "Untagged") {
      EXPECT_TRUE(HasColliderTagged(piece, kind.defaultTag));
    }
    EXPECT_FALSE(piece.GetComponentsInChildren<engine::Collider>(true).empty());
  }
  for (const std::string& finish : game::FinishKinds()) {
    SCOPED_TRACE(finish);
    engine::SceneObject& piece = Piece("finish:" + finish, 400, nlohmann::json::object(), 0, 40);
    // Where the batteries go in the end: out at the road's end; caught behind the crowd; or
    // hidden when the wheel takes over.
    if (finish == "mob") {
      EXPECT_NE(piece.GetComponentInChildren<game::ThrowCatcher>(), nullptr);
    } else if (finish == "fortune") {
      EXPECT_NE(piece.GetComponentInChildren<game::BonusWheel>(), nullptr);
    } else {
      EXPECT_TRUE(HasColliderTagged(piece, "EndCollider"));
    }
  }
}

TEST_F(PieceTest, PiecesHonourTheirSettings) {
  engine::SceneObject& down = Piece("speed-pad", 300, {{"direction", "down"}});
  EXPECT_TRUE(down.CompareTag("DecreaseSpeed"));
  engine::SceneObject& wall = Piece("wall", 300, {{"side", "right"}, {"offset", 4.0}, {"length", 10.0}});
  auto* wallCollider = wall.GetComponentInChildren<engine::Collider>();
  ASSERT_NE(wallCollider, nullptr);
  EXPECT_EQ(wallCollider->Owner().Layer(), game::layers::kWall);
  // The right side is positive x, and the collider's centre lies 0.2 beyond the offset of 4.
  EXPECT_NEAR(wallCollider->GetTransform().Position().x, 4.2f, 1e-4f);
}

TEST_F(PieceTest, IncreaseGateAddsItsValueOnce) {
  engine::SceneObject& gate = Piece("battery-gate", 8, {{"type", "increase"}, {"value", 5}});
  Steps(1);
  Grow(1);
  chain.StartRun();
  EXPECT_EQ(gate.GetComponentInChildren<engine::Label>()->Text(), "+5");
  rt.RunFor(2.5);  // both batteries and the newcomers pass the gate
  // Two batteries plus one payment of 5 make 7; a second payment would already give 12. The
  // collider being off afterwards is what keeps the newcomers from triggering the gate again.
  EXPECT_EQ(Count(), 7);
  EXPECT_FALSE(gate.GetComponent<engine::Collider>()->Enabled());
}

TEST_F(PieceTest, DecreaseGateDestroysItsValueAndCountsDown) {
  engine::SceneObject& gate = Piece("battery-gate", 8, {{"type", "decrease"}, {"value", 3}});
  const engine::Label& label = *gate.GetComponentInChildren<engine::Label>();
  Steps(1);
  Grow(4);
  chain.StartRun();
  // Starts with the untouched label and grows only when the text changes, so the list is the
  // sequence of texts seen, however many frames each one stays up.
  std::vector<std::string> shown{label.Text()};
  for (int i = 0; i < 200; ++i) {
    rt.Step();
    if (label.Text() != shown.back()) shown.push_back(label.Text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"-3", "-2", "-1", "0"}));
  // Five batteries less the gate's 3 leave two, which pass without further loss.
  EXPECT_EQ(Count(), 2);
}

TEST_F(PieceTest, MultiplierGatePaysForEveryPassingBattery) {
  int cannons = 0;
  game::ChainFeedback::Hooks().spawnGemCannonFX = [&](const Vec3&) { ++cannons; };
  engine::SceneObject& gate = Piece("multiplier-gate", 10, {{"value", 2}});
  EXPECT_EQ(gate.GetComponentInChildren<engine::Label>()->Text(), "x2");
  Steps(1);
  Grow(9);
  chain.StartRun();
  rt.RunFor(3);
  // Ten batteries at 2 coins each pay 20, with one cannon effect apiece, and the chain keeps its
  // length.
  EXPECT_EQ(game::CoinReward::Instance().CurrentLevelReward(), 20);
  EXPECT_EQ(cannons, 10);
  EXPECT_EQ(Count(), 10);
}

TEST_F(PieceTest, MultiplierLabelComesBackToItsRestScaleAfterALongChain) {
  engine::SceneObject& gate = Piece("multiplier-gate", 10, {{"value", 2}});
  engine::Transform& label = gate.GetComponentInChildren<engine::Label>()->GetTransform();
  const Vec3 rest = label.LocalScale();
  Steps(1);
  Grow(29);  // punches overlap: batteries arrive faster than a punch lasts
  chain.StartRun();
  float largest = 0;
  for (int i = 0; i < 400; ++i) {
    Steps(1);
    largest = std::max(largest, label.LocalScale().x - rest.x);
  }
  // Thirty batteries at 2 each: the total proves the whole chain went through within the 400
  // steps, so the scale checks below cover every punch.
  EXPECT_EQ(game::CoinReward::Instance().CurrentLevelReward(), 60);
  EXPECT_LT(largest, 0.2f + 1e-3f);  // one punch of 0.2 at a time, never stacked
  EXPECT_NEAR(label.LocalScale().x, rest.x, 1e-4f);
  EXPECT_NEAR(label.LocalScale().y, rest.y, 1e-4f);
}

TEST_F(PieceTest, RampLiftsTheFirstBatteryAndLaunchesItOnce) {
  engine::SceneObject& ramp = Piece("jump-ramp", 8, {{"length", 4.0}, {"height", 1.0}});
  RaiseCounter spiral(chain.onStartSpiral);
  Steps(1);
  Grow(2);
  chain.StartRun();
  float highest = 0;
  for (int i = 0; i < 150; ++i) {
    Steps(1);
    highest = std::max(highest, chain.FirstLocal().y);
  }
  // The ramp is only 1.0 high, so a peak above 1.5 cannot come from riding up it alone.
  EXPECT_GT(highest, 1.5f);  // up the ramp, then the hop on top
  EXPECT_EQ(spiral.count, 1);
  // The launch trigger is looked up as the ramp's last child. A child added after it would break
  // this lookup, which the tag assertion catches before the collider is judged.
  auto* launch =
      ramp.GetTransform().GetChild(ramp.GetTransform().ChildCount() - 1)->Owner().GetComponent<engine::Collider>();
  ASSERT_TRUE(launch->Owner().CompareTag("JumpRamp"));
  EXPECT_FALSE(launch->Enabled());
  EXPECT_EQ(Count(), 3);
}

TEST_F(PieceTest, EveryBatteryInAFailAreaAsksForTheLoss) {
  RaiseCounter lost(chain.onGameLost);
  Steps(1);
  Grow(2);
  // Placed after the chain has grown and without starting the run, so all three batteries are
  // inside at once and each raises the loss by itself.
  Piece("fail-area", -0.5f, {{"length", 4.0}, {"width", 8.0}});  // opens under the whole chain
  Steps(2);
  EXPECT_EQ(lost.count, 3);
}

TEST_F(PieceTest, SlicerSpinsOnceTheRunStarts) {
  engine::SceneObject& slicer = Piece("slicer", 100);
  auto* spin = slicer.GetComponentInChildren<game::RotateTrapAnimation>();
  ASSERT_NE(spin, nullptr);
  // Half a second without a run shows that the blade waits for the start and not merely for its
  // first frames.
  rt.RunFor(0.5);
  EXPECT_FALSE(spin->IsPlaying());
  chain.StartRun();
  rt.RunFor(0.5);
  EXPECT_TRUE(spin->IsPlaying());
}

TEST_F(ChainTest, TrapSpinsAbout170DegreesPerDuration) {
  engine::SceneObject& trap = scene.CreateObject("trap");
  auto& spin = trap.AddComponent<game::RotateTrapAnimation>();
  spin.duration = 1;
  spin.Play();
  Steps(1);
  // Sums the small turns between steps, because the angle between the first and last rotation
  // alone could not tell 340 degrees from 20.
  float turned = 0;
  engine::Quat last = trap.GetTransform().LocalRotation();
  for (int i = 0; i < 100; ++i) {  // two seconds
    Steps(1);
    const engine::Quat now = trap.GetTransform().LocalRotation();
    turned += engine::AngleBetween(last, now);
    last = now;
  }
  // Two seconds at a duration of 1 are two rounds of 170 degrees.
  EXPECT_NEAR(turned, 340.0f, 4.0f);
}

TEST_F(ChainTest, GateConveyorStepsPerFrameAndWraps) {
  engine::SceneObject& spawn = scene.CreateObject("spawn");
  spawn.GetTransform().SetLocalPosition({-10, 0, 0});
  engine::SceneObject& despawn = scene.CreateObject("despawn");
  despawn.GetTransform().SetLocalPosition({20, 0, 0});
  engine::SceneObject& gate = scene.CreateObject("gate");
  auto& conveyor = scene.CreateObject("conveyor").AddComponent<game::GateAnimator>();
  // The gate starts at x = 0, between the spawn point at -10 and the despawn point at 20.
  conveyor.gates = {&gate};
  conveyor.spawnPoint = &spawn;
  conveyor.despawnPoint = &despawn;
  conveyor.gameConfigs = &chain.configs;
  rt.StepFrames(60);
  EXPECT_NEAR(gate.GetTransform().LocalPosition().x, 60 * 0.2f, 1e-3f);  // 12 units in a second at 60 fps
  rt.StepFrames(40);  // reaches 20 and starts over at the spawn point
  EXPECT_NEAR(gate.GetTransform().LocalPosition().x, -10.0f, 1e-3f);
  // Ten more frames of 0.2 add 2 units to -10, so the gate moves on at its old pace after the
  // wrap.
  rt.StepFrames(10);
  EXPECT_NEAR(gate.GetTransform().LocalPosition().x, -8.0f, 1e-3f);
}

}  // namespace
}  // namespace chain_test
