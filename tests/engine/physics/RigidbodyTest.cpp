/*
 * Checks how bodies move: landing and resting, forces, drag, gravity, teleports by code, kinematic
 * switching, frozen rotation and repeatability. Most tests build one or two bodies, run steps of
 * 0.02 s and compare velocity or position with a value worked out by hand. The integration updates
 * velocity first and then moves the body with the new velocity, and the expected numbers depend on
 * that order and on the step length. The final test builds a larger scene twice from nothing and
 * compares the resulting poses.
 */
#include "PhysicsFixture.h"

#include <cmath>

namespace physics_test {
namespace {

std::shared_ptr<CollisionMesh> Quad(float halfWidth, float y) {
  auto m = std::make_shared<CollisionMesh>();
  m->vertices = {{-halfWidth, y, -halfWidth}, {halfWidth, y, -halfWidth}, {halfWidth, y, halfWidth}, {-halfWidth, y, halfWidth}};
  // Both triangles wind so that the cross product of their edges points up, toward +y.
  m->indices = {0, 2, 1, 0, 3, 2};
  return m;
}

struct FloorCase {
  const char* name;
  std::function<void(SceneObject& floor)> build;
  float ballScale;
  float restY;  // centre of a 0.5-radius ball (times its scale) on top
};

class FallingBallTest : public PhysicsTest, public ::testing::WithParamInterface<FloorCase> {};

TEST_P(FallingBallTest, LandsOnceAndComesToRestOnTop) {
  SceneObject& floor = Object("floor", {0, 0, 0});
  GetParam().build(floor);
  Rigidbody& ball = Ball("ball", {1.5f, 4, 0});
  ball.GetTransform().SetLocalScale(Vec3(GetParam().ballScale));
  Record(floor);
  Recorder& seen = Record(ball.Owner());

  rt.RunFor(3.0);

  EXPECT_NEAR(ball.GetTransform().Position().y, GetParam().restY, 0.02f);
  EXPECT_NEAR(ball.GetTransform().Position().x, 1.5f, 0.02f);
  EXPECT_LT(Length(ball.Velocity()), 0.05f);
  // A bounce that broke the contact would add an exit and a second enter, so each side must see a
  // single landing.
  for (const char* side : {"ball", "floor"}) {
    int enters = 0, exits = 0;
    for (const Event& e : EventsOf(side)) {
      enters += e.what == "contact-enter";
      exits += e.what == "contact-exit";
    }
    EXPECT_EQ(enters, 1) << side;
    EXPECT_EQ(exits, 0) << side;
  }
  ASSERT_FALSE(seen.contacts.empty());
  // The contact is seen from the ball: relative velocity is the floor's minus the ball's, so 0 -
  // (-v) comes out positive, and the impulse is the upward push on the ball.
  const Contact& c = seen.contacts.front();
  ASSERT_FALSE(c.points.empty());
  EXPECT_GT(c.points.front().normal.y, 0.99f);  // from the floor toward the ball
  EXPECT_GT(c.relativeVelocity.y, 1.0f);        // the floor "rises" toward a falling ball
  EXPECT_GT(c.impulse.y, 0.0f);
}

// The rest height is the floor's top plus the scaled radius: 0.5 + 0.5 = 1.0 for Box, -0.5 + 0.5 =
// 0.0 for OffsetBox and 0.5 + 1.0 = 1.5 for ScaledBall.
INSTANTIATE_TEST_SUITE_P(
    Floors, FallingBallTest,
    ::testing::Values(
        FloorCase{"Box", [](SceneObject& f) { f.AddComponent<BoxCollider>(Vec3{10, 1, 10}); }, 1.0f, 1.0f},
        FloorCase{"ScaledBox",
                  [](SceneObject& f) {
                    // The scale stretches a default box to 10 x 1 x 10, so its top is at 0.5 as in
                    // the Box case.
                    f.GetTransform().SetLocalScale({10, 1, 10});
                    f.AddComponent<BoxCollider>();
                  },
                  1.0f, 1.0f},
        FloorCase{"OffsetBox", [](SceneObject& f) { f.AddComponent<BoxCollider>(Vec3{10, 1, 10}, Vec3{0, -1, 0}); },
                  1.0f, 0.0f},
        FloorCase{"Mesh", [](SceneObject& f) { f.AddComponent<MeshCollider>(Quad(5, 0.5f)); }, 1.0f, 1.0f},
        FloorCase{"ScaledBall", [](SceneObject& f) { f.AddComponent<BoxCollider>(Vec3{10, 1, 10}); }, 2.0f, 1.5f}),
    [](const auto& p) { return std::string(p.param.name); });

// Right after a step the ball's transform has just been written by the world;
// a move by code at that point must still count as a teleport.
TEST_F(PhysicsTest, LiftingARestingBallEndsItsContactWithOneExit) {
  Record(StaticBox("floor", {0, 0, 0}, {10, 1, 10}));
  Rigidbody& ball = Ball("ball", {0, 1.2f, 0});
  StepPhysics(50);
  ASSERT_EQ(EventsOf("floor").back().what, "contact-stay");
  ball.GetTransform().SetPosition({0, 5, 0});
  StepPhysics(5);
  std::vector<std::string> after;
  // Keeps steps 51 to 55, the ones after the move. A stay left over from the old position would
  // fail the comparison too.
  for (const Event& e : EventsOf("floor"))
    if (e.step > rt.GetClock().FixedStepCount() - 5) after.push_back(e.what);
  EXPECT_EQ(after, std::vector<std::string>{"contact-exit"});
  // Five steps of fall from 5 take off 9.81 * 0.0004 * 15 = 0.06, leaving about 4.94. A ball whose
  // move was overwritten would still be near 1.
  EXPECT_GT(ball.GetTransform().Position().y, 4.9f);
}

struct ForceCase {
  const char* name;
  ForceMode mode;
  float expectedGainX;  // force 10 on a 2 kg body, one 0.02 s step
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, VelocityGainMatchesTheModeAndDoesNotLinger) {
  Rigidbody& body = Ball("body", {0, 0, 0});
  body.SetMass(2);
  body.SetUseGravity(false);
  body.AddForce({10, 0, 0}, GetParam().mode);
  StepPhysics();
  EXPECT_NEAR(body.Velocity().x, GetParam().expectedGainX, 1e-5f);
  EXPECT_FLOAT_EQ(body.Velocity().y, 0.0f);
  // Nothing is added before this second step, so the velocity must hold: a force counts for one
  // step and is then gone.
  StepPhysics();
  EXPECT_NEAR(body.Velocity().x, GetParam().expectedGainX, 1e-5f);
}

// Force and Acceleration act over the step's 0.02 s, Impulse and VelocityChange in full at once;
// Force and Impulse are also divided by the mass. With 10 on 2 kg that makes 0.1, 0.2, 5 and 10.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 10 * 0.02f / 2},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 10 * 0.02f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 10.0f / 2},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, ForceAddedInAComponentStepActsInThatStep) {
  struct Pusher : Component {
    Rigidbody* body = nullptr;
    void OnFixedStep() override { body->AddForce({0, 5, 0}); }
  };
  Rigidbody& body = Ball("body", {0, 0, 0});
  body.SetUseGravity(false);
  body.Owner().AddComponent<Pusher>().body = &body;
  StepPhysics(3);
  // Components step before the world does, so all three pushes count and give 0.3 on a mass of 1.
  // If each push waited for the next step, this would be 0.2.
  EXPECT_NEAR(body.Velocity().y, 3 * 5 * 0.02f, 1e-5f);
}

TEST_F(PhysicsTest, DragDividesVelocityByOnePlusDragTimesStep) {
  Rigidbody& body = Ball("body", {0, 0, 0});
  body.SetUseGravity(false);
  body.SetDrag(2);
  body.SetVelocity({1, 0, 0});
  StepPhysics(2);
  // Each step divides by 1 + 2 * 0.02 = 1.04, which leaves 0.92456 after two. Multiplying by 1 -
  // 0.04 instead would leave 0.9216 and fail.
  EXPECT_NEAR(body.Velocity().x, 1.0f / (1.04f * 1.04f), 1e-5f);
}

TEST_F(PhysicsTest, GravityIsAWorldSettingAndBodiesMayOptOut) {
  EXPECT_EQ(Physics::Gravity(), Vec3(0, -9.81f, 0));
  Physics::SetGravity({0, -20, 0});
  Rigidbody& falling = Ball("falling", {0, 0, 0});
  Rigidbody& floating = Ball("floating", {5, 0, 0});
  floating.SetUseGravity(false);
  StepPhysics(5);
  EXPECT_NEAR(falling.Velocity().y, -20 * 5 * 0.02f, 1e-4f);
  EXPECT_EQ(floating.Velocity(), Vec3(0, 0, 0));
  EXPECT_EQ(floating.GetTransform().Position(), Vec3(5, 0, 0));
}

TEST_F(PhysicsTest, MovingADynamicBodyByCodeTeleportsItAndKeepsItsVelocity) {
  Rigidbody& body = Ball("body", {0, 10, 0});
  // Like steering: the game sets x and z every step, gravity keeps pulling.
  Mover& mover = body.Owner().AddComponent<Mover>();
  mover.path = [&](int64_t step) {
    // The y value is what the last step wrote, handed back unchanged, so only x is steered. A
    // constant y would undo the fall in each step.
    return Vec3(0.1f * static_cast<float>(step), body.GetTransform().Position().y, 0);
  };
  StepPhysics(50);
  EXPECT_NEAR(body.Velocity().y, -9.81f, 1e-3f);
  EXPECT_NEAR(body.GetTransform().Position().x, 5.0f, 1e-4f);
  // Semi-implicit Euler: the drop after n steps is g dt^2 n (n + 1) / 2.
  EXPECT_NEAR(body.GetTransform().Position().y, 10 - 9.81f * 0.0004f * 50 * 51 / 2, 1e-3f);
}

TEST_F(PhysicsTest, SwitchingKinematicHoldsTheBodyAndSwitchingBackDropsItFromRest) {
  Rigidbody& body = Ball("body", {0, 10, 0});
  StepPhysics(10);
  body.SetKinematic(true);
  StepPhysics();
  const Vec3 held = body.GetTransform().Position();
  StepPhysics(20);
  EXPECT_EQ(body.GetTransform().Position(), held);
  body.GetTransform().SetPosition({3, 5, 0});  // kinematic bodies follow their transform
  StepPhysics();
  EXPECT_EQ(body.GetTransform().Position(), Vec3(3, 5, 0));

  body.SetKinematic(false);
  StepPhysics();
  // The first 10 steps had brought the fall to -1.962. One step from rest gives -0.1962, so none
  // of the old speed may survive the kinematic spell.
  EXPECT_NEAR(body.Velocity().y, -9.81f * 0.02f, 1e-4f);
}

struct FreezeCase {
  const char* name;
  bool frozen;
};

class FrozenRotationTest : public PhysicsTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(FrozenRotationTest, TiltedBoxLandingOnAnEdgeTopplesOnlyWhenFree) {
  StaticBox("floor", {0, 0, 0}, {20, 1, 20});
  SceneObject& box = Object("box", {0, 2, 0});
  box.GetTransform().SetEulerAngles({0, 0, 30});
  box.AddComponent<BoxCollider>();
  Rigidbody& body = box.AddComponent<Rigidbody>();
  body.FreezeRotation(GetParam().frozen);
  const Quat start = box.GetTransform().Rotation();
  rt.RunFor(2.0);
  const float turned = AngleBetween(start, box.GetTransform().Rotation());
  if (GetParam().frozen) {
    EXPECT_LT(turned, 0.01f);
  } else {
    // The box starts 30 degrees off flat, so lying down on a face takes a turn of at least 30
    // degrees, well above this limit.
    EXPECT_GT(turned, 10.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Freeze, FrozenRotationTest,
                         ::testing::Values(FreezeCase{"Frozen", true}, FreezeCase{"Free", false}),
                         [](const auto& p) { return std::string(p.param.name); });

// A ramp, a wall and a heap of mixed bodies: the kind of scene where a change
// of order anywhere would show.
std::vector<Vec3> RunPile() {
  // Runtime, world and scene are local, so the second run builds its own and takes over no bodies
  // or contacts from the first.
  Runtime rt;
  rt.AddSubsystem<PhysicsWorld>();
  Scene& scene = rt.Scenes().CreateScene("Pile");
  SceneObject& ramp = scene.CreateObject("ramp");
  auto mesh = std::make_shared<CollisionMesh>();
  mesh->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 3, 5}, {-5, 3, 5}};
  mesh->indices = {0, 2, 1, 0, 3, 2};
  ramp.AddComponent<MeshCollider>(mesh);
  // The wall's face is at z = -5, where the ramp has its low edge, so bodies that slide or roll
  // down are stopped there.
  scene.CreateObject("wall").AddComponent<BoxCollider>(Vec3{10, 4, 1}, Vec3{0, 2, -5.5f});
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 12; ++i) {
    SceneObject& o = scene.CreateObject("b" + std::to_string(i));
    // Positions and angles are drawn from the global generator, so two runs can agree only if each
    // starts it from the same state. Reordering these draws changes the scene.
    o.GetTransform().SetPosition({Random::Global().Range(-3.0f, 3.0f), 4.0f + static_cast<float>(i), 2});
    o.GetTransform().SetEulerAngles({Random::Global().Range(0.0f, 90.0f), 0, 0});
    // Gives four bodies of each shape. They start one unit apart in height, so they come down one
    // after another onto those already there.
    switch (i % 3) {
      case 0: o.AddComponent<SphereCollider>(0.4f); break;
      case 1: o.AddComponent<BoxCollider>(Vec3{0.8f, 0.5f, 0.6f}); break;
      default: o.AddComponent<CapsuleCollider>(0.3f, 1.2f, Axis::Z); break;
    }
    bodies.push_back(&o.AddComponent<Rigidbody>());
  }
  rt.RunFor(4.0);
  std::vector<Vec3> out;
  for (Rigidbody* b : bodies) {
    out.push_back(b->GetTransform().Position());
    out.push_back(b->GetTransform().EulerAngles());
  }
  return out;
}

TEST(PhysicsDeterminismTest, SameSceneFromScratchGivesIdenticalPoses) {
  const std::vector<Vec3> first = RunPile();
  const std::vector<Vec3> second = RunPile();
  ASSERT_EQ(first.size(), second.size());
  // Each body fills two entries, position and then angles, so half the printed index, rounded
  // down, is the number of the body that differs.
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
  // The bodies really moved and interacted.
  EXPECT_LT(first.front().y, 4.0f);
}

}  // namespace
}  // namespace physics_test
