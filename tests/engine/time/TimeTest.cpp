/*
 * Checks how frames, fixed steps, timers and value watchers follow the engine clock. Each test
 * makes its own Runtime and advances it by hand, so time moves only through Step(), StepFrames()
 * and RunFor().
 */
#include "engine/reactive/FrameStreams.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Stepper : Component {
  int steps = 0;
  void OnFixedStep() override { ++steps; }
};

TEST(TimeTest, FixedStepsFollowScaledTimeAndStopAtScaleZero) {
  Runtime rt;
  auto& stepper = rt.Scenes().CreateScene("S").CreateObject("o").AddComponent<Stepper>();
  rt.RunFor(1.0);  // 60 frames of 1/60 s
  // A fixed step is 0.02 s, so one second holds 50 and the later half second adds 25, giving 75.
  EXPECT_EQ(stepper.steps, 50);
  Time::SetTimeScale(0);
  rt.RunFor(1.0);
  EXPECT_EQ(stepper.steps, 50);
  Time::SetTimeScale(1);
  rt.RunFor(0.5);
  EXPECT_EQ(stepper.steps, 75);
}

TEST(TimeTest, DeltaInsideAFixedStepIsTheStepTime) {
  Runtime rt;
  float seen = 0;
  streams::EveryFixedUpdate().Subscribe([&](const int64_t&) { seen = Time::DeltaTime(); });
  // Three frames make 0.05 s, enough for a 0.02 s step to run; a single frame of 1/60 s is shorter
  // than one step.
  rt.StepFrames(3);
  EXPECT_FLOAT_EQ(seen, 0.02f);
  EXPECT_NEAR(Time::DeltaTime(), 1.0f / 60.0f, 1e-6f);
}

TEST(TimeTest, TimerOfZeroFiresOnTheNextFrame) {
  Runtime rt;
  rt.Step();
  int64_t firedAt = -1;
  streams::Timer(0).Subscribe([&](const Unit&) { firedAt = Time::FrameCount(); });
  const int64_t startedAt = Time::FrameCount();
  rt.Step();
  EXPECT_EQ(firedAt, startedAt + 1);
}

TEST(TimeTest, TimerWaitsWhileTimeScaleIsZero) {
  Runtime rt;
  double firedAt = -1;
  streams::Timer(2.0).Subscribe([&](const Unit&) { firedAt = Time::UnscaledTime(); });
  rt.RunFor(1.0);
  Time::SetTimeScale(0);
  rt.RunFor(5.0);
  EXPECT_LT(firedAt, 0);
  Time::SetTimeScale(1);
  rt.RunFor(1.1);
  // One second before the pause, five paused and one after make 7 s of unscaled time, give or take
  // two frames.
  EXPECT_NEAR(firedAt, 7.0, 1.0 / 30.0);
}

TEST(TimeTest, DisposedTimerNeverFires) {
  Runtime rt;
  bool fired = false;
  // The other tests drop the returned subscription and still get their events, so only Dispose()
  // cancels it.
  auto sub = streams::Timer(0.1).Subscribe([&](const Unit&) { fired = true; });
  sub.Dispose();
  rt.RunFor(0.5);
  EXPECT_FALSE(fired);
}

TEST(TimeTest, ValueWatcherEmitsAtOnceThenOnChange) {
  Runtime rt;
  int value = 1;
  std::vector<int> seen;
  // The value is sampled once a frame, so the watcher compares samples and not assignments.
  streams::EveryValueChanged<int>([&] { return value; }).Subscribe([&](const int& v) { seen.push_back(v); });
  rt.StepFrames(3);
  value = 2;
  value = 3;  // a change and a further change within one frame: one sample
  rt.StepFrames(2);
  value = 1;
  value = 3;  // a change and its reversal within one frame are not seen
  rt.Step();
  EXPECT_EQ(seen, (std::vector<int>{1, 3}));
}

}  // namespace
