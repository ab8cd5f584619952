/*
 * Checks how the camera responds to a run. CameraController reads the battery count, the leading
 * battery and the kind of finish through callbacks: the count sets the lens width, the battery
 * sets the rig's height, and game channels switch between following, climbing, homing and turning.
 * A follow constraint carries the rig until a channel releases it. The first fixture wires these
 * pieces by hand with round numbers; the second builds the rig from the game's content and judges
 * where points land on the screen.
 */
#include "engine/camera/Camera.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/FollowConstraint.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Lifecycle.h"
#include "engine/tween/TweenSystem.h"
#include "framework/events/EventManager.h"
#include "game/content/ContentSet.h"
#include "game/finish/CameraController.h"
#include "game/wiring/CameraRigBuilder.h"
#include "game/content/GameConfigs.h"
#include "game/wiring/GameAssets.h"

#include "support/GameTestSupport.h"

using namespace game;
using EventArchitecture::GameEvent;
using engine::Vec3;

namespace {

// A test drives the controller in two ways: it changes count, lead or vertical, which the readout
// callbacks fetch from the fixture, or it raises one of the channels.
class CameraControllerTest : public game_test::GameTest {
 protected:
  CameraControllerTest() {
    rt.AddSubsystem<engine::TweenSystem>();
    // With divider 2 the lens width is 60 + batteries / 2, and with offset 10 the rig stands 10
    // above the leading battery.
    configs.cameraZoomOutDivider = 2;
    configs.cameraZoomOutDuration = 0.2f;
    configs.cameraBatteryYOffset = 10;
    configs.cameraFinishRiseSpeed = 10;
    configs.cameraSpeed = 0.1f;

    // The batch stays open to the end of the constructor and so spans the components added below
    // and the assignments that follow them.
    engine::Lifecycle::Batch batch(rt.GetLifecycle());
    auto& hub = scene.CreateObject("hub").AddComponent<EventArchitecture::EventManager>();
    // The controller is not handed these three channels itself, so it has to get them from the
    // hub.
    hub.OnSpeedIncreased = speedUp;
    hub.OnSpeedDecreased = speedDown;
    hub.OnStartSpiralAnimation = spiral;

    rig = &scene.CreateObject("rig");
    rig->GetTransform().SetPosition({0, 10, 0});
    constraint = &rig->AddComponent<engine::FollowConstraint>();
    // The constraint leaves the height alone, since the controller sets it from the leading
    // battery; with y constrained the two would work against each other.
    constraint->constrainY = false;
    constraint->SwitchOnWithOffset({0, 0, 0}, engine::kIdentity);
    auto& lens = scene.CreateObject("lens", &rig->GetTransform());
    lens.GetTransform().SetLocalPosition({0, 0, -9});
    vcam = &lens.AddComponent<engine::VirtualCamera>();
    vcam->fieldOfView = 60;

    controller = &rig->AddComponent<CameraController>();
    controller->onReachedFinish = reachedFinish;
    controller->parentConstraint = constraint;
    controller->onGameEnded = gameEnded;
    controller->onGameWon = gameWon;
    controller->onGameLost = gameLost;
    controller->gameConfigs = &configs;
    controller->onFinishFulled = finishFulled;
    controller->onReachedMobFinish = reachedMobFinish;
    controller->onFortuneFinishFulled = fortuneFulled;
    controller->virtualCamera = vcam;
    controller->readout.batteryCount = [this] { return count; };
    controller->readout.leadingBatteryPosition = [this] { return lead; };
    controller->readout.finishIsVertical = [this] { return vertical; };
  }

  float Fov() const { return vcam->fieldOfView; }
  Vec3 RigPosition() const { return rig->GetTransform().Position(); }

  GameConfigs& configs = rt.Assets().Create<GameConfigs>();
  GameEvent* speedUp = Channel("onSpeedIncreased");
  GameEvent* speedDown = Channel("onSpeedDecreased");
  GameEvent* spiral = Channel("onStartSpiralAnimation");
  GameEvent* reachedFinish = Channel("onReachedFinish");
  GameEvent* gameEnded = Channel("onGameEnded");
  GameEvent* gameWon = Channel("onGameWon");
  GameEvent* gameLost = Channel("onGameFail");
  GameEvent* finishFulled = Channel("onFinishFulled");
  GameEvent* reachedMobFinish = Channel("onReachedMobFinish");
  GameEvent* fortuneFulled = Channel("onFortuneFinishFulled");

