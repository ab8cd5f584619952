/*
 * Runs coroutines on a live runtime and checks in which frame and phase their steps happen and
 * when their frames are freed. Lights notes the frame of each step and counts freed coroutines
 * through Sentinel; Ordered writes its late updates and its routines' steps into one log, so their
 * order can be compared. A test starts a routine, advances the runtime by steps or seconds, then
 * reads those records. The RoutineSystem has to be added before the first routine starts, which
 * the fixture does.
 */
#include "engine/routine/RoutineSystem.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Counts how often it is destroyed: shows that a stopped routine's frame is freed.
struct Sentinel {
  int* destroyed;
  ~Sentinel() { ++*destroyed; }
};

class Lights : public Component {
 public:
  std::vector<int64_t> litAt;  // frame of each image
  int freed = 0;
  // Points at the component's own counter by default. A test that destroys the component must aim
  // it at a variable that outlives it, or the count could not be read afterwards.
  int* freedCounter = &freed;

  Routine LightImages(int count) {
    // Lives in the coroutine's frame, so it is destroyed both when the loop ends and when the
    // routine is stopped at a wait.
    Sentinel s{freedCounter};
    for (int i = 0; i < count; ++i) {
      litAt.push_back(Time::FrameCount());
      // The wait also follows the last image, so the routine runs 0.1 s longer than its last entry
      // suggests.
      co_await WaitSeconds(0.1);
    }
  }
};

class Ordered : public Component {
 public:
  std::vector<std::string> log;
  void OnLateUpdate() override { log.push_back("late " + std::to_string(Time::FrameCount())); }

