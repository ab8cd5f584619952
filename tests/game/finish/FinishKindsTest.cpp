// The finishes a chain can end in, played through as a run: the line, the
// sockets, the throwing, the jump and the wheel.
#include <algorithm>
#include <map>

#include "engine/camera/VirtualCamera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/input/PointerEvent.h"
#include "engine/reactive/FrameStreams.h"
#include "engine/scene/Lifecycle.h"
#include "game/battery/BatteryThrowHandler.h"
#include "game/battery/ChainFeedback.h"
#include "game/battery/SteeringDrag.h"
#include "game/finish/BonusWheel.h"
#include "game/economy/CoinReward.h"
#include "game/finish/CrowdFinishParts.h"
#include "game/finish/FortuneFinish.h"
#include "game/finish/NeedleSwing.h"
#include "engine/physics/Rigidbody.h"
#include "game/finish/VerticalFinisCameraController.h"
#include "game/finish/VerticalFinish.h"
#include "support/ChainTest.h"

namespace chain_test {
namespace {

using engine::Vec3;

constexpr float kFinishZ = 10;
constexpr float kRoadLeft = 40;

class FinishKindTest : public PieceTest {
 protected:
  FinishKindTest() {
    engine::Lifecycle::Batch batch(rt.GetLifecycle());
    thrower = &scene.CreateObject("thrower").AddComponent<game::BatteryThrowHandler>();
    thrower->onReachedMobFinish = &chain.onReachedMobFinish;
    thrower->onGameEnded = &chain.onGameEnded;
    thrower->onSpawnedExtraBatteries = &chain.onSpawnedExtraBatteries;
    thrower->gameConfigs = &chain.configs;
    // A player who declines the extra-battery offer on the next frame.
    decline = chain.onShowExtraBattery.Subscribe(
        [] { engine::streams::TimerUnscaled(0).Subscribe([] { engine::Time::SetTimeScale(1); }); });
    chain.configs.bonusWheelRotateDuration = 1.0f;
  }

  // The finish at kFinishZ with kRoadLeft of road after it, where the path ends too.
  engine::SceneObject& Finish(const std::string& kind, nlohmann::json settings = nlohmann::json::object()) {
    chain.path->SetLocalPosition(1, {0, 0, kFinishZ + kRoadLeft});
    return Piece("finish:" + kind, kFinishZ, std::move(settings), 0, kRoadLeft);
  }
  void FingerDown() { chain.input.Queue(engine::PointerEvent{0, engine::PointerPhase::Down, {270, 600}}); }
  void FingerUp() { chain.input.Queue(engine::PointerEvent{0, engine::PointerPhase::Up, {270, 600}}); }

