#include "engine/camera/VirtualCamera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/reactive/FrameStreams.h"
#include "game/battery/BulbGroup.h"
#include "game/finish/Finish.h"
#include "game/finish/FinishBuilders.h"
#include "game/finish/MobFinish.h"
#include "support/ChainTest.h"

namespace chain_test {
namespace {

using engine::Vec3;

// The extra-battery offer pauses the run; these tests close it on the next frame, as a player who declines.
struct DeclineOffers {
  // The timer runs on unscaled time because a paused time scale would hold a scaled one back;
  // setting the scale to 1 lets the run go on.
  explicit DeclineOffers(ChainScene& chain)
      : subscription(chain.onShowExtraBattery.Subscribe(
            [] { engine::streams::TimerUnscaled(0).Subscribe([] { engine::Time::SetTimeScale(1); }); })) {}
  // Ends the subscription with the struct, so the struct has to be a named local that outlives the
  // run.
  engine::ScopedSubscription subscription;
};

TEST_F(PieceTest, TenBatteriesRaiseThePlainFinishOnce) {
  RaiseCounter reached(chain.onReachedFinish), won(chain.onGameWon);
  DeclineOffers decline(chain);
  engine::SceneObject& line = Piece("finish:plain", 10, nlohmann::json::object(), 0, 40);
  EXPECT_FALSE(line.GetComponent<game::Finish>()->IsVertical());
  Steps(1);
  // The chain starts with one battery, so nine more make the ten.
  Grow(9);
  chain.StartRun();
  rt.RunFor(8);
  EXPECT_EQ(reached.count, 1);
  EXPECT_EQ(Count(), 0);  // every battery went through the end gate
  EXPECT_GE(won.count, 1);
}

// At a plain finish the offer's fifteen batteries went through the end gate
// for nothing (x23 became x40, the reward stayed 36): it is made only where
// batteries pay.
struct OfferCase {
  const char* name;
  const char* kind;
  const char* settings;
  bool pays;
};

class ExtraBatteryOffer : public PieceTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(ExtraBatteryOffer, IsMadeOnlyWhereMoreBatteriesPay) {
  const OfferCase& c = GetParam();
  engine::SceneObject& piece = Piece(std::string("finish:") + c.kind, 10, nlohmann::json::parse(c.settings), 0, 40);
  const game::Finish* finish = piece.GetComponent<game::Finish>();
  EXPECT_EQ(finish->ExtraBatteriesPay(), c.pays);
  RaiseCounter offers(chain.onShowExtraBattery);
  chain.container->extraBatteriesPay = [finish] { return finish->ExtraBatteriesPay(); };
  rt.Step();
  Grow(1);
  rt.Step();
  chain.onReachedFinish.Raise();
  chain.container->Remove(At(1));
  rt.Step();
  EXPECT_EQ(offers.count, c.pays ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Finishes, ExtraBatteryOffer,
                         ::testing::Values(OfferCase{"Plain", "plain", "{}", false},
                                           OfferCase{"Crowd", "mob", "{}", true},
                                           OfferCase{"TowerWithABonusPad", "vertical", R"({"bonusCoins": 10})", true},
                                           OfferCase{"TowerWithoutOne", "vertical", R"({"bonusCoins": 0})", false},
                                           OfferCase{"WheelNotYetFull", "fortune", "{}", true}),
                         [](const auto& p) { return std::string(p.param.name); });

// The carrier stops at the road's end long before a chain of hundreds has gone
// through the end gate; every battery must still get there, and the run end.
class LongChainFinish : public PieceTest, public ::testing::WithParamInterface<int> {};

TEST_P(LongChainFinish, EveryBatteryReachesTheEndGateAndTheRunIsWon) {
  constexpr float roadLeft = 40;
  RaiseCounter won(chain.onGameWon), lost(chain.onGameLost);
  DeclineOffers decline(chain);
  // The piece stands at 10 with 40 of road after it, so the end point moves to z = 50.
  chain.path->SetLocalPosition(1, {0, 0, 10 + roadLeft});  // the path ends where the road does
  Piece("finish:plain", 10, nlohmann::json::object(), 0, roadLeft);
  Steps(1);
  // The parameter is the length of the whole chain, first battery included: 80 grows by 79.
  Grow(GetParam() - 1);
  chain.StartRun();
  rt.RunFor(60);
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(won.count, 1);
  EXPECT_EQ(lost.count, 0);
}

INSTANTIATE_TEST_SUITE_P(ChainSizes, LongChainFinish, ::testing::Values(80, 300));

TEST_F(PieceTest, EachBatteryIntoTheConverterFliesTenCoins) {
  RaiseCounter bulbFinish(chain.onReachedBulbFinish), won(chain.onGameWon);
  Piece("finish:bulb", 10, nlohmann::json::object(), 0, 30);
  Steps(1);
  Grow(1);
  chain.StartRun();
  rt.RunFor(6);
  EXPECT_EQ(bulbFinish.count, 1);
  EXPECT_EQ(bonusFlights, (std::vector<int>{10, 10}));
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(won.count, 1);
}

TEST_F(PieceTest, BulbsLightOnceWhenABatteryTouchesThem) {
  // Placed far off at 300 with no run started, so the one contact is the call made by hand below.
  engine::SceneObject& finish = Piece("finish:bulb", 300, nlohmann::json::object(), 0, 30);
  auto groups = finish.GetComponentsInChildren<game::BulbGroup>();
  ASSERT_GE(groups.size(), 2u);
  game::BulbGroup& bulbs = *groups.front();
  engine::SceneObject& battery = scene.CreateObject("battery");
  battery.SetTag("FinishBattery");
  auto& collider = battery.AddComponent<engine::BoxCollider>();
  bulbs.OnTriggerEnter(collider);
  EXPECT_TRUE(bulbs.IsTurnedOn());
  EXPECT_EQ(bulbs.leftBulb->SharedMaterial(), bulbs.lightMat);
  EXPECT_EQ(bulbs.rightBulb->SharedMaterial(), bulbs.lightMat);
  EXPECT_TRUE(bulbs.leftFX->ActiveSelf());
  EXPECT_TRUE(bulbs.rightFX->ActiveSelf());
  // A touch lights its own group alone.
  EXPECT_FALSE(groups[1]->IsTurnedOn());
}

TEST_F(ChainTest, CrowdFinishCameraWaitsForItsChannel) {
  engine::SceneObject& cam = scene.CreateObject("crowd camera");
  cam.AddComponent<engine::VirtualCamera>();
  // Switched off first, so that a later active state can only come from the channel.
  cam.SetActive(false);
  game::MobFinish* finish = nullptr;
  {
    engine::Lifecycle::Batch batch(rt.GetLifecycle());  // wired before it starts, as a scene is
    finish = &scene.CreateObject("crowd finish").AddComponent<game::MobFinish>();
    finish->virtualCam = &cam;
    finish->onReachedMobFinish = &chain.onReachedMobFinish;
  }
  rt.Step();
  EXPECT_FALSE(cam.ActiveSelf());
  EXPECT_FALSE(finish->IsVertical());
  chain.onReachedMobFinish.Raise();
  EXPECT_TRUE(cam.ActiveSelf());
  // A second raise must leave the camera on; a toggle would fail here.
  chain.onReachedMobFinish.Raise();
  EXPECT_TRUE(cam.ActiveSelf());
}

}  // namespace
}  // namespace chain_test
