/*
 * Checks what a battery does when it meets tagged pieces of the road, and how its look follows the
 * chosen skin. TriggerAt places a piece; a test then either calls OnTriggerEnter directly with a
 * piece far down the road, or starts the run and lets the chain drive into it. Most reactions
 * belong to the first battery alone, so the place in the chain decides the outcome. Run times are
 * chosen to cover the tweens that follow a contact.
 */
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Rigidbody.h"
#include "game/battery/Battery.h"
#include "game/battery/BatterySkin.h"
#include "support/ChainTest.h"

namespace chain_test {
namespace {

using engine::Vec3;

TEST_F(ChainTest, TrailingBatteriesIgnoreTheFirstBatteryTags) {
  Steps(1);
  Grow(1);
  chain.StartRun();
  Steps(1);
  RaiseCounter spiral(chain.onStartSpiral), faster(chain.onSpeedIncreased), slower(chain.onSpeedDecreased);
  game::Battery* trailing = At(1);
  for (const char* tag : {"IncreaseSpeed", "DecreaseSpeed", "Slicer", "JumpRamp", "JumpButton", "Overpass", "Turn"}) {
    SCOPED_TRACE(tag);
    // At 500 the piece is far beyond the chain, so the direct call below is the only contact it
    // gets.
    engine::SceneObject& piece = TriggerAt(tag, 500);
    auto* collider = piece.GetComponent<engine::Collider>();
    trailing->OnTriggerEnter(*collider);
    // The piece must stay enabled and the battery active: a trailing battery neither uses up a
    // piece nor is cut by a blade.
    EXPECT_TRUE(collider->Enabled());
    EXPECT_TRUE(trailing->Owner().ActiveSelf());
  }
  EXPECT_EQ(Count(), 2);
  EXPECT_EQ(spiral.count + faster.count + slower.count, 0);
  EXPECT_TRUE(chain.steering->IsMovementEnabled());

  // Once first, the same battery reacts to a piece it enters anew.
  chain.container->Remove(At(0));
  trailing->OnTriggerEnter(*TriggerAt("IncreaseSpeed", 500).GetComponent<engine::Collider>());
  EXPECT_EQ(faster.count, 1);
  trailing->OnTriggerEnter(*TriggerAt("Slicer", 500).GetComponent<engine::Collider>());
  EXPECT_FALSE(trailing->Owner().ActiveSelf());
  // The blade took the only battery left, so the chain is now empty.
  EXPECT_EQ(Count(), 0);
}

TEST_F(ChainTest, SpeedPadsOnTheRoadChangeTheRunSpeed) {
  TriggerAt("IncreaseSpeed", 5);
  TriggerAt("DecreaseSpeed", 40);
  Steps(1);
  chain.StartRun();
  // At 10 units/s the pad at 5 is met after about 0.5 s, so the tween ends near 1.5 s, shortly
  // before this run does.
  rt.RunFor(1.6);  // 1 s to speed up, then on to the slow-down pad
  EXPECT_NEAR(chain.container->Speed(), 30.0f, 1e-3f);
  rt.RunFor(2.5);
  EXPECT_NEAR(chain.container->Speed(), 23.0f, 1e-3f);
}

TEST_F(ChainTest, ASocketTakesOneBatteryAndTheRestRunPast) {
  engine::SceneObject& socket = TriggerAt("Socket", 8, {1.5f, 1, 1.5f});
  // Created before the run, so the cap is child 0 of the socket and a plugged battery becomes
  // child 1.
  engine::SceneObject& cap = scene.CreateObject("cap", &socket.GetTransform());
  auto& capCollider = cap.AddComponent<engine::BoxCollider>(Vec3{1, 0.1f, 1});
  // Off at the start, so that finding it enabled later shows that plugging in a battery switched
  // it on.
  capCollider.SetEnabled(false);
  Steps(1);
  Grow(2);
  chain.StartRun();
  rt.RunFor(2.5);
  // Three batteries arrived and one stayed in the socket.
  ASSERT_EQ(Count(), 2);
  ASSERT_EQ(socket.GetTransform().ChildCount(), 2u);
  auto* plugged = socket.GetTransform().GetChild(1)->Owner().GetComponent<game::Battery>();
  ASSERT_NE(plugged, nullptr);
  EXPECT_TRUE(plugged->IsDisabled() || plugged->IsRotateDisabled());
  // The socket loses its tag with the first battery it takes, so the ones behind no longer meet a
  // socket.
  EXPECT_TRUE(socket.CompareTag("Untagged"));
  EXPECT_TRUE(capCollider.Enabled());
  EXPECT_EQ(plugged->Owner().Layer(), 0);
  EXPECT_TRUE(plugged->Rigidbody()->IsKinematic());
  EXPECT_FALSE(plugged->baseCollider->Enabled());
  // Local position zero means the battery, now a child of the socket, has finished moving to the
  // socket's origin.
  EXPECT_NEAR(engine::Length(plugged->GetTransform().LocalPosition()), 0.0f, 1e-3f);
  EXPECT_TRUE(plugged->IsRotateDisabled());  // stopped once its move ended
}

TEST_F(ChainTest, ACollectableAddsOneBatteryAndOneCoin) {
  engine::SceneObject& loose = TriggerAt("Collectable", 6, {1, 1, 1});
  Steps(1);
  Grow(2);
  chain.StartRun();
  rt.RunFor(1.5);
  // Three in the chain plus one for the pickup. The loose object itself is switched off.
  EXPECT_EQ(Count(), 4);
  EXPECT_EQ(game::CoinReward::Instance().CurrentLevelReward(), 1);
  EXPECT_FALSE(loose.ActiveSelf());
}

TEST_F(ChainTest, AJumpRampLaunchesTheFirstBatteryOnce) {
  engine::SceneObject& ramp = TriggerAt("JumpRamp", 6, {6, 1, 1});
  RaiseCounter spiral(chain.onStartSpiral);
  Steps(1);
  Grow(2);
  chain.StartRun();
  float highest = 0;
  for (int i = 0; i < 120; ++i) {
    Steps(1);
    // The peak is sampled after each step, as the arc is over well before the loop ends.
    highest = std::max(highest, chain.FirstLocal().y);
  }
  // The ramp switches off its collider on first contact, so the two batteries behind cannot launch
  // or raise the spiral again.
  EXPECT_FALSE(ramp.GetComponent<engine::Collider>()->Enabled());
  EXPECT_EQ(spiral.count, 1);
  // Power 5 over one step at the template's mass: 8 units/s up, against gravity and the down force.
  const float fall = 20 + chain.firstBattery->downForce / game::kBatteryMass;
  // The peak of a throw is v squared over twice the deceleration. With gravity alone it would be
  // 64 / 40 = 1.6; the down force lowers it.
  EXPECT_NEAR(highest, 8.0f * 8.0f / (2 * fall), 0.15f);
  EXPECT_NEAR(chain.FirstLocal().y, 0.0f, 0.05f);  // back on the road
}

TEST_F(ChainTest, ATurnPausesSteeringAndCentresTheFirstBattery) {
  TriggerAt("Turn", 6, {6, 1, 1});
  Steps(1);
  chain.StartRun();
  // Placed 2 to the side so that the centring has something to correct.
  chain.firstBattery->GetTransform().SetLocalPosition({2, 0, 0});
  // Stays -1 until steering is first seen switched off. The loop gives up after 200 steps, and the
  // check below then fails.
  double entered = -1;
  for (int i = 0; i < 200 && entered < 0; ++i) {
    Steps(1);
    if (!chain.steering->IsMovementEnabled()) entered = engine::Time::TimeSinceStart();
  }
  ASSERT_GE(entered, 0);
  // The two waits separate two durations: by 0.35 s the battery is centred while steering is still
  // off, and by 1.05 s steering is back.
  rt.RunFor(0.35);
  EXPECT_NEAR(chain.FirstLocal().x, 0.0f, 1e-3f);
  EXPECT_FALSE(chain.steering->IsMovementEnabled());
  rt.RunFor(0.7);
  EXPECT_TRUE(chain.steering->IsMovementEnabled());
}

TEST_F(ChainTest, TheEndColliderTakesEveryBatteryOutOfTheChain) {
  TriggerAt("EndCollider", 10);
  RaiseCounter lost(chain.onGameLost);
  Steps(1);
  Grow(3);
  chain.StartRun();
  rt.RunFor(4);
  // Unlike the pieces in the first test, this one acts on trailing batteries too: all four leave.
  EXPECT_EQ(Count(), 0);
  for (game::Battery* b : chain.pool->Owner().GetComponentsInChildren<game::Battery>(true))
    EXPECT_FALSE(b->Owner().ActiveSelf());
  EXPECT_EQ(lost.count, 1);  // no finish was reached
}

struct SkinCase {
  int index;
  int mesh;
  bool extraShown;
  const char* materials;
};

// One battery goes through all rows in order, so a row also checks that the one before is undone:
// going from 9 to 10 must hide the extra again, and from 11 to 12 must bring back the default
// materials.
TEST_F(ChainTest, SkinRulePicksMeshExtraAndMaterials) {
  Steps(1);
  const auto& meshes = chain.configs.Batteries();
  ASSERT_EQ(meshes.size(), 12u);
  game::Battery& b = *chain.firstBattery;
  engine::SceneObject& extra = b.meshFilter->GetTransform().GetChild(0)->Owner();
  // Indices 0 to 11 have a mesh of their own. Beyond the twelve, as with 12 and 40, the look falls
  // back to mesh 0 with default materials.
  for (SkinCase c : {SkinCase{0, 0, false, "default"}, SkinCase{3, 3, false, "default"},
                     SkinCase{9, 9, true, "default"}, SkinCase{10, 10, false, "fire"}, SkinCase{11, 11, false, "zebra"},
                     SkinCase{12, 0, false, "default"}, SkinCase{40, 0, false, "default"}}) {
    SCOPED_TRACE(c.index);
    chain.skinData.SetSkinIndex(c.index);
    rt.Step();  // the watcher samples once per frame
    EXPECT_EQ(b.meshFilter->SharedMesh(), meshes[static_cast<size_t>(c.mesh)]);
    EXPECT_EQ(extra.ActiveSelf(), c.extraShown);
    const auto& expected = std::string(c.materials) == "fire"    ? chain.configs.FireSkinMat()
                           : std::string(c.materials) == "zebra" ? chain.configs.ZebraSkinMat()
                                                                 : chain.configs.DefaultSkinMat();
    EXPECT_EQ(b.meshRenderer->SharedMaterials(), expected);
  }
}

}  // namespace
}  // namespace chain_test