  Routine EveryFrameEnd(int frames) {
    for (int i = 0; i < frames; ++i) {
      co_await WaitEndOfFrame();
      log.push_back("end " + std::to_string(Time::FrameCount()));
    }
  }
  Routine NextFrames() {
    co_await WaitNextFrame();
    log.push_back("next " + std::to_string(Time::FrameCount()));
    co_await WaitNextFrame();
    log.push_back("next " + std::to_string(Time::FrameCount()));
  }
  // The coroutine keeps the reference to spun across its waits, so the caller's variable must
  // outlive the routine.
  Routine Spin(float& spun, double seconds) {
    double elapsed = 0;
    while (elapsed < seconds) {
      co_await WaitEndOfFrame();
      elapsed += Time::DeltaTime();
      spun = static_cast<float>(elapsed);
    }
  }
  Routine Fail() {
    // Waiting first makes the throw happen when the system resumes the routine, not inside
    // StartRoutine.
    co_await WaitNextFrame();
    throw std::runtime_error("socket missing");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  // Must be declared first, since the members below are initialized from it.
  Runtime rt;
  RoutineSystem& system = rt.AddSubsystem<RoutineSystem>();
  Scene& scene = rt.Scenes().CreateScene("Test");
  Lights& lights = scene.CreateObject("lights").AddComponent<Lights>();
  Ordered& ordered = scene.CreateObject("ordered").AddComponent<Ordered>();
};

TEST_F(RoutineTest, WaitSecondsSpacesTheStepsInScaledTime) {
  rt.Step();
  StartRoutine(lights, lights.LightImages(4));
  EXPECT_EQ(lights.litAt, (std::vector<int64_t>{1}));  // the first image lights at once
  rt.RunFor(0.3);
  EXPECT_EQ(lights.litAt, (std::vector<int64_t>{1, 7, 13, 19}));  // 0.1 s = 6 frames apart
  // The fourth image came at frame 19 and its wait ends at frame 25, six frames on; only then is
  // the coroutine finished and freed.
  rt.RunFor(0.1);
  EXPECT_EQ(lights.freed, 1);
  EXPECT_EQ(system.RunningCount(), 0u);
}

TEST_F(RoutineTest, WaitSecondsStandsStillWhileTheTimeScaleIsZero) {
  StartRoutine(lights, lights.LightImages(2));
  // Half of the 0.1 s wait passes before the freeze and half after it, so the second image shows
  // that the frozen second added nothing.
  rt.RunFor(0.05);
  Time::SetTimeScale(0);
  rt.RunFor(1.0);
  EXPECT_EQ(lights.litAt.size(), 1u);
  Time::SetTimeScale(1);
  rt.RunFor(0.05);
  EXPECT_EQ(lights.litAt.size(), 2u);
}

TEST_F(RoutineTest, EndOfFrameComesAfterLateUpdateOncePerFrame) {
  rt.Step();
  // Drops the "late 1" entry of the step above; the routine starts after frame 1, so its first
  // frame end is that of frame 2.
  ordered.log.clear();
  StartRoutine(ordered, ordered.EveryFrameEnd(3));
  rt.StepFrames(3);
  EXPECT_EQ(ordered.log, (std::vector<std::string>{"late 2", "end 2", "late 3", "end 3", "late 4", "end 4"}));
}

TEST_F(RoutineTest, NextFrameResumesInTheFollowingFramesUpdate) {
  rt.Step();
  StartRoutine(ordered, ordered.NextFrames());
  rt.StepFrames(3);
  std::erase_if(ordered.log, [](const std::string& s) { return s.rfind("late", 0) == 0; });
  EXPECT_EQ(ordered.log, (std::vector<std::string>{"next 2", "next 3"}));
}

TEST_F(RoutineTest, FrameEndLoopAddsUpScaledFrameTime) {
  float spun = 0;
  StartRoutine(ordered, ordered.Spin(spun, 1.0));
  rt.RunFor(0.5);
  EXPECT_NEAR(spun, 0.5f, 1e-4f);
  Time::SetTimeScale(0);
  rt.RunFor(0.5);
  EXPECT_NEAR(spun, 0.5f, 1e-4f);
  Time::SetTimeScale(1);
  // Only 0.5 s is still to go, so the routine ends on the way and spun stays at 1.0 instead of
  // reaching 1.5.
  rt.RunFor(1.0);
  EXPECT_NEAR(spun, 1.0f, 1e-4f);
  EXPECT_EQ(system.RunningCount(), 0u);
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsAndFreesTheRoutine) {
  int freed = 0;
  lights.freedCounter = &freed;
  StartRoutine(lights, lights.LightImages(10));
  rt.RunFor(0.15);
  EXPECT_EQ(lights.litAt.size(), 2u);
  lights.Owner().Destroy();
  rt.Step();  // the component is freed at the end of this frame
  EXPECT_EQ(freed, 1);
  EXPECT_EQ(system.RunningCount(), 0u);
  rt.RunFor(1.0);  // nothing may touch the freed component
}

TEST_F(RoutineTest, DeactivationStopsOnlyRoutinesThatAskedForIt) {
  StartRoutine(lights, lights.LightImages(10));
  Lights& other = scene.CreateObject("other").AddComponent<Lights>();
  RoutineHandle untilOff = StartRoutine(other, other.LightImages(10), RoutineLifetime::UntilDeactivated);
  rt.RunFor(0.15);
  lights.Owner().SetActive(false);
  other.Owner().SetActive(false);
  // Checked without a step in between: deactivation stops the routine and frees its frame at once.
  EXPECT_FALSE(untilOff.IsRunning());
  EXPECT_EQ(other.freed, 1);
  rt.RunFor(0.3);
  EXPECT_EQ(other.litAt.size(), 2u);
  // 0.15 + 0.3 = 0.45 s in all, with images at 0, 0.1, 0.2, 0.3 and 0.4 s.
  EXPECT_EQ(lights.litAt.size(), 5u);  // went on while inactive

  // An inactive owner cannot start a routine that ends with its active period.
  EXPECT_FALSE(StartRoutine(other, other.LightImages(1), RoutineLifetime::UntilDeactivated).IsRunning());
  // Still two: the refused routine did not even run up to its first wait.
  EXPECT_EQ(other.litAt.size(), 2u);
}

TEST_F(RoutineTest, HandleStopsTheRoutineAndIgnoresLaterStops) {
  RoutineHandle h = StartRoutine(lights, lights.LightImages(10));
  rt.RunFor(0.15);
  EXPECT_TRUE(h.IsRunning());
  h.Stop();
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(lights.freed, 1);
  rt.RunFor(0.5);
  EXPECT_EQ(lights.litAt.size(), 2u);
  // Stopping a stopped routine, or a handle that never had one, does nothing.
  h.Stop();
  RoutineHandle().Stop();
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndStoppedWhileOthersGoOn) {
  std::vector<std::string> errors;
  auto previous = Log::SetSink([&](LogLevel level, const std::string& m, const SceneObject*) {
    if (level == LogLevel::Error) errors.push_back(m);
  });
  StartRoutine(ordered, ordered.Fail());
  StartRoutine(lights, lights.LightImages(3));
  rt.RunFor(0.5);
  // Restored before the ASSERT, which can leave the test early: the sink refers to the local
  // errors list.
  Log::SetSink(previous);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("socket missing"), std::string::npos);
  EXPECT_EQ(lights.litAt.size(), 3u);
  EXPECT_EQ(system.RunningCount(), 0u);
}

}  // namespace
