// The scene raisers against a real physics world and the frame loop: bodies
// carried through trigger volumes, delays that a disable does not stop, the
// proxies' repeat counts and their draws from the seeded source.
#include "engine/camera/Camera.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "framework/events/PhysicsEventRaisers.h"
#include "framework/events/RandomGameEventProxy.h"
#include "framework/events/RandomTextEventRaiser.h"
#include "framework/events/SceneRaisers.h"
#include "framework/events/SceneUtilities.h"

#include <gtest/gtest.h>

#include "LogCapture.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace EventArchitecture;
using engine::Vec3;

namespace {

// Moves its object along x by a fixed amount every physics step.
class Carrier : public engine::Component {
 public:
  // Distance per physics step, not per second, so a ball's position after n steps is its start
  // plus 0.1 n whatever the length of a step.
  float perStep = 0.1f;
  void OnFixedStep() override {
    Vec3 p = GetTransform().Position();
    GetTransform().SetPosition({p.x + perStep, p.y, p.z});
  }
};

class SceneRaiserTest : public ::testing::Test {
 protected:
  // A kinematic ball of radius 0.25 starting at x, carried along +x at 0.1 per step.
  engine::SceneObject& Ball(const std::string& tag, float x = -3.02f) {
    // The odd 0.02 in the starting x keeps the ball's centre off the exact touching distance of
    // 0.75 (half the box plus the radius). From -3.02 it goes from -0.82 on step 22 to -0.72 on
    // step 23, so float rounding cannot shift the contact to another step.
    engine::SceneObject& o = scene.CreateObject(tag + "-ball");
    o.SetTag(tag);
    o.GetTransform().SetPosition({x, 0, 0});
    o.AddComponent<engine::SphereCollider>(0.25f);
    // Kinematic, so gravity leaves it alone and the Carrier alone decides where it is.
    o.AddComponent<engine::Rigidbody>().SetKinematic(true);
    o.AddComponent<Carrier>();
    return o;
  }
  // A unit trigger box at the origin carrying raiser R.
  template <class R>
  R& Volume(const std::string& tag, float delay) {
    engine::SceneObject& o = scene.CreateObject("volume");
    o.AddComponent<engine::BoxCollider>(Vec3{1, 1, 1}).SetTrigger(true);
    R& raiser = o.AddComponent<R>();
    // The raiser is already on a live object here, so its tag and delay must be filled in before
    // the first step can bring a ball to it.
    raiser.tag = tag;
    raiser.startDuration = delay;
    // The collider may be null by the time a delayed invocation arrives, hence the "gone" entry
    // instead of a dereference.
    raiser.OnHappened().Add([this](engine::Collider* c) {
      calls.push_back({rt.GetClock().Time(), c ? c->Owner().Name() : "gone"});
    });
    return raiser;
  }
  void StepPhysics(int steps) {
    // Each frame lasts exactly one fixed step, so the step counts in the tests stand for physics
    // steps and frames alike. Another frame length would break the expected counts.
    for (int i = 0; i < steps; ++i) rt.Step(engine::Clock::kFixedDelta);
  }

  struct Call {
    double time;
    std::string who;
  };
  // Declared first because the references below are initialised from it. It is also destroyed
  // last, after calls, so a listener that can still speak while the runtime shuts down must not
  // write to calls.
  engine::Runtime rt;
  engine::PhysicsWorld& world = rt.AddSubsystem<engine::PhysicsWorld>();
  engine::Scene& scene = rt.Scenes().CreateScene("Test");
  std::vector<Call> calls;
};

TEST_F(SceneRaiserTest, TriggerEnterInvokesAfterItsDelayWithTheEnteringColliderOnlyForItsTag) {
  Volume<TriggerEnter>("Battery", 0.5f);
  engine::SceneObject& battery = Ball("Battery");
  // Starts half a unit further back and enters on step 28 (-3.52 + 2.8 = -0.72). That is well
  // within the steps run below, so its absence from calls comes from its tag and not from arriving
  // too late.
  Ball("Untagged", -3.52f);
  // The battery's surface reaches the box (x = -0.75) on step 23.
  double enteredAt = -1;
  // The entry time is found by watching the position after each step. The limit of 60 makes a ball
  // that never arrives fail the assertion below instead of looping for ever.
  for (int i = 0; i < 60 && enteredAt < 0; ++i) {
    StepPhysics(1);
    if (battery.GetTransform().Position().x > -0.75f) enteredAt = rt.GetClock().Time();
  }
  ASSERT_GT(enteredAt, 0);
  EXPECT_TRUE(calls.empty()) << "never inside the physics step";
  StepPhysics(60);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].who, "Battery-ball");
  // The invocation can only land on a frame, so it may be up to one step away from the exact half
  // second; the 1e-9 absorbs rounding.
  EXPECT_NEAR(calls[0].time, enteredAt + 0.5, engine::Clock::kFixedDelta + 1e-9);
}