  int count = 0;
  std::optional<Vec3> lead = Vec3{0, 0.5f, 0};
  bool vertical = false;
  engine::SceneObject* rig = nullptr;
  engine::FollowConstraint* constraint = nullptr;
  engine::VirtualCamera* vcam = nullptr;
  CameraController* controller = nullptr;
};

TEST_F(CameraControllerTest, TheLensWidensWithTheChainUpTo85Degrees) {
  EXPECT_EQ(controller->DefaultFieldOfView(), 60);
  struct Case {
    int batteries;
    float fov;
  };
  // 100 batteries would give 60 + 50 = 110 and are held at 85; the row of 4 after it shows the
  // lens narrowing again to 62. Half a second outlasts the zoom's 0.2 s.
  for (Case c : {Case{10, 65}, Case{100, 85}, Case{4, 62}}) {
    count = c.batteries;
    rt.RunFor(0.5);
    EXPECT_FLOAT_EQ(Fov(), c.fov) << c.batteries << " batteries";
  }
}

// The lens's holder moves back and up with every battery past the first, up
// to 60 batteries, so a long chain's tail stays on screen: at once the first
// time, smoothly after that.
TEST_F(CameraControllerTest, TheFramingPullsBackAndUpAsTheChainGrows) {
  configs.cameraRisePerBattery = 0.5f;
  configs.cameraPullBackPerBattery = 1;
  engine::SceneObject& framing = scene.CreateObject("framing", &rig->GetTransform());
  controller->framing = &framing;
  const auto at = [&framing] { return framing.GetTransform().LocalPosition(); };
  count = 11;
  rt.Step();
  EXPECT_EQ(at(), (Vec3{0, 5, -10}));
  count = 21;
  rt.RunFor(0.3);
  EXPECT_GT(at().y, 5.0f);
  EXPECT_LT(at().y, 10.0f);
  rt.RunFor(0.4);
  EXPECT_NEAR(engine::Distance(at(), Vec3{0, 10, -20}), 0.0f, 1e-4f);
  // The count is held at 60, so 59 batteries past the first give 59 * 0.5 = 29.5 up and 59 back.
  count = 500;
  rt.RunFor(0.7);
  EXPECT_NEAR(engine::Distance(at(), Vec3{0, 29.5f, -59}), 0.0f, 1e-4f);
}

TEST_F(CameraControllerTest, WhileSpedUpTheChainsSizeLeavesTheLensAloneUntilTheSlowDownEnds) {
  speedUp->Raise();
  rt.RunFor(1.2);
  EXPECT_FLOAT_EQ(Fov(), 100);
  count = 10;
  rt.RunFor(0.5);
  EXPECT_FLOAT_EQ(Fov(), 100);

  speedDown->Raise();
  rt.RunFor(0.5);
  EXPECT_FALSE(controller->CollectZoomEnabled());
  rt.RunFor(0.7);
  // The slow-down ends at 85, not at the 65 that 10 batteries would give. The count zoom is
  // enabled again by then, and the new count of 12 brings 60 + 6 = 66.
  EXPECT_FLOAT_EQ(Fov(), 85);
  EXPECT_TRUE(controller->CollectZoomEnabled());
  count = 12;
  rt.RunFor(0.5);
  EXPECT_FLOAT_EQ(Fov(), 66);
}

TEST_F(CameraControllerTest, TheRigKeepsAboveTheLeadingBatteryUntilTheFinish) {
  lead = Vec3{1, 3, 20};
  rt.RunFor(0.1);
  EXPECT_FLOAT_EQ(RigPosition().y, 13);
  reachedFinish->Raise();
  // If the rig still followed the battery's height, it would rise to 16.
  lead = Vec3{1, 6, 25};
  rt.RunFor(0.5);
  EXPECT_FLOAT_EQ(RigPosition().y, 13);
  EXPECT_TRUE(constraint->IsOn());  // a plain finish: no climb, still carried along
}

TEST_F(CameraControllerTest, AtAVerticalFinishTheRigLetsGoAndClimbs) {
  vertical = true;
  // The short run brings the rig to 0.5 + 10 before the climb starts from there.
  rt.RunFor(0.1);
  reachedFinish->Raise();
  rt.RunFor(1.0);
  EXPECT_FALSE(constraint->IsOn());
  EXPECT_NEAR(RigPosition().y, 20.5f, 0.5f);  // 10 units a second from 10.5
  // Five seconds at 10 a second would reach 60.5 if nothing stopped the climb at
  // kFinishRiseHeight.
  rt.RunFor(4.0);
  EXPECT_FLOAT_EQ(RigPosition().y, CameraController::kFinishRiseHeight);
}

TEST_F(CameraControllerTest, OnceTheVerticalFinishIsFullTheRigHomesInAndTurnsAfterAWin) {
  vertical = true;
  reachedFinish->Raise();
  rt.RunFor(1.0);
  // The battery's height of 30 plus the offset of 10 gives the 40 that the rig moves to.
  lead = Vec3{4, 30, 60};
  configs.cameraSpeed = 0;  // homing holds still: the move alone shows
  finishFulled->Raise();
  rt.RunFor(0.5);
  EXPECT_TRUE(engine::Distance(RigPosition(), {4, 40, 60}) < 1e-3f);
  configs.cameraSpeed = 0.1f;
  lead = Vec3{4, 30, 70};
  rt.RunFor(1.0);
  EXPECT_GT(RigPosition().z, 69);  // closes in on the battery, keeping above it
  EXPECT_NEAR(RigPosition().y, 40, 0.1f);

  const float yaw = rig->GetTransform().EulerAngles().y;
  gameWon->Raise();
  rt.RunFor(1.5);
  // DeltaAngle takes the shorter way round, so a turn across 0/360 degrees is still measured
  // correctly.
  EXPECT_GT(std::abs(engine::DeltaAngle(yaw, rig->GetTransform().EulerAngles().y)), 40);
  gameEnded->Raise();
  const Vec3 stopped = RigPosition();
  lead = Vec3{4, 30, 90};
  rt.RunFor(0.5);
  EXPECT_EQ(RigPosition(), stopped);  // homing ends with the run
}

TEST_F(CameraControllerTest, AWinAtAnyOtherFinishLeavesTheRigStill) {
  reachedFinish->Raise();
  gameWon->Raise();
  const engine::Quat before = rig->GetTransform().Rotation();
  rt.RunFor(1.0);
  // A plain finish by itself leaves the constraint on, so it is the win that releases the rig
  // here.
  EXPECT_FALSE(constraint->IsOn());
  EXPECT_EQ(rig->GetTransform().Rotation(), before);
}

TEST_F(CameraControllerTest, TheCrowdFinishEndsTheCountZoomAndReleasesTheRig) {
  reachedMobFinish->Raise();
  EXPECT_FALSE(constraint->IsOn());
  count = 10;
  // Ten batteries would have widened the lens to 65.
  rt.RunFor(0.5);
  EXPECT_FLOAT_EQ(Fov(), 60);
}

TEST_F(CameraControllerTest, TheRigLetsGoWhenTheRunIsLostOrTheFortuneFinishIsFull) {
  for (GameEvent* channel : {gameLost, fortuneFulled}) {
    // The channel before has let the rig go, so it is attached again for the next one. The release
    // has to come within Raise, as no step runs.
    constraint->SwitchOn();
    channel->Raise();
    EXPECT_FALSE(constraint->IsOn()) << channel->Name();
  }
}

TEST_F(CameraControllerTest, AJumpPushesTheLensInAndBackOut) {
  spiral->Raise();
  rt.RunFor(1.0);
  // From the resting -9 the lens comes 1.5 units closer within a second and is back after about
  // two.
  EXPECT_NEAR(vcam->GetTransform().LocalPosition().z, -7.5f, 0.05f);
  rt.RunFor(1.1);
  EXPECT_NEAR(vcam->GetTransform().LocalPosition().z, -9.0f, 0.05f);
}

}  // namespace

