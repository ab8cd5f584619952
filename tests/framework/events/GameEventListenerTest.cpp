/*
 * Checks listeners that answer a channel's raise after a delay, timed on the runtime's clock. A
 * raise starts a pending answer, and stepping or running the runtime carries it to its due time,
 * when the response lists run. Activating and deactivating the listener's object controls which
 * later raises it hears, while an answer already pending goes ahead regardless. The tests
 * therefore raise first, then advance time, and compare the recorded times or values.
 */
#include "engine/runtime/Runtime.h"
#include "framework/events/GameEventListener.h"
#include "framework/events/TypedGameEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace EventArchitecture;

namespace {

class GameEventListenerTest : public ::testing::Test {
 protected:
  // Configured while its object is inactive, as a scene build would, then activated.
  template <class L, class E>
  L& Configure(E* event, float delay) {
    // The object has to be inactive before the component is added: activation registers the
    // listener, and by then its channel and delay must be set.
    engine::SceneObject& o = scene.CreateObject("listener");
    o.SetActive(false);
    L& listener = o.AddComponent<L>();
    listener.event = event;
    listener.startDuration = delay;
    o.SetActive(true);
    return listener;
  }
  // Answers into `times`.
  GameEventListener& MakeListener(GameEvent* event, float delay) {
    auto& listener = Configure<GameEventListener>(event, delay);
    listener.Response().Add([this] { times.push_back(rt.GetClock().Time()); });
    return listener;
  }

  // Declared before the members below because the initialisers of `scene` and `channel` call into
  // it.
  engine::Runtime rt;
  engine::Scene& scene = rt.Scenes().CreateScene("Test");
  GameEvent& channel = rt.Assets().Create<GameEvent>("onSomething");
  std::vector<double> times;
};

// Even a delay of 0 goes through the runtime: the answer is stamped one 1/60 s frame after the
// raise.
TEST_F(GameEventListenerTest, ZeroDelayAnswersOnTheNextFrameNeverInsideTheRaise) {
  MakeListener(&channel, 0);
  rt.Step();
  channel.Raise();
  EXPECT_TRUE(times.empty());
  const double raisedAt = rt.GetClock().Time();
  rt.Step();
  ASSERT_EQ(times.size(), 1u);
  EXPECT_NEAR(times[0], raisedAt + 1.0 / 60.0, 1e-9);
}

// The second raise comes 1 s in and would be answered at 3 s. The run lasts until 4 s, so a single
// recorded time shows that it went unheard, not that it was still waiting.
TEST_F(GameEventListenerTest, DelayedAnswerStillComesAfterDeactivationButLaterRaisesAreNotHeard) {
  GameEventListener& listener = MakeListener(&channel, 2);
  rt.Step();
  const double raisedAt = rt.GetClock().Time();
  channel.Raise();
  rt.RunFor(1.0);
  listener.Owner().SetActive(false);
  channel.Raise();  // no longer registered
  rt.RunFor(3.0);
  ASSERT_EQ(times.size(), 1u);
  EXPECT_NEAR(times[0], raisedAt + 2.0, 1e-6);
}

// Scaled time adds up to 1.0 + 0 + 0.9 = 1.9 s at the second empty check, and the last 0.2 s takes
// it past the delay of 2 s. The 5 s run at scale 0 adds nothing.
TEST_F(GameEventListenerTest, PendingAnswerWaitsWhileTimeScaleIsZero) {
  MakeListener(&channel, 2);
  rt.Step();
  channel.Raise();
  const double raisedAt = rt.GetClock().Time();
  rt.RunFor(1.0);
  engine::Time::SetTimeScale(0);
  rt.RunFor(5.0);
  EXPECT_TRUE(times.empty());
  engine::Time::SetTimeScale(1);
  rt.RunFor(0.9);
  EXPECT_TRUE(times.empty());
  rt.RunFor(0.2);
  ASSERT_EQ(times.size(), 1u);
  EXPECT_NEAR(times[0], raisedAt + 2.0, 1e-6);  // two seconds of scaled time
}

// The raises are one frame apart, well within the 0.5 s delay, so both answers are pending
// together. Each keeps its own value, and the base response list runs before the typed one.
TEST_F(GameEventListenerTest, EachRaiseGetsItsOwnAnswerInRaiseOrder) {
  IntGameEvent& coins = rt.Assets().Create<IntGameEvent>("coins");
  auto& listener = Configure<IntGameEventListener>(&coins, 0.5f);
  std::vector<std::string> trace;
  listener.Response().Add([&](int32_t v) { trace.push_back("base=" + std::to_string(v)); });
  listener.TypedResponse().Add([&](int32_t v) { trace.push_back("own=" + std::to_string(v)); });

  coins.Raise(1);
  rt.Step();
  coins.Raise(2);
  EXPECT_TRUE(trace.empty());
  rt.RunFor(1.0);
  EXPECT_EQ(trace, (std::vector<std::string>{"base=1", "own=1", "base=2", "own=2"}));
}

// The answer outlives the listener; under the sanitizer build this also
// shows the pending timer touches nothing that was freed.
TEST_F(GameEventListenerTest, AnswerDueAfterTheListenerIsDestroyedStillRunsItsLists) {
  MakeListener(&channel, 1);
  IntGameEvent& coins = rt.Assets().Create<IntGameEvent>("coins");
  auto& typed = Configure<IntGameEventListener>(&coins, 1);
  std::vector<int32_t> seen;
  typed.Response().Add([&](int32_t v) { seen.push_back(v); });
  typed.TypedResponse().Add([&](int32_t v) { seen.push_back(-v); });

  channel.Raise();
  coins.Raise(5);
  // Both answers are still pending here; the step that follows completes the destruction, as the
  // object count of 0 confirms.
  for (engine::SceneObject* o : scene.RootObjects()) o->Destroy();
  rt.Step();
  EXPECT_EQ(scene.ObjectCount(), 0u);
  // 1.5 s is longer than both 1 s delays, so the lists have run by the time they are checked.
  rt.RunFor(1.5);
  EXPECT_EQ(times.size(), 1u);
  EXPECT_EQ(seen, (std::vector<int32_t>{5, -5}));
}

// With a null channel, toggling the object leaves the registration made by hand in place, so the
// raise is still answered once.
TEST_F(GameEventListenerTest, ListenerWithoutAChannelNeitherRegistersNorUnregisters) {
  GameEventListener& listener = MakeListener(nullptr, 0);
  channel.AddListener(&listener);  // registered by hand
  listener.Owner().SetActive(false);
  listener.Owner().SetActive(true);
  channel.Raise();
  rt.Step();
  EXPECT_EQ(times.size(), 1u);
  EXPECT_EQ(listener.GetGameEvent(), nullptr);
}

TEST_F(GameEventListenerTest, ReactivationMovesTheListenerToItsChangedChannel) {
  GameEvent& other = rt.Assets().Create<GameEvent>("onOther");
  GameEventListener& listener = MakeListener(&channel, 0);
  // Changed while active: deactivation leaves the new channel (where it is not),
  // so only the next registration takes it off the old one.
  listener.event = &other;
  listener.Owner().SetActive(false);
  listener.Owner().SetActive(true);

  // A listener still registered on the old channel would answer this raise on the next step.
  channel.Raise();
  rt.Step();
  EXPECT_TRUE(times.empty());
  other.Raise();
  rt.Step();
  EXPECT_EQ(times.size(), 1u);
}

}  // namespace
