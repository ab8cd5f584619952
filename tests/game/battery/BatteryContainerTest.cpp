/*
 * Checks how the chain of batteries grows and shrinks, which battery leads it, how an emptied
 * chain decides the run, and how its speeds change. A test starts with one battery, so Grow(3)
 * makes four. It then changes the chain through the container or raises event channels, and steps
 * the runtime, because the count watcher, the tweens and the follow speed show their results in
 * later frames. RaiseCounter objects are made before the action to count the events that come
 * back.
 */
#include <cmath>

#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "game/battery/BatteryContainer.h"
#include "support/ChainTest.h"

namespace chain_test {
namespace {

using engine::Vec3;

TEST_F(ChainTest, SpawnedBatteriesStackBehindTheLastOneAndGrowIn) {
  rt.Step();
  // Positions are compared in the container's space because trailing batteries are children of the
  // pool, so their local positions have another origin.
  const Vec3 last = chain.ToContainer(At(0)->GetTransform().Position());
  // Taken from the settled first battery, since the shadow of a new one starts at zero and has to
  // grow to this same scale.
  const Vec3 shadowScale = At(0)->batteryBaseModel->GetTransform().LocalScale();
  Grow(3);
  ASSERT_EQ(Count(), 4);
  auto modelScale = [&](int i) { return At(i)->modelRoot->GetTransform().LocalScale(); };
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    const Vec3 p = chain.ToContainer(At(i)->GetTransform().Position());
    // Spacing is 0.5 along z, counted from the old last battery: the third new one stands 1.5
    // behind it.
    EXPECT_NEAR(p.z, last.z - 0.5f * static_cast<float>(i), 1e-4f);
    EXPECT_NEAR(p.x, last.x, 1e-4f);
    // The model grows in; the battery itself, and with it its collider, has its size at once.
    EXPECT_EQ(modelScale(i), Vec3(0, 0, 0));
    EXPECT_EQ(At(i)->batteryBaseModel->GetTransform().LocalScale(), Vec3(0, 0, 0));
    EXPECT_EQ(At(i)->GetTransform().LocalScale(), Vec3(1, 1, 1));
    EXPECT_EQ(At(i)->Owner().Parent(), &chain.pool->Owner());  // trailing batteries stay under the pool
    EXPECT_TRUE(At(i)->Owner().CompareTag("Battery"));
  }
  // At 0.15 s the model must be part-grown, which tells a tween from a jump; after 0.35 s in all
  // it must be done.
  rt.RunFor(0.15);
  const float half = modelScale(3).x;
  EXPECT_GT(half, 0.1f);
  EXPECT_LT(half, 0.99f);
  rt.RunFor(0.2);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_FLOAT_EQ(modelScale(i).x, 1.0f);
    EXPECT_EQ(At(i)->batteryBaseModel->GetTransform().LocalScale(), shadowScale);
  }
}

TEST_F(ChainTest, OnlyTheFirstBatteryIsABodyOfTheWorld) {
  rt.Step();
  Grow(2);
  rt.Step();
  EXPECT_FALSE(At(0)->Rigidbody()->IsSensor());
  EXPECT_TRUE(At(1)->Rigidbody()->IsSensor());
  EXPECT_TRUE(At(2)->Rigidbody()->IsSensor());
  // Trailing batteries are not in the world's ray casts (nor its solver).
  engine::RaycastHit hit;
  // The ray starts 3 above the battery's position and is 2.9 long, so it ends 0.1 above that
  // position. A road level with the battery's foot is out of its reach and cannot pass for a hit.
  const Vec3 above = At(2)->GetTransform().Position() + Vec3{0, 3, 0};
  EXPECT_FALSE(chain.world.Raycast(above, {0, -1, 0}, 2.9f, ~0u, hit));

  // A trailing battery that becomes first is a body again, and stands on the road.
  game::Battery* second = At(1);
  chain.container->Remove(At(0));
  // Checked without a step in between: Remove itself turns the new first battery from a sensor
  // into a solid body.
  EXPECT_FALSE(second->Rigidbody()->IsSensor());
  rt.RunFor(1.0);
  EXPECT_NEAR(second->GetTransform().Position().y, 0.0f, 0.25f);
  EXPECT_TRUE(chain.world.Raycast(second->GetTransform().Position() + Vec3{0, 3, 0}, {0, -1, 0}, 2.9f, ~0u, hit));
}

TEST_F(ChainTest, SpawningOnAnEmptyChainAddsNothing) {
  rt.Step();
  chain.container->Remove(At(0));
  // A new battery is placed behind the last one; with none left the call must do nothing.
  chain.container->SpawnBattery();
  EXPECT_EQ(Count(), 0);
}