  game::BatteryThrowHandler* thrower = nullptr;
  engine::ScopedSubscription decline;
};

struct FinishRun {
  const char* name;
  const char* kind;
  const char* settings;
  int batteries;
  bool holdFinger;  // the crowd finish throws only while a finger is down
  const char* reached;  // the channel the finish announces itself on
};

void PrintTo(const FinishRun& r, std::ostream* out) { *out << r.name; }

class FinishRunTest : public FinishKindTest, public ::testing::WithParamInterface<FinishRun> {};

// Every kind announces itself once, ends the run as won exactly once, and
// leaves no battery running on the road.
TEST_P(FinishRunTest, ReachedOnceAndWonOnce) {
  const FinishRun& run = GetParam();
  RaiseCounter reached(chain.Named(run.reached)), won(chain.onGameWon), lost(chain.onGameLost);
  Finish(run.kind, nlohmann::json::parse(run.settings));
  Steps(1);
  Grow(run.batteries - 1);
  chain.StartRun();
  if (run.holdFinger) FingerDown();
  rt.RunFor(14);
  EXPECT_EQ(reached.count, 1);
  EXPECT_EQ(won.count, 1);
  EXPECT_EQ(lost.count, 0);
  int running = 0;
  for (game::Battery* b : chain.container->Batteries()) running += b->Owner().ActiveInHierarchy() ? 1 : 0;
  EXPECT_EQ(running, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FinishRunTest,
    ::testing::Values(FinishRun{"Plain", "plain", "{}", 8, false, "onReachedFinish"},
                      FinishRun{"Bulb", "bulb", "{}", 8, false, "onReachedBulbFinish"},
                      FinishRun{"Crowd", "mob", R"({"crowd": 9, "gates": 2})", 8, true, "onReachedMobFinish"},
                      FinishRun{"Vertical", "vertical", R"({"sockets": 3})", 8, false, "onReachedFinish"},
                      FinishRun{"Fortune", "fortune", R"({"sockets": 3})", 8, false,
                                "onReachedFortuneFinish"}),
    [](const ::testing::TestParamInfo<FinishRun>& p) { return std::string(p.param.name); });

TEST_F(FinishKindTest, VerticalTowerSeatsItsSocketsThenTheRestJumpsToTheBonusPad) {
  RaiseCounter reserved(chain.onFinishAllSocketsReserved), fulled(chain.onFinishFulled), won(chain.onGameWon);
  auto& finish = *Finish("vertical", {{"sockets", 3}, {"bonusCoins", 10}}).GetComponent<game::VerticalFinish>();
  EXPECT_TRUE(finish.IsVertical());
  Steps(1);
  Grow(5);
  chain.StartRun();
  for (int i = 0; i < 600 && reserved.count == 0; ++i) Steps(1);
  ASSERT_EQ(reserved.count, 1);
  EXPECT_TRUE(finish.IsJumped());
  for (const auto& socket : finish.batterySockets) EXPECT_EQ(socket->GetTransform().ChildCount(), 1u);
  EXPECT_EQ(Count(), 3);  // the fourth battery started the jump and went with the rest
  EXPECT_EQ(fulled.count, 0);  // raised when the leading battery lands
  rt.RunFor(chain.configs.batteryFillDuration + 0.1);
  EXPECT_EQ(fulled.count, 1);
  rt.RunFor(10);
  EXPECT_EQ(won.count, 1);
  EXPECT_EQ(fulled.count, 1);
  // The three that jumped crossed the pad's converter: the finish's own prize.
  EXPECT_EQ(bonusFlights, (std::vector<int>{10, 10, 10}));
}

// The tower was seen mostly from above by the run camera: the tower's own
// camera follows the chain, goes live and rises with the climb, comes back
// over the leading battery once the finish is full and then watches the bonus
// pad, and turns after the win.
TEST_F(FinishKindTest, TheTowerCameraRisesWithTheClimbThenWatchesThePadAndTurnsAfterTheWin) {
  RaiseCounter fulled(chain.onFinishFulled);
  engine::SceneObject& piece = Finish("vertical", {{"sockets", 3}, {"bonusCoins", 10}});
  auto* controller = piece.GetComponentInChildren<game::VerticalFinisCameraController>();
  ASSERT_NE(controller, nullptr);
  engine::Transform& rig = controller->GetTransform();
  engine::VirtualCamera* lens = controller->camera.Get();
  ASSERT_NE(lens, nullptr);
  Steps(1);
  Grow(5);
  chain.StartRun();
  rt.RunFor(0.2);
  EXPECT_FALSE(lens->Owner().ActiveSelf());
  EXPECT_NEAR(rig.Position().y, chain.container->FirstBattery()->GetTransform().Position().y +
                                    chain.configs.CameraBatteryYOffset(), 1e-3f);
  for (int i = 0; i < 600 && !controller->IsReachedFinish(); ++i) Steps(1);
  ASSERT_TRUE(controller->IsReachedFinish());
  EXPECT_TRUE(lens->Owner().ActiveSelf());
  const float before = rig.Position().y;
  for (int i = 0; i < 600 && fulled.count == 0; ++i) Steps(1);
  ASSERT_EQ(fulled.count, 1);
  EXPECT_GT(rig.Position().y, before + 1);  // it climbed while the tower filled
  rt.RunFor(game::VerticalFinisCameraController::kReturnSeconds + 0.05);
  EXPECT_FALSE(controller->IsReachedFinish());  // following again
  const engine::Vec3 overPad = rig.Position();
  const engine::Vec3 pad = piece.GetComponent<game::VerticalFinish>()->bonusPoint->GetTransform().Position();
  EXPECT_NEAR(overPad.z, pad.z, 1.0f);
  rt.RunFor(0.5);
  EXPECT_NEAR(rig.Position().z, overPad.z, 1e-3f);  // stays with the pad, not the carrier riding on
  chain.gameManager.WinGame();
  const engine::Quat turnedFrom = rig.Rotation();
  rt.RunFor(1.0);
  EXPECT_LT(std::abs(glm::dot(turnedFrom, rig.Rotation())), 0.99f);
}

TEST_F(FinishKindTest, VerticalTowerWithAsManyBatteriesAsSocketsNeverJumps) {
  RaiseCounter reserved(chain.onFinishAllSocketsReserved), fulled(chain.onFinishFulled), won(chain.onGameWon);
  Finish("vertical", {{"sockets", 3}});
  Steps(1);
  Grow(2);
  chain.StartRun();
  rt.RunFor(10);
  EXPECT_EQ(reserved.count, 0);
  EXPECT_EQ(fulled.count, 0);
  EXPECT_EQ(won.count, 1);
  EXPECT_TRUE(bonusFlights.empty());
}

TEST_F(FinishKindTest, FortuneSocketsLiftTheWheelAndTheSpinStartsASecondAfterTheLast) {
  RaiseCounter fulled(chain.onFortuneFinishFulled), spin(chain.onStartSpin);
  auto& finish = *Finish("fortune", {{"sockets", 5}}).GetComponent<game::FortuneFinish>();
  Steps(1);
  const float startY = finish.bonusWheelContainer->GetTransform().LocalPosition().y;
  Grow(7);
  chain.StartRun();
  for (int i = 0; i < 600 && fulled.count == 0; ++i) Steps(1);
  ASSERT_EQ(fulled.count, 1);
  EXPECT_TRUE(finish.virtualCam->ActiveSelf());
  // The rest vanish one after another, not in one frame.
  auto active = [this] {
    int n = 0;
    for (game::Battery* b : chain.container->Batteries()) n += b->Owner().ActiveSelf() ? 1 : 0;
    return n;
  };
  ASSERT_GE(chain.container->GetBatteryCount(), 2);
  EXPECT_GE(active(), 1);
  rt.RunFor(game::FortuneFinish::kVanishSeconds + 0.05);
  EXPECT_EQ(active(), 0);
  rt.RunFor(0.9 - game::FortuneFinish::kVanishSeconds - 0.05);
  EXPECT_EQ(spin.count, 0);
  rt.RunFor(0.2);
  EXPECT_EQ(spin.count, 1);
  // Five seated batteries lift the wheel by 2 each.
  EXPECT_NEAR(finish.bonusWheelContainer->GetTransform().LocalPosition().y - startY, 10.0f, 1e-3f);
}

// The needle's release changed nothing on screen. Frozen, it stands still
// while the wheel turns; released (from the 16th socket), pieces flick it as
// they pass and it springs back once the wheel has stopped.
TEST_F(FinishKindTest, TheReleasedNeedleSwingsAsThePiecesPass) {
  RaiseCounter fulled(chain.onFortuneFinishFulled);
  engine::SceneObject& piece = Finish("fortune", {{"sockets", 18}});
  auto& wheel = *piece.GetComponentInChildren<game::BonusWheel>();
  auto& needle = *piece.GetComponentInChildren<game::NeedleSwing>();
  Steps(1);
  wheel.Spin(3);
  float most = 0;
  for (int i = 0; i < 60; ++i) {
    rt.Step();
    most = std::max(most, std::abs(needle.Angle()));
  }
  EXPECT_EQ(most, 0.0f);  // frozen
  rt.RunFor(chain.configs.bonusWheelRotateDuration + 1.2);

  Grow(21);
  chain.StartRun();
  for (int i = 0; i < 600 && fulled.count == 0; ++i) Steps(1);
  ASSERT_EQ(fulled.count, 1);
  rt.RunFor(0.5);  // the last batteries seat, releasing it
  ASSERT_FALSE(piece.GetComponent<game::FortuneFinish>()->needle->IsRotationFrozen(engine::Axis::X));
  most = 0;
  for (int i = 0; i < 120; ++i) {  // the spin starts a second after full
    rt.Step();
    most = std::max(most, std::abs(needle.Angle()));
  }
  EXPECT_GT(most, 10.0f);
  rt.RunFor(chain.configs.bonusWheelRotateDuration + 0.5);
  EXPECT_LT(std::abs(needle.Angle()), 2.0f);
}

// Where the wheel stops decides the prize: the piece under the pointer pays
// its value times 10, lit from the moment the wheel stops. It never stops on
// the piece it started on.
TEST_F(FinishKindTest, WheelPaysThePieceUnderThePointerForEveryLandingAngle) {
  RaiseCounter won(chain.onGameWon);
  engine::SceneObject& piece = Finish("fortune", {{"prizes", "1,2,3,4,5,6,7,8,9,10"}});
  Steps(1);
  auto& wheel = *piece.GetComponentInChildren<game::BonusWheel>();
  ASSERT_EQ(wheel.numberOfPiece, 10);
  std::vector<int> paid;
  for (int k = 1; k <= 9; ++k) {
    SCOPED_TRACE(k);
    wheel.Spin(k);
    rt.RunFor(chain.configs.bonusWheelRotateDuration + 0.2);
    ASSERT_FALSE(wheel.IsSpinning());
    const game::BonusWheelPiece* top = nullptr;
    for (auto* p : piece.GetComponentsInChildren<game::BonusWheelPiece>())
      if (!top || p->GetTransform().Position().y > top->GetTransform().Position().y) top = p;
    // Stopped, the prize lights up at once; it pays a second later.
    ASSERT_EQ(bonusFlights.size(), static_cast<size_t>(k - 1));
    EXPECT_EQ(top->Owner().GetComponentInChildren<engine::MeshRenderer>()->SharedMaterials().front(),
              wheel.prizeMaterial);
    rt.RunFor(1.0);
    ASSERT_EQ(wheel.Result(), top);
    ASSERT_EQ(bonusFlights.size(), static_cast<size_t>(k));
    EXPECT_EQ(bonusFlights.back(), top->DiamondValue() * 10);
    paid.push_back(bonusFlights.back());
  }
  EXPECT_EQ(won.count, 9);
  std::sort(paid.begin(), paid.end());
  EXPECT_EQ(paid, (std::vector<int>{20, 30, 40, 50, 60, 70, 80, 90, 100}));  // never the first piece's 10
}

// At the crowd finish a held finger throws one battery at once, then one every
// interval; lifting it pauses the throwing.
TEST_F(FinishKindTest, QueueThrowsEveryIntervalWhileTheFingerIsHeld) {
  chain.configs.batteryThrowInterval = 0.4f;
  Steps(1);
  Grow(4);
  chain.onReachedMobFinish.Raise();
  FingerDown();
  rt.RunFor(game::BatteryThrowHandler::kReadyDelay + 0.02);
  EXPECT_EQ(Count(), 4);  // the first throw comes with the queue ready
  rt.RunFor(0.4);
  EXPECT_EQ(Count(), 3);
  FingerUp();
  rt.RunFor(1.0);
  EXPECT_EQ(Count(), 3);
  FingerDown();
  rt.RunFor(0.05);
  EXPECT_EQ(Count(), 3);  // the timer resumes where it stopped
  rt.RunFor(0.4);
  EXPECT_EQ(Count(), 2);
  for (game::Battery* b : chain.container->Batteries())
    EXPECT_EQ(b->GetTransform().Parent(), &thrower->GetTransform());  // still in the queue, aimed with it
}

// A steady drag reached 83 % of its aim: frames without a physics step of
// their own (one in six) lost theirs. The aim reads the drag as steering does.
TEST_F(FinishKindTest, TheAimFollowsTheWholeDragAsSteeringDoes) {
  chain.configs.horizontalMovementSpeed = 1;
  Finish("mob");
  Steps(1);
  Grow(5);
  chain.StartRun();
  chain.onReachedMobFinish.Raise();
  const float before = thrower->GetTransform().LocalPosition().x;
  const int64_t from = rt.GetClock().FrameCount() + 1;
  const engine::Vec2 start{270, 600};
  // A tenth of the width over 12 frames of 1/60 s: 9 reference pixels a frame.
  chain.script.Press(from, start).Drag(from + 1, from + 12, start + engine::Vec2{54, 0});
  for (int i = 0; i < 16; ++i) rt.Step();
  EXPECT_NEAR(thrower->GetTransform().LocalPosition().x - before, 0.1f * game::kReferenceScreenWidth * 0.02f, 1e-3f);
}

// A crowd finish with 300 batteries threw for 90 s: a long queue is thrown
// faster, within batteryThrowMaxDuration.
TEST_F(FinishKindTest, ALongQueueIsThrownWithinTheLongestThrowingTime) {
  chain.configs.batteryThrowMaxDuration = 3;
  RaiseCounter won(chain.onGameWon);
  Finish("mob");
  Steps(1);
  Grow(99);
  chain.StartRun();
  FingerDown();
  for (int i = 0; i < 1200 && !thrower->IsReachedMobFinish(); ++i) Steps(1);
  ASSERT_TRUE(thrower->IsReachedMobFinish());
  EXPECT_NEAR(thrower->ThrowInterval(), 0.03f, 1e-4f);
  rt.RunFor(game::BatteryThrowHandler::kReadyDelay + 3.1);
  EXPECT_EQ(Count(), 0);
  rt.RunFor(1.3);
  EXPECT_EQ(won.count, 1);
}

// A thousand batteries at the tuned pace would take five minutes of throwing,
// past the run's limit; the queue keeps pace: thrown within
// batteryThrowMaxDuration, or one a physics step where that is faster still.
TEST_F(FinishKindTest, AThousandBatteryQueueIsThrownWithinTheLongestThrowing) {
  chain.configs.batteryThrowInterval = 0.3f;
  Steps(1);
  Grow(999);
  chain.onReachedMobFinish.Raise();
  FingerDown();
  rt.RunFor(game::BatteryThrowHandler::kReadyDelay);
  ASSERT_EQ(Count(), 1000);
  rt.RunFor(std::max(static_cast<double>(chain.configs.batteryThrowMaxDuration), 1000 * engine::Clock::kFixedDelta) + 1);
  EXPECT_EQ(Count(), 0);
}

TEST_F(FinishKindTest, ThrowingOnWithAnEmptyQueueThrowsNothingAndTheRunIsWonOnce) {
  RaiseCounter won(chain.onGameWon), lost(chain.onGameLost);
  Steps(1);
  chain.StartRun();
  chain.onReachedMobFinish.Raise();
  FingerDown();
  rt.RunFor(1.0);
  ASSERT_EQ(Count(), 0);
  game::Battery* thrown = chain.container->FirstBattery();  // still named, and thrown
  ASSERT_TRUE(thrown && thrown->IsThrowed());
  rt.RunFor(3.0);
  EXPECT_TRUE(thrown->IsThrowed());
  EXPECT_EQ(won.count, 1);
  EXPECT_EQ(lost.count, 0);
}

TEST_F(FinishKindTest, CrowdGatesPayTheirHoldersValueAndTheCrowdFalls) {
  int passes = 0;  // each battery through the gate fires its coin cannon
  game::ChainFeedback::Hooks().spawnGemCannonFX = [&passes](const Vec3&) { ++passes; };
  engine::SceneObject& finish = Finish("mob", {{"crowd", 9}, {"gates", 1}, {"gateStep", 7}});
  Steps(1);
  Grow(11);
  chain.StartRun();
  FingerDown();
  rt.RunFor(10);
  int knocked = 0;
  for (auto* m : finish.GetComponentsInChildren<game::CrowdMember>()) knocked += m->IsKnocked() ? 1 : 0;
  EXPECT_GT(knocked, 0);
  EXPECT_EQ(static_cast<int>(bonusFlights.size()), knocked);  // a coin for each one knocked over
  EXPECT_GT(passes, 0);
  EXPECT_EQ(bonusAdded, 7 * passes);  // each pass of the gate adds its 7, on the counter at once
  EXPECT_EQ(game::CoinReward::Instance().CurrentLevelReward(), bonusAdded);
}

}  // namespace
}  // namespace chain_test
