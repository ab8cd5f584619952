/*
 * Steps a whole runtime frame by frame and checks where the camera rig puts the real camera. The
 * fixture owns the runtime and hands out virtual cameras that tests switch on, move, prioritise or
 * destroy; the rig picks the live one during a step, and the real camera's transform and field of
 * view then show the result. Changes made between steps therefore become visible after the next
 * step.
 */
#include <gtest/gtest.h>

#include "engine/camera/CameraRig.h"
#include "engine/runtime/Runtime.h"

using namespace engine;

namespace {

class CameraRigTest : public ::testing::Test {
 protected:
  CameraRigTest() {
    main.Owner().SetTag(kMainCameraTag);
    main.GetTransform().SetPosition({0, 50, -50});
    main.fieldOfView = 40.0f;
  }
  VirtualCamera& Virtual(const std::string& name, Vec3 position, float yaw, float fov, bool active = true) {
    SceneObject& o = scene.CreateObject(name);
    // Switching off comes before AddComponent, so the virtual camera cannot go live before the
    // test turns it on.
    if (!active) o.SetActive(false);
    o.GetTransform().SetPositionAndRotation(position, QuatFromEuler({0, yaw, 0}));
    auto& v = o.AddComponent<VirtualCamera>();
    v.fieldOfView = fov;
    return v;
  }
  Vec3 MainPosition() const { return main.GetTransform().Position(); }

