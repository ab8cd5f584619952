/*
 * Pushes values into Subjects by hand and checks what the subscribers recorded, straight after
 * each OnNext because delivery is synchronous. The cases cover changes to the subscriber list
 * during an emission, operator chains, and subscriptions bound to a component's life.
 */
#include "engine/reactive/Observable.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(ObservableTest, SubjectCallsInOrderAndSkipsDisposedDuringEmission) {
  Subject<int> s;
  std::vector<std::string> log;
  Subscription second;
  s.Subscribe([&](const int& v) {
    log.push_back("a" + std::to_string(v));
    second.Dispose();
  });
  second = s.Subscribe([&](const int& v) { log.push_back("b" + std::to_string(v)); });
  s.Subscribe([&](const int& v) {
    log.push_back("c" + std::to_string(v));
    // Subscribed during the emission, this one must not receive the value being sent, so no
    // "late1" appears.
    s.Subscribe([&](const int& w) { log.push_back("late" + std::to_string(w)); });
  });
  s.OnNext(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "c1"}));
}

TEST(ObservableTest, OperatorsComposeAndTakeUntilCompletes) {
  Subject<int> values;
  Subject<Unit> start, stop;
  std::vector<int> got;
  bool completed = false;
  values.AsObservable()
      .SkipUntil(start.AsObservable())
      .TakeUntil(stop.AsObservable())
      .Where([](const int& v) { return v % 2 == 0; })
      .Select([](const int& v) { return v * 10; })
      .Subscribe(Observer<int>{[&](const int& v) { got.push_back(v); }, {}, [&] { completed = true; }});
  values.OnNext(2);
  start.OnNext({});
  values.OnNext(3);
  values.OnNext(4);
  stop.OnNext({});
  values.OnNext(6);
  // The 2 comes before start, the 3 is odd and the 6 comes after stop, which leaves 4 times 10.
  EXPECT_EQ(got, (std::vector<int>{40}));
  EXPECT_TRUE(completed);
  // Completion must also let go of the source.
  EXPECT_EQ(values.ObserverCount(), 0u);
}

TEST(ObservableTest, MergeAndFirst) {
  Subject<int> a, b;
  std::vector<int> got;
  Merge(a.AsObservable(), b.AsObservable()).First().Subscribe([&](const int& v) { got.push_back(v); });
  b.OnNext(5);
  a.OnNext(6);
  EXPECT_EQ(got, (std::vector<int>{5}));
}

struct Holder : Component {};

TEST(ObservableTest, BindingToLifetimeAndActivePeriod) {
  Runtime rt;
  SceneObject& o = rt.Scenes().CreateScene("S").CreateObject("o");
  auto& h = o.AddComponent<Holder>();
  Subject<int> s;
  int life = 0, active = 0;
  s.Subscribe([&](const int&) { ++life; }).AddTo(h);
  s.Subscribe([&](const int&) { ++active; }).AddToActivePeriod(h);
  s.OnNext(1);
  o.SetActive(false);
  s.OnNext(2);
  o.Destroy();
  rt.Step();
  s.OnNext(3);
  // Deactivating the object stops only the active-period subscription; the other still gets the 2
  // and ends with the object.
  EXPECT_EQ(life, 2);
  EXPECT_EQ(active, 1);
}

}  // namespace
