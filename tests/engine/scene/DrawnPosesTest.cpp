// Drawing between physics steps: things the steps move advance evenly on
// screen at any frame rate, things moved every frame are drawn where they
// are, jumps do not smear, and the simulation never sees any of it.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraRig.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/DrawnPoses.h"
#include "engine/time/Clock.h"

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// Moves its object along x at a constant speed, in the physics steps or every frame.
class Mover : public Component {
 public:
  Mover(float speed, bool inSteps) : speed_(speed), inSteps_(inSteps) {}
  void OnFixedStep() override {
    if (inSteps_) Advance();
  }
  void OnUpdate() override {
    if (!inSteps_) Advance();
  }

 private:
  void Advance() {
    Transform& t = GetTransform();
    t.SetLocalPosition(t.LocalPosition() + Vec3{speed_ * Time::DeltaTime(), 0, 0});
  }
  float speed_;
  bool inSteps_;
};

class DrawnPosesTest : public ::testing::Test {
 protected:
  DrawnPosesTest() {
    rt.Scenes().Motion().SetRecording(true);
    camera.Owner().SetTag(kMainCameraTag);
    camera.aspect = 9.0f / 16.0f;
    camera.GetTransform().SetPositionAndRotation({0, 0, -20}, kIdentity);
  }

  // Steps one frame of `delta` seconds and answers where `t` is drawn, in pixels of a 540x960 screen.
  Vec2 StepAndDraw(double delta, const Transform& t) {
    rt.Step(delta);
    poses.Begin(rt.Scenes().Motion(), static_cast<float>(rt.GetClock().FixedStepFraction()));
    const Mat4 viewProjection = camera.ProjectionMatrix() * Camera::ViewFrom(poses.World(camera.GetTransform()));
    const Vec4 clip = viewProjection * Vec4(Vec3(poses.World(t)[3]), 1.0f);
    return Vec2(clip.x / clip.w * 270.0f, clip.y / clip.w * 480.0f);
  }
  Vec3 DrawnPosition(const Transform& t) {
    poses.Begin(rt.Scenes().Motion(), static_cast<float>(rt.GetClock().FixedStepFraction()));
    return Vec3(poses.World(t)[3]);
  }

  Runtime rt;
  PhysicsWorld& physics = rt.AddSubsystem<PhysicsWorld>();
  CameraRig& rig = rt.AddSubsystem<CameraRig>();
  Scene& scene = rt.Scenes().CreateScene("Test");
  Camera& camera = scene.CreateObject("Main Camera").AddComponent<Camera>();
  DrawnPoses poses;
};

TEST_F(DrawnPosesTest, BodiesMovedInTheStepsAdvanceEvenlyOnScreenAtAnyFrameRate) {
  struct Case {
    const char* what;
    double framesPerSecond;
    bool physicsBody;  // moved by the physics world rather than by a component
  };
  for (const Case c : {Case{"placed in the steps, 60 frames/s", 60, false}, Case{"placed in the steps, 144 frames/s", 144, false},
                       Case{"physics body, 60 frames/s", 60, true}, Case{"physics body, 144 frames/s", 144, true}}) {
    SCOPED_TRACE(c.what);
    SceneObject& body = scene.CreateObject("Body");
    body.GetTransform().SetPosition({-6, 0, 0});
    if (c.physicsBody) {
      body.AddComponent<BoxCollider>();
      auto& rb = body.AddComponent<Rigidbody>();
      rb.SetUseGravity(false);
      rb.SetDrag(0);
      rb.SetVelocity({4, 0, 0});
    } else {
      body.AddComponent<Mover>(4.0f, true);
    }
    const double delta = 1.0 / c.framesPerSecond;
    // Under way: past the first step, which starts from rest.
    rt.RunFor(0.1);
    Vec2 last = StepAndDraw(delta, body.GetTransform());
    std::vector<float> advances;
    for (int frame = 0; frame < static_cast<int>(c.framesPerSecond); ++frame) {
      const Vec2 now = StepAndDraw(delta, body.GetTransform());
      advances.push_back(now.x - last.x);
      last = now;
    }
    float mean = 0;
    for (float a : advances) mean += a / static_cast<float>(advances.size());
    EXPECT_GT(mean, 0.5f);
    for (size_t i = 0; i < advances.size(); ++i) EXPECT_NEAR(advances[i], mean, 0.05f * mean) << "frame " << i;
    body.Destroy();
    rt.Step(delta);
  }
}