TEST_F(SceneRaiserTest, DisablingAfterAContactDoesNotStopItsInvocationButLaterContactsWaitForEnable) {
  TriggerEnter& raiser = Volume<TriggerEnter>("Battery", 0.5f);
  engine::SceneObject& ball = Ball("Battery");
  StepPhysics(24);  // entered on step 23
  // The contact was made one step ago and its half-second timer is still running, so this disable
  // falls between contact and invocation.
  raiser.DisableEvent();
  StepPhysics(40);
  ASSERT_EQ(calls.size(), 1u);

  // Through again while disabled: nothing; enabled: heard.
  ball.GetTransform().SetPosition({-3.02f, 0, 0});
  StepPhysics(60);
  EXPECT_EQ(calls.size(), 1u);
  raiser.EnableEvent();
  // After 60 steps the ball is at 2.98, past the box. Putting it back outside makes the next pass
  // a fresh enter, on step 23 of the 60 below, which leaves 37 steps for the delay.
  ball.GetTransform().SetPosition({-3.02f, 0, 0});
  StepPhysics(60);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(SceneRaiserTest, TheInvocationOutlivesTheRaisersObject) {
  TriggerEnter& raiser = Volume<TriggerEnter>("Battery", 0.5f);
  Ball("Battery");
  StepPhysics(24);
  // Destroyed while the timer is pending: the invocation and its listener must not depend on the
  // raiser still existing.
  raiser.Owner().Destroy();
  StepPhysics(40);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(SceneRaiserTest, StayStartsOneTimerPerPhysicsStepAndExitOneWhenLeaving) {
  Volume<TriggerStay>("Battery", 0);
  engine::SceneObject& exitVolume = scene.CreateObject("exit");
  exitVolume.AddComponent<engine::BoxCollider>(Vec3{1, 1, 1}).SetTrigger(true);
  // Same place and size as the stay volume, so both see the same pass of the same ball.
  exitVolume.GetTransform().SetPosition({0, 0, 0});
  int exits = 0;
  auto& exit = exitVolume.AddComponent<TriggerExit>();
  exit.tag = "Battery";
  exit.OnHappened().Add([&](engine::Collider*) { ++exits; });
  Ball("Battery");
  // The ball is last inside on step 37 (x = 0.68) and outside on step 38 (x = 0.78), so 80 steps
  // cover the whole pass and the single exit.
  StepPhysics(80);
  // Inside while |x| < 0.75: x = -3.02 + 0.1 n, so steps 23..37; the first is an enter.
  EXPECT_EQ(calls.size(), 14u);
  EXPECT_EQ(exits, 1);
}

TEST_F(SceneRaiserTest, CollisionEnterReportsTheContactOfABodyFallingOnIt) {
  engine::SceneObject& floor = scene.CreateObject("floor");
  floor.AddComponent<engine::BoxCollider>(Vec3{10, 1, 10});
  auto& raiser = floor.AddComponent<CollisionEnter>();
  raiser.tag = "Battery";
  std::vector<std::string> hit;
  // Every report is kept, so the comparison with a one-element list also fails if the ball, once
  // resting on the floor, is reported again.
  raiser.OnHappened().Add([&](const engine::Contact& c) {
    hit.push_back(c.OtherObject() ? c.OtherObject()->Name() : "gone");
  });
  engine::SceneObject& ball = scene.CreateObject("falling");
  ball.SetTag("Battery");
  ball.GetTransform().SetPosition({0, 2, 0});
  ball.AddComponent<engine::SphereCollider>(0.25f);
  // Not kinematic, unlike the carried balls: this one has to fall under the physics world itself.
  ball.AddComponent<engine::Rigidbody>();
  StepPhysics(100);
  EXPECT_EQ(hit, std::vector<std::string>{"falling"});
}

TEST_F(SceneRaiserTest, LifecycleRaisersAndStartAfterFollowTheirMoments) {
  // Shared: the deactivated raiser still speaks when the runtime shuts down.
  auto shared = std::make_shared<std::vector<std::string>>();
  std::vector<std::string>& heard = *shared;
  engine::SceneObject& o = scene.CreateObject("raisers");
  // Inactive while the listeners are attached; otherwise the created and activated moments would
  // pass before anyone was listening.
  o.SetActive(false);
  o.AddComponent<CreatedRaiser>().onHappened.Add([shared] { shared->push_back("created"); });
  o.AddComponent<ActivatedRaiser>().onHappened.Add([shared] { shared->push_back("activated"); });
  // Holds its own copy of the shared pointer because it fires again at shutdown, after this test's
  // local variables are gone. The listeners below that capture by reference must not fire that
  // late.
  o.AddComponent<DeactivatedRaiser>().onHappened.Add([shared] { shared->push_back("deactivated"); });
  o.AddComponent<FirstFrameRaiser>().onHappened.Add([shared] { shared->push_back("first-frame"); });
  auto& after = o.AddComponent<StartAfter>();
  after.delay = 1.0f;
  double afterAt = -1;
  after.OnDelayPassed().Add([&] {
    heard.push_back("after");
    afterAt = rt.GetClock().Time();
  });
  auto& call = o.AddComponent<GameEventRaiser>();
  call.OnHappened().Add([&] { heard.push_back("raised"); });
  o.SetActive(true);
  const double start = rt.GetClock().Time();
  rt.Step();  // first frame
  call.Raise();
  o.SetActive(false);  // the delay is not cancelled
  o.SetActive(true);
  // Long enough that a delay started again by the reactivation above would also have run out. The
  // single "after" in the expected list therefore shows that switching off and on neither cancels
  // the delay nor starts a second one.
  rt.RunFor(1.5);
  EXPECT_EQ(heard, (std::vector<std::string>{"created", "activated", "first-frame", "raised", "deactivated",
                                             "activated", "after"}));
  // One second after the first frame, which came one frame after the start.
  EXPECT_NEAR(afterAt, start + 1.0 / 60 + 1.0, 1.0 / 60 + 1e-9);
}

TEST_F(SceneRaiserTest, SceneLoadedHearsAdditiveLoadsOnly) {
  rt.Scenes().Register("Level1", [](engine::Scene&) {});
  rt.Scenes().Register("Game", [](engine::Scene& s) {
    s.CreateObject("watcher").AddComponent<SceneLoaded>();
  });
  rt.Scenes().SetBuildList({"Game", "Level1"});
  rt.Scenes().LoadScene("Game", engine::LoadSceneMode::Single);
  rt.StepFrames(2);
  auto* watcher = engine::FindFirstObjectOfType<SceneLoaded>();
  ASSERT_NE(watcher, nullptr);
  std::vector<std::string> loads;
  // The watcher is created by Game's own builder, so this listener can only be attached once Game
  // is loaded, and loads records what comes after that.
  watcher->onHappened.Add([&](engine::Scene& s, engine::LoadSceneMode) { loads.push_back(s.Name()); });
  rt.Scenes().LoadScene("Level1", engine::LoadSceneMode::Additive);
  rt.StepFrames(2);
  EXPECT_EQ(loads, std::vector<std::string>{"Level1"});
}

TEST_F(SceneRaiserTest, OnClickHearsATapOnItsObjectButNotBesideIt) {
  auto& input = rt.AddSubsystem<engine::Input>();
  engine::SceneObject& cam = scene.CreateObject("camera");
  cam.SetTag(engine::kMainCameraTag);
  cam.GetTransform().SetPosition({0, 0, -10});
  cam.AddComponent<engine::Camera>();
  engine::SceneObject& button = scene.CreateObject("button");
  button.AddComponent<engine::BoxCollider>(Vec3{2, 2, 2});
  int clicks = 0;
  button.AddComponent<OnClick>().onClicked.Add([&] { ++clicks; });
  rt.Step();
  // The tap position is projected through the camera rather than written as pixels, so it hits the
  // box whatever the screen size.
  const engine::Vec3 centre = engine::Camera::Main()->WorldToScreenPoint({0, 0, 0});
  auto tap = [&](engine::Vec2 at) {
    input.Queue(engine::PointerEvent{0, engine::PointerPhase::Down, at});
    rt.Step();
    // The release is queued a frame after the press, so the two are handled in separate frames.
    input.Queue(engine::PointerEvent{0, engine::PointerPhase::Up, at});
    rt.Step();
  };
  tap({centre.x, centre.y});
  tap({5, 5});
  EXPECT_EQ(clicks, 1);
}

class ProxyTest : public ::testing::Test {
 protected:
  // Configured while inactive, as a scene build does, then switched on.
  engine::SceneObject& Inactive(const std::string& name) {
    engine::SceneObject& o = scene.CreateObject(name);
    o.SetActive(false);
    return o;
  }
  engine::Runtime rt;
  engine::Scene& scene = rt.Scenes().CreateScene("Test");
  // The name is part of a test: the message logged about too many raises is searched for it.
  GameEvent& channel = rt.Assets().Create<GameEvent>("onPassed");
};

TEST_F(ProxyTest, RepeatCountIgnoresTheFirstRaisesAndRaiseOnceActsOnlyOnTheThird) {
  struct Case {
    bool raiseOnce;
    std::vector<int> expected;  // after raises 1..5
  };
  // The repeat count is a threshold, not a period: with 3, raises 1 and 2 do nothing, while 3, 4
  // and 5 each run the callback. With raiseOnce the third raise runs it and nothing follows.
  for (const Case& c : {Case{false, {0, 0, 1, 2, 3}}, Case{true, {0, 0, 1, 1, 1}}}) {
    SCOPED_TRACE(c.raiseOnce ? "raiseOnce" : "every time");
    engine::SceneObject& o = Inactive("proxy");
    auto& proxy = o.AddComponent<RandomGameEventProxy>();
    proxy.gameEvent = &channel;
    proxy.eventRepeatCount = 3;
    proxy.raiseOnce = c.raiseOnce;
    proxy.delay = 0.25f;
    int runs = 0;
    proxy.OnGameEventTriggered().Add([&] { ++runs; });
    o.SetActive(true);
    // A weak handle, because the raiseOnce case expects the proxy's object to be gone after its
    // run; a plain pointer could not be tested for that.
    engine::Weak<engine::SceneObject> alive(&o);
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
      channel.Raise();
      // Longer than the 0.25 s delay, so the run caused by this raise is counted before the next
      // one.
      rt.RunFor(0.5);
      seen.push_back(runs);
    }
    EXPECT_EQ(seen, c.expected);
    EXPECT_EQ(static_cast<bool>(alive), !c.raiseOnce);
    // The proxy that survives must go before the next case: it listens to the same channel, and
    // its callback refers to this iteration's runs.
    if (alive) alive->Destroy();
    rt.Step();
  }
}

TEST_F(ProxyTest, ThreeCallbacksRunExactlyOnePerTriggerEachAboutAThirdOfTheTime) {
  // A fixed seed gives the same draws on every run, so the tolerance below cannot fail by chance.
  engine::Random::Global().Seed(20261224);
  engine::SceneObject& o = Inactive("proxy");
  auto& proxy = o.AddComponent<RandomGameEventProxy>();
  proxy.gameEvent = &channel;
  std::vector<int> counts(3, 0);
  for (int i = 0; i < 3; ++i) proxy.OnGameEventTriggered().Add([&counts, i] { ++counts[static_cast<size_t>(i)]; });
  int extra = 0;
  // Callbacks put in with Add are the pool from which one is drawn per trigger; AddListener stands
  // outside that draw, so this one should count every trigger.
  proxy.OnGameEventTriggered().AddListener(Action<>([&] { ++extra; }));
  o.SetActive(true);
  constexpr int kTriggers = 3000;
  for (int i = 0; i < kTriggers; ++i) {
    const int before = counts[0] + counts[1] + counts[2];
    channel.Raise();
    rt.Step();
    ASSERT_EQ(counts[0] + counts[1] + counts[2], before + 1) << "one configured callback per trigger";
  }
  EXPECT_EQ(extra, kTriggers) << "a listener added at run time always runs";
  // The expected share is 1000 each. The standard deviation for 3000 draws at one in three is
  // about 26, so 120 allows ordinary spread but not a biased draw.
  for (int n : counts) EXPECT_NEAR(n, kTriggers / 3, 120);
}

// A proxy whose callback raises its own channel twice doubles the raises of
// every frame, and a listener that raises its channel at once recurses: the
// channel holds both to its bounds, says so once, and every frame ends.
TEST_F(ProxyTest, WiringThatRaisesItsOwnChannelAgainIsBoundedAndNamed) {
  LogCapture log;
  engine::SceneObject& o = Inactive("proxy");
  auto& proxy = o.AddComponent<RandomGameEventProxy>();
  proxy.gameEvent = &channel;
  // The only configured callback, so the draw always picks it and each trigger turns into two new
  // raises.
  proxy.OnGameEventTriggered().Add([this] {
    channel.Raise();
    channel.Raise();
  });
  int raises = 0;
  channel.AddListener(Action<>([&raises] { ++raises; }));
  o.SetActive(true);
  channel.Raise();
  std::vector<int> perFrame;
  for (int frame = 0; frame < 40; ++frame) {
    // Reset before each step so that the count covers one frame; this also discards the raise made
    // above to start the chain.
    raises = 0;
    rt.Step();
    perFrame.push_back(raises);
  }
  // Doubling unchecked, the 40th frame would take 2^40 raises.
  EXPECT_EQ(*std::max_element(perFrame.begin(), perFrame.end()), GameEventBase::kMaxRaisesPerFrame);
  // One message for all 40 frames, however many of them reach the bound. It is an ASSERT because
  // the lines below index into the list.
  ASSERT_EQ(log.Texts().size(), 1u);
  EXPECT_NE(log.Texts()[0].find("onPassed"), std::string::npos) << log.Texts()[0];
  EXPECT_NE(log.Texts()[0].find("times in one frame"), std::string::npos) << log.Texts()[0];

  GameEvent& echo = rt.Assets().Create<GameEvent>("onEcho");
  int heard = 0;
  echo.AddListener(Action<>([&] {
    ++heard;
    echo.Raise();
  }));
  echo.Raise();
  // No frame is stepped here: the listener raises again from inside the raise. The outer raise
  // counts as the first level, so the listener runs exactly as many times as the nesting bound
  // allows.
  EXPECT_EQ(heard, GameEventBase::kMaxNestedRaises);
  ASSERT_EQ(log.Texts().size(), 2u);
  EXPECT_NE(log.Texts()[1].find("deep inside itself"), std::string::npos) << log.Texts()[1];
}

TEST_F(ProxyTest, RandomTextShowsEachTextAboutAThirdOfTheTimeInBothLabels) {
  engine::Random::Global().Seed(7);
  engine::SceneObject& sign = Inactive("sign");
  auto& world = sign.AddComponent<engine::Label>();
  auto& screen = scene.CreateObject("screen").AddComponent<engine::Label>();
  auto& raiser = sign.AddComponent<RandomTextEventRaiser>();
  raiser.randomTexts = {"A", "B", "C"};
  raiser.textMeshField = &world;
  raiser.plainTextField = &screen;
  raiser.gameEvent = &channel;
  sign.SetActive(true);
  std::map<std::string, int> shown;
  for (int i = 0; i < 3000; ++i) {
    // No frame follows, so the raiser has to set the text during the raise itself. Equal labels
    // show that one draw serves both, not one draw for each.
    channel.Raise();
    ASSERT_EQ(world.Text(), screen.Text());
    ++shown[world.Text()];
  }
  // Exactly three different texts, so neither an empty label nor anything outside the list was
  // ever shown.
  EXPECT_EQ(shown.size(), 3u);
  for (const auto& [text, n] : shown) EXPECT_NEAR(n, 1000, 120) << text;
}

TEST(CameraAspectSetterTest, SetsTheAspectWhenCreatedAndFollowsTheVariable) {
  engine::Runtime rt;
  engine::Scene& scene = rt.Scenes().CreateScene("Test");
  auto& aspect = rt.Assets().Create<FloatVariable>("screenAspect", 0.5625f);
  engine::SceneObject& o = scene.CreateObject("camera");
  o.SetActive(false);
  auto& camera = o.AddComponent<engine::Camera>();
  auto& setter = o.AddComponent<CameraAspectSetter>();
  setter.aspect = &aspect;
  setter.camera = &camera;
  // The setter is wired while inactive and no frame is stepped in this test, so activation alone
  // must copy 0.5625 to the camera, and the later SetValue must reach it at once.
  o.SetActive(true);
  EXPECT_FLOAT_EQ(camera.aspect, 0.5625f);
  aspect.SetValue(16.0f / 9.0f);
  EXPECT_FLOAT_EQ(camera.aspect, 16.0f / 9.0f);
}

}  // namespace