  // The references below are made from the runtime, so it must be declared first. They are bound
  // before the constructor body runs, which can then tag and place the camera.
  Runtime rt;
  CameraRig& rig = rt.AddSubsystem<CameraRig>();
  Scene& scene = rt.Scenes().CreateScene("Test");
  Camera& main = scene.CreateObject("Main Camera").AddComponent<Camera>();
};

TEST_F(CameraRigTest, WithoutVirtualCamerasTheMainCameraIsLeftAlone) {
  rt.StepFrames(3);
  EXPECT_EQ(MainPosition(), (Vec3{0, 50, -50}));
  EXPECT_EQ(main.fieldOfView, 40.0f);
}

TEST_F(CameraRigTest, FirstCameraCutsAndTheMainCameraTracksIt) {
  VirtualCamera& run = Virtual("run", {0, 10, -10}, 0, 60);
  rt.Step();
  EXPECT_EQ(MainPosition(), (Vec3{0, 10, -10}));
  EXPECT_EQ(main.fieldOfView, 60.0f);
  EXPECT_TRUE(run.IsLive());

  // Moved by a component this frame (a rig following the chain, a zoom tween).
  run.GetTransform().SetPosition({0, 10, 5});
  run.fieldOfView = 70.0f;
  rt.Step();
  EXPECT_EQ(MainPosition(), (Vec3{0, 10, 5}));
  EXPECT_EQ(main.fieldOfView, 70.0f);
}

TEST_F(CameraRigTest, ActivatingBlendsOverAndDeactivatingBlendsBack) {
  Virtual("run", {0, 0, 0}, 0, 60);
  VirtualCamera& finish = Virtual("finish", {10, 0, 0}, 90, 80, /*active=*/false);
  rt.Step();

  finish.Owner().SetActive(true);
  rt.RunFor(0.3);  // half of the 0.6 s blend: the ease-in-out curve is at its middle
  EXPECT_TRUE(rig.IsBlending());
  // Half way gives x = (0 + 10) / 2 = 5, field of view (60 + 80) / 2 = 70 and yaw 90 / 2 = 45.
  EXPECT_NEAR(MainPosition().x, 5.0f, 0.05f);
  EXPECT_NEAR(main.fieldOfView, 70.0f, 0.1f);
  EXPECT_NEAR(main.GetTransform().EulerAngles().y, 45.0f, 0.5f);
  rt.RunFor(0.1);
  EXPECT_GT(MainPosition().x, 5.0f);
  EXPECT_LT(MainPosition().x, 10.0f);

  // 0.3 + 0.1 + 0.2 s completes the 0.6 s blend, so the pose must now be the target's.
  rt.RunFor(0.2);
  EXPECT_FALSE(rig.IsBlending());
  EXPECT_NEAR(MainPosition().x, 10.0f, 1e-4f);
  EXPECT_NEAR(main.GetTransform().EulerAngles().y, 90.0f, 1e-2f);
  EXPECT_EQ(main.fieldOfView, 80.0f);

  finish.Owner().SetActive(false);
  rt.Step();
  EXPECT_NEAR(MainPosition().x, 10.0f, 0.05f);  // no jump: the way back starts where we are
  rt.RunFor(0.6);
  EXPECT_NEAR(MainPosition().x, 0.0f, 1e-4f);
  EXPECT_EQ(main.fieldOfView, 60.0f);
}

TEST_F(CameraRigTest, InterruptedBlendContinuesFromWhatIsOnScreen) {
  Virtual("run", {0, 0, 0}, 0, 60);
  VirtualCamera& a = Virtual("a", {10, 0, 0}, 0, 60, false);
  VirtualCamera& b = Virtual("b", {10, 0, 10}, 0, 60, false);
  rt.Step();
  a.Owner().SetActive(true);
  rt.RunFor(0.3);
  // A copy of the pose in mid-blend, near x = 5. Starting the next blend from the second camera's
  // own place at x = 10 would jump about 5 units in one frame, far over the 0.1 allowed.
  const Vec3 shown = MainPosition();
  b.Owner().SetActive(true);
  rt.Step();
  EXPECT_LT(glm::distance(MainPosition(), shown), 0.1f);
  rt.RunFor(0.6);
  EXPECT_NEAR(glm::distance(MainPosition(), Vec3{10, 0, 10}), 0.0f, 1e-4f);
}

TEST_F(CameraRigTest, PriorityWinsOverActivationOrder) {
  VirtualCamera& important = Virtual("important", {1, 0, 0}, 0, 60);
  important.priority = 5;
  rt.Step();
  VirtualCamera& later = Virtual("later", {2, 0, 0}, 0, 60);
  // Longer than a blend, so an unwanted move to the later camera would have shown up by now.
  rt.RunFor(1.0);
  EXPECT_TRUE(important.IsLive());
  EXPECT_FALSE(later.IsLive());
  EXPECT_EQ(MainPosition().x, 1.0f);

  important.Owner().Destroy();  // gone altogether: the next in line takes over
  rt.RunFor(1.0);
  EXPECT_TRUE(later.IsLive());
  EXPECT_NEAR(MainPosition().x, 2.0f, 1e-4f);
}

TEST_F(CameraRigTest, CamerasActiveBeforeTheRigExistedAreFound) {
  Runtime other;
  Scene& s = other.Scenes().CreateScene("Late");
  // This camera gets no main camera tag, yet the rig is expected to drive it.
  auto& cam = s.CreateObject("cam").AddComponent<Camera>();
  SceneObject& v = s.CreateObject("v");
  v.GetTransform().SetPosition({7, 0, 0});
  v.AddComponent<VirtualCamera>();
  other.AddSubsystem<CameraRig>();
  other.Step();
  EXPECT_EQ(cam.GetTransform().Position().x, 7.0f);
}

}  // namespace

// A reloaded scene brings its own main and virtual cameras: the new main
// camera shows the new virtual camera's view at once, not a blend from
// wherever it was built.
TEST(CameraRigReload, ANewMainCameraCutsToItsFirstLiveCamera) {
  Runtime rt;
  rt.AddSubsystem<CameraRig>();
  auto build = [&rt](const char* name, Vec3 view) {
    Scene& scene = rt.Scenes().CreateScene(name);
    SceneObject& m = scene.CreateObject("Main Camera");
    m.SetTag(kMainCameraTag);
    Camera& camera = m.AddComponent<Camera>();
    scene.CreateObject("run").GetTransform().SetPosition(view);
    // Relies on the object just created being the last root object.
    scene.RootObjects().back()->AddComponent<VirtualCamera>();
    return &camera;
  };
  Camera* firstCamera = build("Game", {0, 10, -10});
  rt.Step();
  ASSERT_EQ(firstCamera->GetTransform().Position(), (Vec3{0, 10, -10}));

  rt.Scenes().UnloadScene("Game");
  // Runs one frame between the two scenes. firstCamera points into the unloaded scene and must not
  // be used from here on.
  rt.Step();
  Camera* secondCamera = build("Game again", {5, 12, 40});
  rt.Step();
  EXPECT_EQ(secondCamera->GetTransform().Position(), (Vec3{5, 12, 40}));
}