TEST_F(DrawnPosesTest, TheSimulationAndEveryFrameMoverAreDrawnAsTheyStand) {
  SceneObject& stepped = scene.CreateObject("Stepped");
  stepped.AddComponent<Mover>(5.0f, true);
  SceneObject& animated = scene.CreateObject("Animated");
  animated.AddComponent<Mover>(5.0f, false);
  // A child turned every frame under a parent moved in the steps rides the parent's drawn motion.
  SceneObject& child = scene.CreateObject("Child", &stepped.GetTransform());
  child.GetTransform().SetLocalPosition({0, 1, 0});
  rt.StepFrames(2);
  for (int frame = 0; frame < 30; ++frame) {
    rt.Step(1.0 / 60.0);
    child.GetTransform().SetLocalRotation(QuatFromEuler({0, 3.0f * static_cast<float>(frame), 0}));
    const float behind = static_cast<float>(1.0 - rt.GetClock().FixedStepFraction()) * 5.0f * Clock::kFixedDelta;
    EXPECT_NEAR(DrawnPosition(stepped.GetTransform()).x, stepped.GetTransform().Position().x - behind, 1e-4f);
    EXPECT_EQ(DrawnPosition(animated.GetTransform()), animated.GetTransform().Position());
    const Mat4& drawnChild = poses.World(child.GetTransform());
    EXPECT_NEAR(drawnChild[3].x, stepped.GetTransform().Position().x - behind, 1e-4f);
    EXPECT_NEAR(drawnChild[0].z, child.GetTransform().LocalToWorld()[0].z, 1e-5f) << "its own turn as it stands";
  }
  // The simulation moved in whole steps of its own.
  EXPECT_NEAR(stepped.GetTransform().Position().x, 5.0f * Clock::kFixedDelta * rt.GetClock().FixedStepCount(), 1e-4f);
}

TEST_F(DrawnPosesTest, JumpsAreDrawnWhereTheyLandNotSmearedAcrossTheStep) {
  SceneObject& pooled = scene.CreateObject("Pooled");
  pooled.AddComponent<Mover>(5.0f, true);
  SceneObject& holder = scene.CreateObject("Holder");
  holder.GetTransform().SetPosition({100, 0, 0});
  SceneObject& teleported = scene.CreateObject("Teleported");
  teleported.AddComponent<Mover>(5.0f, true);
  rt.StepFrames(3);

  struct Jump {
    const char* what;
    SceneObject* object;
    std::function<void()> jump;
  };
  const std::vector<Jump> jumps{
      {"taken from a pool", &pooled,
       [&] {
         pooled.SetActive(false);
         pooled.GetTransform().SetPosition({50, 0, 0});
         pooled.SetActive(true);
       }},
      {"marked as teleported", &teleported,
       [&] {
         teleported.GetTransform().SetPosition({-50, 0, 0});
         teleported.GetTransform().MarkTeleported();
       }},
      {"moved under another parent", &pooled,
       [&] { pooled.GetTransform().SetParent(&holder.GetTransform(), /*worldPositionStays=*/false); }},
  };
  for (const Jump& j : jumps) {
    SCOPED_TRACE(j.what);
    // Inside a step, as a trigger or a contact would.
    struct Once : Component {
      std::function<void()> f;
      void OnFixedStep() override {
        if (f) std::exchange(f, nullptr)();
      }
    };
    auto& once = j.object->AddComponent<Once>();
    once.f = j.jump;
    do {
      rt.Step(1.0 / 60.0);
    } while (once.f);
    EXPECT_LT(Distance(DrawnPosition(j.object->GetTransform()), j.object->GetTransform().Position()), 1e-4f);
  }
}

TEST_F(DrawnPosesTest, TheMainCameraFollowsARigMovedInTheStepsWithoutShakingTheWorld) {
  // The rig is moved in the steps (as the run camera keeps to the chain's
  // height); the main camera copies the virtual camera under it every frame.
  SceneObject& body = scene.CreateObject("Body");
  body.AddComponent<Mover>(3.0f, false);
  SceneObject& cameraRig = scene.CreateObject("Rig");
  cameraRig.AddComponent<Mover>(3.0f, true);
  SceneObject& virtualCamera = scene.CreateObject("Virtual Camera", &cameraRig.GetTransform());
  virtualCamera.GetTransform().SetLocalPosition({0, 2, -20});
  virtualCamera.AddComponent<VirtualCamera>();
  std::vector<float> screenX;
  for (int frame = 0; frame < 60; ++frame) screenX.push_back(StepAndDraw(1.0 / 60.0, body.GetTransform()).x);
  // The body, moved every frame, and the camera keep pace: it stands still on
  // screen, a step's way off where the simulation has it.
  for (size_t i = 5; i < screenX.size(); ++i) EXPECT_NEAR(screenX[i], screenX[4], 0.01f) << "frame " << i;
}

TEST_F(DrawnPosesTest, WithoutRecordingNothingIsNotedAndEverythingIsDrawnAsItStands) {
  rt.Scenes().Motion().SetRecording(false);
  SceneObject& stepped = scene.CreateObject("Stepped");
  stepped.AddComponent<Mover>(5.0f, true);
  rt.StepFrames(10);
  EXPECT_EQ(rt.Scenes().Motion().MoveCount(), 0u);
  EXPECT_EQ(DrawnPosition(stepped.GetTransform()), stepped.GetTransform().Position());
}

}  // namespace