namespace {

// Builds the assets from the default content, so these tests depend on the camera numbers in it. A
// failed load throws with the formatted errors before the content is used.
class CameraRigBuilderTest : public game_test::GameTest {
 protected:
  CameraRigBuilderTest() {
    rt.AddSubsystem<engine::TweenSystem>();
    rt.AddSubsystem<engine::CameraRig>();
    ContentErrors errors;
    content = LoadContent(DefaultContentDir(), errors);
    if (!content) throw std::runtime_error(errors.Format());
    assets = CreateGameAssets(rt, *content);
  }
  std::optional<ContentSet> content;
  GameAssets assets;
};

TEST_F(CameraRigBuilderTest, TheMainCameraLooksDownTheRoadAheadOfTheChain) {
  engine::SceneObject& chain = scene.CreateObject("chain");
  // A turned chain away from the origin makes the test fail if the rig followed the world axes
  // instead of the chain's heading.
  chain.GetTransform().SetPositionAndRotation({5, 0, 40}, engine::QuatFromEuler({0, 30, 0}));
  CameraRigSettings settings;
  settings.followSource = &chain;
  settings.readout.leadingBatteryPosition = [&chain]() -> std::optional<Vec3> {
    return chain.GetTransform().Position() + Vec3{0, 0.4f, 0};
  };
  const CameraRigObjects rig = BuildCameraRig(scene, assets, settings);
  ASSERT_EQ(engine::Camera::Main(), rig.mainCamera);
  EXPECT_EQ(rig.controller->gameConfigs, assets.configs);
  EXPECT_EQ(rig.controller->onGameLost, assets.channels.onGameFail);
  rt.RunFor(0.5);

  const engine::Camera& camera = *rig.mainCamera;
  const Vec3 ahead = chain.GetTransform().TransformPoint({0, 0, 30});
  const Vec3 head = camera.WorldToScreenPoint(chain.GetTransform().Position());
  const Vec3 far = camera.WorldToScreenPoint(ahead);
  // The chain's head in the lower part of the screen, the road 30 units on above it, both centred.
  EXPECT_GT(head.z, 0);
  // The screen is 540 x 960 with y growing upwards: the head must lie between 96 and 480, the road
  // point more than 240 above it, and 270 is the middle across.
  EXPECT_GT(head.y, 960 * 0.1f);
  EXPECT_LT(head.y, 960 * 0.5f);
  EXPECT_GT(far.y, head.y + 960 * 0.25f);
  EXPECT_LT(far.y, 960);
  EXPECT_NEAR(head.x, 270, 2);
  EXPECT_NEAR(far.x, 270, 2);
  EXPECT_NEAR(rig.rig->GetTransform().Position().y, 0.4f + assets.configs->CameraBatteryYOffset(), 1e-3f);
}

// From about 30 batteries the camera was so far back that the next gate's
// numbers could not be read. At every chain length a gate two seconds ahead
// of the leading battery shows its numbers at a readable size, on screen and
// below the HUD's top bar.
TEST_F(CameraRigBuilderTest, TheNextGatesNumbersAreReadableTwoSecondsAheadAtEveryChainLength) {
  constexpr float kLabelHeight = 1.18f;  // a gate's number, world units
  constexpr float kLabelY = 1.25f;
  constexpr float kReadablePixels = 12;  // at 540 x 960
  constexpr float kTopBar = 110;         // pixels the HUD's top bar takes
  engine::SceneObject& chain = scene.CreateObject("chain");
  int count = 1;
  CameraRigSettings settings;
  settings.followSource = &chain;
  settings.readout.batteryCount = [&count] { return count; };
  settings.readout.leadingBatteryPosition = [&chain]() -> std::optional<Vec3> {
    return chain.GetTransform().Position() + Vec3{0, 0.25f, 0};
  };
  const CameraRigObjects rig = BuildCameraRig(scene, assets, settings);
  // The chain stays at the origin, so the gate's z is simply the distance covered in two seconds
  // at forward speed.
  const float ahead = 2 * assets.configs->ForwardSpeed();
  for (int n : {1, 10, 40, 70, 150, 400}) {
    SCOPED_TRACE(std::to_string(n) + " batteries");
    // The second that follows gives lens and framing time to settle at the new length. 70, 150 and
    // 400 lie beyond the 60 batteries at which the pull-back stops growing.
    count = n;
    rt.RunFor(1.0);
    const engine::Camera& camera = *rig.mainCamera;
    // The number reaches from 1.25 - 0.59 = 0.66 up to 1.25 + 0.59 = 1.84. Its projected height
    // must be at least 12 pixels, with the upper edge below 960 - 110 = 850.
    const Vec3 low = camera.WorldToScreenPoint({0, kLabelY - kLabelHeight * 0.5f, ahead});
    const Vec3 high = camera.WorldToScreenPoint({0, kLabelY + kLabelHeight * 0.5f, ahead});
    EXPECT_GE(high.y - low.y, kReadablePixels);
    EXPECT_GT(low.y, 0);
    EXPECT_LT(high.y, 960 - kTopBar);
  }
}

}  // namespace
