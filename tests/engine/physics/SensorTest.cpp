// Sensor bodies: placed by code, they find the triggers they overlap outside
// the broadphase, and must hear exactly what a kinematic body on the same
// path hears.
#include "PhysicsFixture.h"

#include <cmath>
#include <memory>

namespace physics_test {
namespace {

enum class Carrier { Kinematic, Sensor };

struct Probe {
  const char* name;
  std::function<void(SceneObject&)> shape;
};

// Casts a ray every physics step: between the carrier's move and the step, the
// ray's sync passes over the sensor, and the step must still see it moved.
class RayEveryStep : public Component {
 public:
  void OnFixedStep() override {
    RaycastHit hit;
    Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, Physics::kAllLayers, hit);
  }
};

// A scene of triggers the carrier weaves through on a fixed path: boxes turned
// and not, a sphere (not a box: Bullet's own test), a box on a kinematic body
// that moves every step, and one that lies under a static solid's box. Returns
// everything every receiver heard.
std::vector<Event> Weave(Carrier carrier, const Probe& probe) {
  Runtime rt;
  rt.AddSubsystem<PhysicsWorld>();
  Scene& scene = rt.Scenes().CreateScene("Physics");
  std::vector<Event> log;
  auto object = [&](const std::string& name, const Vec3& at) -> SceneObject& {
    SceneObject& o = scene.CreateObject(name);
    o.GetTransform().SetPosition(at);
    o.AddComponent<Recorder>(log, name);
    return o;
  };
  object("gate", {0, 0, 4}).AddComponent<BoxCollider>(Vec3{3, 1, 0.4f}).SetTrigger(true);
  SceneObject& turned = object("turned", {1.2f, 0, 9});
  turned.GetTransform().SetEulerAngles({0, 35, 10});
  turned.AddComponent<BoxCollider>(Vec3{0.8f, 0.8f, 0.8f}).SetTrigger(true);
  object("orb", {-0.6f, 0.3f, 14}).AddComponent<SphereCollider>(0.6f).SetTrigger(true);
  SceneObject& lift = object("lift", {0, 0.6f, 19});
  lift.AddComponent<BoxCollider>(Vec3{1, 1, 1}).SetTrigger(true);
  lift.AddComponent<Rigidbody>().SetKinematic(true);
  lift.AddComponent<Mover>().path = [](int64_t step) {
    return Vec3(std::sin(0.2f * static_cast<float>(step)), 0.6f, 19);
  };
  object("slab", {0, -0.65f, 12}).AddComponent<BoxCollider>(Vec3{8, 1, 30});

  SceneObject& carried = scene.CreateObject("carried");
  carried.AddComponent<Recorder>(log, "carried");
  probe.shape(carried);
  auto& body = carried.AddComponent<Rigidbody>();
  body.SetKinematic(true);
  body.SetSensor(carrier == Carrier::Sensor);
  carried.AddComponent<Mover>().path = [](int64_t step) {
    const float s = static_cast<float>(step);
    return Vec3(1.3f * std::sin(0.11f * s), 0.1f, 0.07f * s);
  };
  carried.AddComponent<RayEveryStep>();
  for (int i = 0; i < 360; ++i) rt.Step(Clock::kFixedDelta);
  return log;
}

class SensorPath : public ::testing::TestWithParam<Probe> {};

TEST_P(SensorPath, HearsWhatAKinematicBodyOnTheSamePathHears) {
  const std::vector<Event> kinematic = Weave(Carrier::Kinematic, GetParam());
  const std::vector<Event> sensor = Weave(Carrier::Sensor, GetParam());
  int entered = 0;
  for (const Event& e : kinematic) entered += e.receiver == "carried" && e.what == "trigger-enter";
  EXPECT_GE(entered, 4);  // the path does meet the pieces
  for (size_t i = 0; i < std::min(sensor.size(), kinematic.size()); ++i) ASSERT_EQ(sensor[i], kinematic[i]) << "event " << i;
  ASSERT_EQ(sensor.size(), kinematic.size());
  for (size_t i = 0; i < sensor.size(); ++i) ASSERT_EQ(sensor[i], kinematic[i]) << "event " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SensorPath,
    ::testing::Values(
        Probe{"OffsetCapsule",
              [](SceneObject& o) { o.AddComponent<CapsuleCollider>(0.25f, 1.0f, Axis::X, Vec3{0, 0.25f, 0}); }},
        Probe{"Ball", [](SceneObject& o) { o.AddComponent<SphereCollider>(0.4f); }},
        Probe{"TriggerBox", [](SceneObject& o) { o.AddComponent<BoxCollider>(Vec3{0.6f, 0.6f, 0.6f}).SetTrigger(true); }}),
    [](const auto& shape) { return std::string(shape.param.name); });

class SensorTest : public PhysicsTest {};

TEST_F(SensorTest, IsOutOfTheSimulationUntilItTurnsBackIntoABody) {
  StaticBox("ground", {0, -0.5f, 0}, {20, 1, 20});
  Rigidbody& ball = Ball("ball", {0, 2, 0});
  ball.SetSensor(true);
  Rigidbody& other = Ball("other", {0.6f, 2, 0});
  other.SetUseGravity(false);
  StepPhysics(20);
  // No gravity, no push on a dynamic neighbour, not hit by rays.
  EXPECT_NEAR(ball.GetTransform().Position().y, 2, 1e-6);
  EXPECT_NEAR(other.GetTransform().Position().x, 0.6f, 1e-6);
  RaycastHit hit;
  EXPECT_FALSE(world.Raycast({0, 5, 0}, {0, -1, 0}, 2.5f, ~0u, hit));
  ball.AddForce({0, 100, 0});
  ball.SetVelocity({3, 0, 0});
  StepPhysics(1);
  EXPECT_EQ(ball.Velocity(), Vec3(0, 0, 0));

  other.Owner().SetActive(false);
  ball.SetSensor(false);
  StepPhysics(80);
  // A body again, from rest: it fell and rests on the ground.
  EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.05f);
  EXPECT_TRUE(world.Raycast({0, 5, 0}, {0, -1, 0}, 10, ~0u, hit));
  ASSERT_NE(hit.collider.Get(), nullptr);
  EXPECT_EQ(&hit.collider.Get()->Owner(), &ball.Owner());
}

TEST_F(SensorTest, SeesStaticTriggersThatComeMoveAndGoWhileItRests) {
  Rigidbody& ball = Ball("ball", {0, 0, 0}, 0.25f);
  ball.SetSensor(true);
  Record(ball.Owner());
  StepPhysics(3);
  SceneObject& gate = Trigger("gate", {0, 0, 0}, {1, 1, 1});
  StepPhysics(2);
  gate.GetTransform().SetPosition({0.3f, 0, 0});  // still around it
  StepPhysics(1);
  gate.GetTransform().SetPosition({5, 0, 0});
  StepPhysics(1);
  gate.GetTransform().SetPosition({0, 0, 0});
  StepPhysics(1);
  gate.GetComponent<BoxCollider>()->SetEnabled(false);
  StepPhysics(2);
  EXPECT_EQ(EventsOf("ball"), (std::vector<Event>{{4, "ball", "trigger-enter", "gate"},
                                                  {5, "ball", "trigger-stay", "gate"},
                                                  {6, "ball", "trigger-stay", "gate"},
                                                  {7, "ball", "trigger-exit", "gate"},
                                                  {8, "ball", "trigger-enter", "gate"}}));
}

}  // namespace
}  // namespace physics_test