TEST_F(ChainTest, RemovingReElectsAndReArmsTheFirstBattery) {
  rt.Step();
  Grow(2);
  rt.Step();
  game::Battery* first = At(0);
  game::Battery* second = At(1);
  game::Battery* third = At(2);

  // Removing a trailing battery re-arms the first one too.
  first->StopRotateAnimation();
  chain.container->Remove(third);
  EXPECT_FALSE(first->IsRotateDisabled());
  EXPECT_TRUE(first->IsFirstBattery());
  EXPECT_FALSE(third->IsFirstBattery());

  // Kept because promotion moves the battery from the pool to the container, and changing parents
  // must not shift it in the world.
  const Vec3 secondWorld = second->GetTransform().Position();
  second->StopRotateAnimation();
  chain.container->Remove(first);
  EXPECT_EQ(chain.container->FirstBattery(), second);
  EXPECT_TRUE(second->IsFirstBattery());
  EXPECT_FALSE(first->IsFirstBattery());
  EXPECT_EQ(second->Owner().Parent(), &chain.container->Owner());
  EXPECT_NEAR(engine::Distance(second->GetTransform().Position(), secondWorld), 0.0f, 1e-4f);
  EXPECT_FALSE(second->IsRotateDisabled());

  // A battery not in the chain changes nothing but still re-arms the first.
  second->StopRotateAnimation();
  // `first` has already left the chain, so this second removal finds nothing to take out and the
  // count stays 1.
  chain.container->Remove(first);
  EXPECT_EQ(Count(), 1);
  EXPECT_FALSE(second->IsRotateDisabled());
}

struct OutcomeCase {
  const char* name;
  std::vector<std::string> raised;  // channels raised before the chain empties
  // Seconds to run on after the frame that sees the empty chain; 0 checks the result in that very
  // frame.
  double wait;
  int won, lost;
};

// ChainTest already brings in the test base class, so only the parameter interface is added here;
// TestWithParam would bring in a second one.
class OutcomeTest : public ChainTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(OutcomeTest, EmptyChainDecidesTheRunByTheFinishReached) {
  const OutcomeCase& c = GetParam();
  RaiseCounter won(chain.onGameWon), lost(chain.onGameLost);
  rt.Step();
  // The finishes must be raised before the chain empties. With none raised, the same removal loses
  // the run.
  for (const std::string& name : c.raised) chain.Named(name).Raise();
  chain.container->Remove(At(0));
  rt.Step();  // the watcher sees 0 in this frame
  if (c.wait > 0) rt.RunFor(c.wait);
  EXPECT_EQ(won.count, c.won);
  EXPECT_EQ(lost.count, c.lost);
}

