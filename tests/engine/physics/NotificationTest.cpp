/*
 * Checks which trigger and contact notifications reach the objects on both sides of a pair, in
 * which physics step they come, and what happens when a receiver changes the scene while it is
 * being told. The trigger tests carry a kinematic ball through a box by way of a Mover, attach
 * Recorders and compare the shared log with exact step numbers. Those numbers follow from the
 * fixed path, so another start or speed shifts them. A Recorder has to be attached before the
 * steps it should hear.
 */
#include "PhysicsFixture.h"

#include "engine/scene/Lifecycle.h"

namespace physics_test {
namespace {

// A kinematic ball carried along x through a unit trigger box at the origin.
// Its path stays clear of the exact touching distance (0.5 + 0.25).
constexpr float kStart = -3.02f;
constexpr float kPerStep = 0.1f;
// Step 22 puts the ball at -0.82 and step 23 at -0.72, so the overlap begins at step 23. Step 37
// (0.68) is the last one inside and step 38 (0.78) the first outside.
float XAt(int64_t step) { return kStart + kPerStep * static_cast<float>(step); }
bool InsideAt(int64_t step) { return std::abs(XAt(step)) < 0.75f; }

class TriggerTest : public PhysicsTest {
 protected:
  Rigidbody& CarriedBall(const std::string& name = "ball") {
    Rigidbody& ball = Ball(name, {XAt(0), 0, 0}, 0.25f);
    ball.SetKinematic(true);
    ball.Owner().AddComponent<Mover>().path = [](int64_t step) { return Vec3(XAt(step), 0, 0); };
    return ball;
  }
};

TEST_F(TriggerTest, KinematicBallGivesEnterThenOneStayPerStepThenExitOnBothSides) {
  Record(Trigger("gate", {0, 0, 0}, {1, 1, 1}));
  Record(CarriedBall().Owner());
  StepPhysics(60);

  std::vector<Event> expectedGate, expectedBall;
  for (int64_t step = 1; step <= 60; ++step) {
    // For step 1, "before" is the position the ball is created at. On this path the loop yields an
    // enter at 23, stays from 24 to 37 and an exit at 38.
    const bool now = InsideAt(step), before = InsideAt(step - 1);
    const char* what = now && !before ? "trigger-enter" : now ? "trigger-stay" : before ? "trigger-exit" : nullptr;
    if (!what) continue;
    expectedGate.push_back({step, "gate", what, "ball"});
    expectedBall.push_back({step, "ball", what, "gate"});
  }
  // Guards against two empty lists comparing equal; the path gives 16 events.
  ASSERT_GT(expectedGate.size(), 10u);
  EXPECT_EQ(EventsOf("gate"), expectedGate);
  EXPECT_EQ(EventsOf("ball"), expectedBall);
}

TEST_F(TriggerTest, ColliderOnAChildAlsoReportsToItsRigidBodysObject) {
  Record(Trigger("gate", {0, 0, 0}, {1, 1, 1}));
  Rigidbody& carrier = CarriedBall("carrier");
  SceneObject& probe = scene.CreateObject("probe", &carrier.GetTransform());
  probe.AddComponent<SphereCollider>(0.25f, Vec3{0, 0, 0}).SetTrigger(true);
  // With the carrier's own sphere off, what the carrier hears must come through the child's
  // collider, which is why the two counts have to match at the end.
  carrier.Owner().GetComponent<SphereCollider>()->SetEnabled(false);
  Record(probe);
  Record(carrier.Owner());
  StepPhysics(30);

  ASSERT_FALSE(EventsOf("probe").empty());
  EXPECT_EQ(EventsOf("probe").front(), (Event{23, "probe", "trigger-enter", "gate"}));
  EXPECT_EQ(EventsOf("carrier").front(), (Event{23, "carrier", "trigger-enter", "gate"}));
  // The gate is told of the object that owns the collider, not the one that owns the body.
  EXPECT_EQ(EventsOf("gate").front(), (Event{23, "gate", "trigger-enter", "probe"}));
  EXPECT_EQ(EventsOf("carrier").size(), EventsOf("probe").size());
}

TEST_F(TriggerTest, StaticTriggerIgnoresStaticCollidersButTriggersMeetEachOther) {
  Record(Trigger("gate", {0, 0, 0}, {1, 1, 1}));
  // The post overlaps the gate from the start, so a reported static pair would show up here under
  // the other one's name.
  Record(StaticBox("post", {0.2f, 0, 0}, {1, 1, 1}));
  Rigidbody& carrier = CarriedBall("carrier");
  carrier.Owner().GetComponent<SphereCollider>()->SetTrigger(true);
  StepPhysics(30);
  // The moving trigger meets both; the two static ones never meet each other.
  EXPECT_FALSE(EventsOf("post").empty());
  for (const Event& e : EventsOf("post")) EXPECT_EQ(e.other, "carrier");
  for (const Event& e : EventsOf("gate")) EXPECT_EQ(e.other, "carrier");
  EXPECT_EQ(EventsOf("gate").front().what, "trigger-enter");
}

TEST_F(TriggerTest, ReceiverThatDisablesTheTriggerOnEnterHearsNoStayOrExit) {
  SceneObject& gate = Trigger("gate", {0, 0, 0}, {1, 1, 1});
  Recorder& r = Record(gate);
  r.onEvent = [](Recorder& self, const std::string& what, Collider&) {
    if (what == "trigger-enter") self.Owner().GetComponent<BoxCollider>()->SetEnabled(false);
  };
  Record(CarriedBall().Owner());
  // Thirty steps end at x = -0.02, well inside the box and before the exit that would be due at
  // step 38.
  StepPhysics(30);
  // Both sides hear the enter that was under way; nothing follows.
  EXPECT_EQ(EventsOf("gate"), (std::vector<Event>{{23, "gate", "trigger-enter", "ball"}}));
  EXPECT_EQ(EventsOf("ball"), (std::vector<Event>{{23, "ball", "trigger-enter", "gate"}}));
  EXPECT_FALSE(gate.GetComponent<BoxCollider>()->InWorld());

  // Back in the world while the ball is still inside: a fresh enter.
  r.onEvent = nullptr;
  gate.GetComponent<BoxCollider>()->SetEnabled(true);
  StepPhysics();
  EXPECT_EQ(EventsOf("gate").back(), (Event{31, "gate", "trigger-enter", "ball"}));
}

TEST_F(TriggerTest, DeactivatedObjectLeavesWithoutExitAndLayersThatIgnoreEachOtherStaySilent) {
  Record(Trigger("gate", {0, 0, 0}, {1, 1, 1}, 6));
  Rigidbody& ball = CarriedBall();
  Record(ball.Owner());
  ball.Owner().SetLayer(6);
  world.IgnoreLayerCollision(6, 6);
  StepPhysics(30);
  EXPECT_TRUE(log.empty());

  // The ball has overlapped the gate since step 23, so once the rule is lifted the enter comes at
  // step 31, not at the moment of first touch.
  world.IgnoreLayerCollision(6, 6, false);
  StepPhysics();
  ASSERT_EQ(EventsOf("gate").size(), 1u);
  EXPECT_EQ(EventsOf("gate").back().what, "trigger-enter");
  ball.Owner().SetActive(false);
  // These steps run past step 38, where an exit would be due if the ball were still active.
  StepPhysics(30);
  EXPECT_EQ(EventsOf("gate").size(), 1u);
}

TEST_F(PhysicsTest, CompoundBodyReportsOncePerPartAndPairEachStep) {
  // The floor's top is at 0.5 and each part is 0.5 high, so the body comes to rest at 0.5 + 0.25 =
  // 0.75.
  StaticBox("floor", {0, 0, 0}, {20, 1, 20});
  SceneObject& dumbbell = Object("dumbbell", {0, 2, 0});
  dumbbell.AddComponent<Rigidbody>();
  for (float x : {-1.0f, 1.0f}) {
    SceneObject& end = scene.CreateObject(x < 0 ? "left" : "right", &dumbbell.GetTransform());
    end.GetTransform().SetLocalPosition({x, 0, 0});
    end.AddComponent<BoxCollider>(Vec3{0.5f, 0.5f, 0.5f});
  }
  Record(dumbbell);
  rt.RunFor(2.0);

  EXPECT_NEAR(dumbbell.GetTransform().Position().y, 0.75f, 0.02f);
  const int64_t last = rt.GetClock().FixedStepCount();
  int stays = 0;
  for (const Event& e : EventsOf("dumbbell")) stays += e.step == last && e.what == "contact-stay";
  EXPECT_EQ(stays, 2);  // one per part, though Bullet keeps several points for each
}

TEST_F(PhysicsTest, ContactsAreTrackedOnlyWhileSomeoneListens) {
  StaticBox("floor", {0, -0.5f, 0}, {20, 1, 20});
  Rigidbody& ball = Ball("ball", {0, 0.5f, 0});
  StepPhysics(20);
  EXPECT_EQ(world.PairCount(), 0u);  // resting on the floor, and nobody cares

  // The ball has lain on the floor for 20 steps, yet the first step with a listener reports an
  // enter, because tracking starts there.
  Record(ball.Owner());
  StepPhysics(2);
  EXPECT_EQ(world.PairCount(), 1u);
  EXPECT_EQ(EventsOf("ball"), (std::vector<Event>{{21, "ball", "contact-enter", "floor"},
                                                  {22, "ball", "contact-stay", "floor"}}));
}

// What a receiver may do to the scene in the middle of a delivery.
struct Meddling {
  const char* name;
  // Called with the receiver's own object as self and the object it met as other; elsewhere is a
  // bystander 50 units away.
  std::function<void(Lifecycle&, SceneObject& self, SceneObject& other, SceneObject& elsewhere)> act;
};

class MeddlingReceiverTest : public TriggerTest, public ::testing::WithParamInterface<Meddling> {};

TEST_P(MeddlingReceiverTest, DeliveryStaysSafe) {
  SceneObject& gate = Trigger("gate", {0, 0, 0}, {1, 1, 1});
  SceneObject& elsewhere = Object("elsewhere", {50, 0, 0});
  Rigidbody& ball = CarriedBall();
  Weak<SceneObject> ballRef(ball.Owner());
  // Two receivers on each side: the second must cope with what the first did.
  for (SceneObject* o : {&gate, &ball.Owner()}) {
    Recorder& first = Record(*o);
    // The pointer o is captured by value because the loop variable is gone when the callback runs.
    // The rest outlives the steps below and is taken by reference.
    first.onEvent = [&, o](Recorder&, const std::string& what, Collider& other) {
      if (what == "trigger-enter") GetParam().act(rt.GetLifecycle(), *o, other.Owner(), elsewhere);
    };
    Record(*o);
  }
  // Forty steps go beyond the exit at step 38, so later deliveries also work on whatever the
  // action left behind.
  StepPhysics(40);
  rt.StepFrames(2);
  // The actions lead to different logs, so only the first event is checked; the rest of the test
  // is getting through the steps at all.
  EXPECT_FALSE(log.empty());
  EXPECT_EQ(log.front().what, "trigger-enter");
}

INSTANTIATE_TEST_SUITE_P(
    Actions, MeddlingReceiverTest,
    ::testing::Values(
        Meddling{"DestroyOtherNow", [](Lifecycle& l, SceneObject&, SceneObject& other, SceneObject&) { l.DestroyNow(other); }},
        Meddling{"DestroySelfNow", [](Lifecycle& l, SceneObject& self, SceneObject&, SceneObject&) { l.DestroyNow(self); }},
        Meddling{"DestroyOtherLater", [](Lifecycle&, SceneObject&, SceneObject& other, SceneObject&) { other.Destroy(); }},
        Meddling{"DeactivateSelf", [](Lifecycle&, SceneObject& self, SceneObject&, SceneObject&) { self.SetActive(false); }},
        Meddling{"ReparentOther",
                 [](Lifecycle&, SceneObject&, SceneObject& other, SceneObject& elsewhere) {
                   other.GetTransform().SetParent(&elsewhere.GetTransform());
                 }},
        Meddling{"RetagOther", [](Lifecycle&, SceneObject&, SceneObject& other, SceneObject&) { other.SetTag("Untagged2"); }},
        Meddling{"AddCollider",
                 [](Lifecycle&, SceneObject&, SceneObject&, SceneObject& elsewhere) {
                   elsewhere.AddComponent<SphereCollider>().SetTrigger(true);
                 }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(TriggerTest, DestroyingTheOtherDuringEnterSpareItsReceivers) {
  SceneObject& gate = Trigger("gate", {0, 0, 0}, {1, 1, 1});
  Recorder& r = Record(gate);
  r.onEvent = [&](Recorder&, const std::string& what, Collider& other) {
    // DestroyNow acts inside the delivery, before the ball's receivers have their turn, so the
    // ball hears nothing and the gate gets no exit at step 38.
    if (what == "trigger-enter") rt.GetLifecycle().DestroyNow(other.Owner());
  };
  Rigidbody& ball = CarriedBall();
  Record(ball.Owner());
  // The gate is older, so its side is told first.
  StepPhysics(40);
  EXPECT_EQ(log, (std::vector<Event>{{23, "gate", "trigger-enter", "ball"}}));
  EXPECT_EQ(world.ColliderCount(), 1u);
}

}  // namespace
}  // namespace physics_test
