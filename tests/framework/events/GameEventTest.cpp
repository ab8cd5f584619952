/*
 * Checks the order in which a channel notifies its receivers and how registrations change,
 * including during a raise. Receivers are listener objects, callables or stream subscribers, and a
 * typed channel adds variants that take a value. Each receiver appends to a trace or bumps a
 * counter, so comparing the trace after a raise proves both who was reached and in what order.
 * Raises run synchronously, so no runtime or clock is needed. Listeners are registered by address,
 * so the tests keep them alive as locals while the channel is raised.
 */
#include "framework/events/GameEvent.h"
#include "framework/events/TypedGameEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace EventArchitecture;

namespace {

using Trace = std::vector<std::string>;

// Holds the trace by reference, so several recorders write into one list and their relative order
// can be seen.
struct Recorder : IGameEventListener {
  Recorder(Trace& t, std::string n) : trace(t), name(std::move(n)) {}
  void OnEventRaised() override { trace.push_back(name); }
  Trace& trace;
  std::string name;
};

// Records the value with the name, as in "typed1=7", so a trace also shows that the payload
// arrived.
struct IntRecorder : ITypedGameEventListener<int32_t> {
  IntRecorder(Trace& t, std::string n) : trace(t), name(std::move(n)) {}
  void OnEventRaised(const int32_t& v) override { trace.push_back(name + "=" + std::to_string(v)); }
  Trace& trace;
  std::string name;
};

// Target for bound callables.
struct Counter {
  int hits = 0;
  int others = 0;
  void Hit() { ++hits; }
  void Other() { ++others; }
};

// Registration is interleaved on purpose, with the stream first: the order comes from the kind of
// receiver, and registration order counts only within a kind, where it is reversed.
TEST(GameEventTest, RaiseReachesListenersThenCallablesNewestFirstThenTheStream) {
  GameEvent channel("ch");
  Trace trace;
  Recorder l1(trace, "listener1"), l2(trace, "listener2");
  channel.Subscribe([&] { trace.push_back("stream"); });
  channel.AddListener(Action<>([&] { trace.push_back("action1"); }));
  channel.AddListener(&l1);
  channel.AddListener(Action<>([&] { trace.push_back("action2"); }));
  channel.AddListener(&l2);

  channel.Raise();
  EXPECT_EQ(trace, (Trace{"listener2", "listener1", "action2", "action1", "stream"}));
}

// The steps are typed listeners, plain listeners, typed callables, plain callables, then the typed
// stream. With two typed listeners, the trace also shows newest first within a step.
TEST(GameEventTest, TypedRaiseRunsItsFiveStepsAndNeverFeedsTheUnitStream) {
  IntGameEvent channel("coins");
  Trace trace;
  IntRecorder t1(trace, "typed1"), t2(trace, "typed2");
  Recorder plain(trace, "plain");
  channel.AddListener(&t1);
  channel.AddListener(&plain);
  channel.AddListener(&t2);
  channel.AddListener(
      IntGameEvent::TypedCallable([&](int32_t v) { trace.push_back("typedAction=" + std::to_string(v)); }));
  channel.AddListener(Action<>([&] { trace.push_back("action"); }));
  channel.Subscribe([&](const int32_t& v) { trace.push_back("stream=" + std::to_string(v)); });
  int unitHits = 0;
  // The cast selects the base's payloadless stream, as opposed to the typed Subscribe used above;
  // its count must stay 0.
  static_cast<GameEventBase&>(channel).Subscribe([&] { ++unitHits; });

  channel.Raise(7);
  EXPECT_EQ(trace, (Trace{"typed2=7", "typed1=7", "plain", "typedAction=7", "action", "stream=7"}));
  EXPECT_EQ(unitHits, 0);
  EXPECT_EQ(channel.ToString(), "GameEventBase<Int>");
}

// A callable bound to a method is identified by its target and method together, while a lambda is
// matched through copies of the same Action.
TEST(GameEventTest, RepeatedRegistrationIsIgnoredAndRemovalFindsTheSameCallable) {
  GameEvent channel("ch");
  Trace trace;
  Recorder listener(trace, "listener");
  Counter a, b;
  int lambdaHits = 0;
  // Kept in a variable so that both registrations below pass the same callable.
  const Action<> lambda([&] { ++lambdaHits; });

  channel.AddListener(&listener);
  channel.AddListener(&listener);
  channel.AddListener(&a, &Counter::Hit);
  channel.AddListener(Action<>(&a, &Counter::Hit));  // built again: still the same callable
  channel.AddListener(&a, &Counter::Other);          // same target, other method: distinct
  channel.AddListener(&b, &Counter::Hit);            // other target: distinct
  channel.AddListener(lambda);
  channel.AddListener(lambda);
  channel.Raise();
  EXPECT_EQ(trace.size(), 1u);
  EXPECT_EQ(a.hits, 1);
  EXPECT_EQ(a.others, 1);
  EXPECT_EQ(b.hits, 1);
  EXPECT_EQ(lambdaHits, 1);

  // A second lambda with the same body is its own callable, so it does not remove the first.
  channel.RemoveListener(Action<>([&] { ++lambdaHits; }));
  channel.RemoveListener(&a, &Counter::Hit);
  channel.RemoveListener(&listener);
  channel.RemoveListener(&listener);  // not registered any more: ignored
  // Only the removed receivers stand still: the trace and a.hits stay at 1, while a.others, b.hits
  // and lambdaHits go from 1 to 2.
  channel.Raise();
  EXPECT_EQ(trace.size(), 1u);
  EXPECT_EQ(a.hits, 1);
  EXPECT_EQ(a.others, 2);
  EXPECT_EQ(b.hits, 2);
  EXPECT_EQ(lambdaHits, 2);
}

TEST(GameEventTest, ReceiverRemovingItselfDuringARaiseDoesNotDisturbTheOthers) {
  GameEvent channel("ch");
  Trace trace;
  Action<> self;
  channel.AddListener(Action<>([&] { trace.push_back("first"); }));
  // The lambda captures `self` by reference, because the variable receives its value only here; by
  // the time of the raise it holds the registered callable, which is what removal must match.
  self = Action<>([&] {
    trace.push_back("self");
    channel.RemoveListener(self);
  });
  channel.AddListener(self);
  channel.AddListener(Action<>([&] { trace.push_back("last"); }));

  // Covers the same case for listener objects, which are kept apart from callables. The leaver is
  // registered last and so runs first, with the stayer still to be notified after it has removed
  // itself.
  struct Leaver : IGameEventListener {
    GameEvent* channel;
    Trace* trace;
    void OnEventRaised() override {
      trace->push_back("leaver");
      channel->RemoveListener(this);
    }
  } leaver;
  leaver.channel = &channel;
  leaver.trace = &trace;
  Recorder stayer(trace, "stayer");
  channel.AddListener(&stayer);
  channel.AddListener(&leaver);

  channel.Raise();
  // Both receivers that leave still appear once in this raise, and neither neighbour is skipped or
  // repeated.
  EXPECT_EQ(trace, (Trace{"leaver", "stayer", "last", "self", "first"}));
  trace.clear();
  channel.Raise();
  EXPECT_EQ(trace, (Trace{"stayer", "last", "first"}));
}

// Covers a plain listener and a typed callable. In the second raise the late listener comes first
// because listeners precede callables, and the late action precedes the adder because it is newer.
TEST(GameEventTest, ReceiverAddedDuringARaiseIsFirstNotifiedByTheNextOne) {
  IntGameEvent channel("ch");
  Trace trace;
  Recorder late(trace, "lateListener");
  const IntGameEvent::TypedCallable lateAction([&](int32_t) { trace.push_back("lateAction"); });
  channel.AddListener(IntGameEvent::TypedCallable([&](int32_t v) {
    trace.push_back("adder");
    // Only the raise with 1 adds receivers, so the second raise, with 2, tests delivery alone.
    if (v == 1) {
      channel.AddListener(&late);
      channel.AddListener(lateAction);
    }
  }));

  channel.Raise(1);
  EXPECT_EQ(trace, (Trace{"adder"}));
  trace.clear();
  channel.Raise(2);
  EXPECT_EQ(trace, (Trace{"lateListener", "lateAction", "adder"}));
}

// The plain listener and the plain action are dropped; the typed listener, the typed callable and
// the stream subscription survive. A caller that wants a typed channel empty must remove those
// separately.
TEST(GameEventTest, RemoveAllOnATypedChannelEmptiesOnlyThePayloadlessLists) {
  IntGameEvent channel("ch");
  Trace trace;
  IntRecorder typed(trace, "typed");
  Recorder plain(trace, "plain");
  channel.AddListener(&typed);
  channel.AddListener(&plain);
  channel.AddListener(IntGameEvent::TypedCallable([&](int32_t) { trace.push_back("typedAction"); }));
  channel.AddListener(Action<>([&] { trace.push_back("action"); }));
  channel.Subscribe([&](const int32_t&) { trace.push_back("stream"); });

  channel.RemoveAll();
  channel.Raise(3);
  EXPECT_EQ(trace, (Trace{"typed=3", "typedAction", "stream"}));
}

// The start channel is raised three times. The plain subscription is disposed after the first,
// giving 1; the other ends when stop is raised after the second, giving 2. The second
// subscription's return value is discarded, and it still keeps receiving until stop.
TEST(GameEventTest, StreamSubscriptionsEndWhenDisposedAndComposeWithOperators) {
  GameEvent start("start"), stop("stop");
  int plain = 0, untilStop = 0;
  engine::Subscription sub = start.Subscribe([&] { ++plain; });
  start.AsObservable().TakeUntil(stop.AsObservable()).Subscribe([&] { ++untilStop; });

  start.Raise();
  sub.Dispose();
  start.Raise();
  stop.Raise();
  start.Raise();
  EXPECT_EQ(plain, 1);
  EXPECT_EQ(untilStop, 2);
}

}  // namespace