// The two crowd rows bracket its delay: no win 1.15 s after the frame that saw the empty chain,
// one win by 1.3 s. The fortune finish alone wins at once, but with onFortuneFinishFulled raised
// as well neither result comes, even after 3 s.
INSTANTIATE_TEST_SUITE_P(
    Finishes, OutcomeTest,
    ::testing::Values(OutcomeCase{"BeforeAnyFinish", {}, 0, 0, 1},
                      OutcomeCase{"AfterPlainFinish", {"onReachedFinish"}, 0, 1, 0},
                      OutcomeCase{"AfterBulbFinish", {"onReachedBulbFinish"}, 0, 1, 0},
                      OutcomeCase{"AfterFortuneFinish", {"onReachedFortuneFinish"}, 0, 1, 0},
                      OutcomeCase{"CrowdFinishNotYet", {"onReachedMobFinish"}, 1.15, 0, 0},
                      OutcomeCase{"CrowdFinishAfterDelay", {"onReachedMobFinish"}, 1.3, 1, 0},
                      OutcomeCase{"FortuneFinishFilled", {"onReachedFortuneFinish", "onFortuneFinishFulled"}, 3, 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ChainTest, ExtraBatteriesAreOfferedOnceWhenAFinishLeavesOneBattery) {
  RaiseCounter offers(chain.onShowExtraBattery);
  rt.Step();
  Grow(3);
  chain.onReachedFinish.Raise();
  chain.container->Remove(At(3));
  chain.container->Remove(At(2));
  // Four batteries less two leaves two, which is still one too many for an offer.
  rt.Step();
  EXPECT_EQ(offers.count, 0);
  chain.container->Remove(At(1));
  rt.Step();
  EXPECT_EQ(offers.count, 1);
  // The offer stops game time, so the test has to restore the scale before tweens and timers can
  // go on.
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);

  engine::Time::SetTimeScale(1);  // what the offer does when it closes
  Grow(1);
  rt.Step();
  // The chain drops from two to one a second time after the same finish, and this time nothing is
  // offered and time keeps running.
  chain.container->Remove(At(1));
  rt.Step();
  EXPECT_EQ(offers.count, 1);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(ChainTest, NoOfferWhenTheChainDropsFromTwoToNoneInOneFrame) {
  RaiseCounter offers(chain.onShowExtraBattery), won(chain.onGameWon);
  rt.Step();
  Grow(1);
  rt.Step();
  chain.onReachedFinish.Raise();
  // The count is sampled once per frame. The step above let the watcher see 2; both removals then
  // fall between two samples, so it sees 0 next and never the 1 that would trigger the offer.
  chain.container->Remove(At(1));
  chain.container->Remove(At(0));
  rt.Step();
  EXPECT_EQ(offers.count, 0);
  EXPECT_EQ(won.count, 1);
}

TEST_F(ChainTest, NoOfferAtTheBulbFinish) {
  RaiseCounter offers(chain.onShowExtraBattery);
  rt.Step();
  Grow(1);
  rt.Step();
  chain.onReachedBulbFinish.Raise();
  chain.container->Remove(At(1));
  rt.Step();
  EXPECT_EQ(offers.count, 0);
}

TEST_F(ChainTest, FollowSpeedDropsAsTheFirstBatteryLeavesTheCentre) {
  rt.Step();
  chain.StartRun();
  chain.steering->SetMovement(false);  // leaves the first battery where the test puts it
  struct Row {
    float z, followSpeed;
  };
  // The rows fit 10 x (1 - |z|) with a floor of 2: half a unit off either way gives 5, while 0.9
  // would give 1 and 1.5 a negative speed, and both are raised to 2.
  for (Row row : {Row{0, 10}, Row{-0.5f, 5}, Row{0.5f, 5}, Row{-0.9f, 2}, Row{-1.5f, 2}}) {
    SCOPED_TRACE(row.z);
    chain.firstBattery->GetTransform().SetLocalPosition({0, 0, row.z});
    rt.Step();
    EXPECT_NEAR(chain.follower->followSpeed, row.followSpeed, 1e-3f);
  }
}

TEST_F(ChainTest, FollowSpeedNeverFallsBelowMinSpeed) {
  // Set before the first step. Even a centred battery would then give a follow speed of 1, below
  // the floor of 2, while the chain's own speed stays at 1.
  chain.configs.forwardSpeed = 1;
  rt.Step();
  chain.StartRun();
  rt.Step();
  EXPECT_FLOAT_EQ(chain.container->Speed(), 1.0f);
  EXPECT_FLOAT_EQ(chain.follower->followSpeed, 2.0f);
}

TEST_F(ChainTest, SpeedPadsTweenTheSpeedOverOneSecond) {
  rt.Step();
  chain.StartRun();
  chain.onSpeedIncreased.Raise();
  rt.RunFor(0.5);
  EXPECT_GT(chain.container->Speed(), 10.0f);
  EXPECT_LT(chain.container->Speed(), 30.0f);
  // That makes 1.1 s in all, just past the one-second tween from 10 to 30.
  rt.RunFor(0.6);
  EXPECT_FLOAT_EQ(chain.container->Speed(), 30.0f);

  // Two slow-down pads in a row end at the pad's own speed, not the level's.
  chain.onSpeedDecreased.Raise();
  // The second pad is raised while the first tween is still running; 1.2 s then covers the whole
  // of the second tween.
  rt.RunFor(0.4);
  chain.onSpeedDecreased.Raise();
  rt.RunFor(1.2);
  EXPECT_FLOAT_EQ(chain.container->Speed(), 23.0f);
  chain.onLevelLoaded.Raise();
  // No frame runs in between: loading a level sets the speed back at once, without a tween.
  EXPECT_FLOAT_EQ(chain.container->Speed(), 10.0f);
}

TEST_F(ChainTest, SpiralTravelsDownTheChainAndReversesTheRoll) {
  rt.Step();
  Grow(2);
  chain.StartRun();
  rt.Step();
  chain.onStartSpiral.Raise();
  EXPECT_TRUE(chain.container->IsRotated());
  auto flip = [&](int i) {
    const engine::Quat q = At(i)->modelRoot->GetTransform().LocalRotation();
    return engine::AngleBetween(q, engine::kIdentity);
  };
  rt.RunFor(0.05);
  EXPECT_GT(flip(0), 1.0f);
  EXPECT_NEAR(flip(2), 0.0f, 1e-3f);  // starts 2 x 0.05 s after the first
  // The roll of a battery is stopped when the spiral starts, even if its own flip has yet to
  // begin.
  EXPECT_TRUE(At(2)->IsRotateDisabled());
  rt.RunFor(0.7);
  // Each model ends half a turn round, and its roll is allowed again once the flip is over.
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(flip(i), 180.0f, 0.5f);
    EXPECT_FALSE(At(i)->IsRotateDisabled());
  }
  // The roll now turns the other way.
  const engine::Transform& model = At(0)->model->GetTransform();
  const engine::Quat before = model.LocalRotation();
  Steps(1);
  // The inverse of the old rotation times the new one leaves just the turn made in this step, in
  // the model's own axes. Twice atan2(x, w) is its angle about x: -540 degrees/s over 0.02 s gives
  // -10.8 degrees.
  const engine::Quat turn = glm::inverse(before) * model.LocalRotation();
  EXPECT_NEAR(2.0f * std::atan2(turn.x, turn.w) * engine::kRad2Deg, -540.0f * 0.02f, 1e-2f);
}

}  // namespace
}  // namespace chain_test
