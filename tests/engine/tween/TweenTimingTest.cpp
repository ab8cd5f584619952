// Timing of tweens: when they start, loops, delay, speed, kills, pauses and
// the end of their target. Frames are 1/60 s; physics steps 0.02 s.
#include "engine/runtime/Runtime.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// X() reads the local x that most tests here tween; the object starts at 0 and has no parent.
class TweenTimingTest : public ::testing::Test {
 protected:
  Runtime rt;
  TweenSystem& system = rt.AddSubsystem<TweenSystem>();
  Scene& scene = rt.Scenes().CreateScene("Test");
  SceneObject& object = scene.CreateObject("moved");
  Transform& t = object.GetTransform();

  float X() const { return t.LocalPosition().x; }
};

TEST_F(TweenTimingTest, LinearTweenIsExactAtChosenTimesAndCompletesOnce) {
  int completions = 0;
  Tween tween = tweens::LocalMoveX(t, 10, 1).WithEase(Ease::Linear).OnComplete([&] { ++completions; });
  // Made between frames, the tween already moves in the very next one, by 1/60 of its length.
  rt.Step();
  EXPECT_NEAR(X(), 10.0f / 60.0f, 1e-5f);
  rt.StepFrames(14);
  EXPECT_NEAR(X(), 2.5f, 1e-5f);
  // 1 + 14 + 44 = 59 frames, one short of the end, so the tween must still be running.
  rt.StepFrames(44);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_EQ(completions, 0);
  rt.Step();  // frame 60: one second
  EXPECT_FLOAT_EQ(X(), 10.0f);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(completions, 1);
  // Further frames must not call the callback again.
  rt.StepFrames(10);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(system.ActiveCount(), 0u);
}

TEST_F(TweenTimingTest, WithoutAnEaseTheDefaultOutQuadApplies) {
  tweens::LocalMoveX(t, 10, 1);
  rt.StepFrames(15);
  // OutQuad at a quarter of the time: 1 - 0.75^2 = 0.4375.
  EXPECT_NEAR(X(), 10 * 0.4375f, 1e-4f);
}

// Starts one tween from inside a frame and notes the frame number. startedAt doubles as the guard:
// while it is -1 nothing has started, and without it each update would add another tween.
struct Starter : Component {
  Transform* moved = nullptr;
  int64_t startedAt = -1;
  void OnUpdate() override {
    if (startedAt >= 0) return;
    startedAt = Time::FrameCount();
    tweens::LocalMoveX(*moved, 60, 1).WithEase(Ease::Linear);
  }
};

TEST_F(TweenTimingTest, TweenMadeDuringAFrameFirstMovesOnTheNextFrame) {
  auto& starter = scene.CreateObject("starter").AddComponent<Starter>();
  starter.moved = &t;
  rt.Step();
  EXPECT_EQ(starter.startedAt, 1);
  EXPECT_FLOAT_EQ(X(), 0.0f);  // the tween pass of frame 1 ran after the component
  rt.Step();
  // 60 units in 60 frames is one unit a frame, so a value of 1 means exactly one step has been
  // taken.
  EXPECT_NEAR(X(), 1.0f, 1e-4f);
}

// A loop setting and the x expected after the given seconds; loops of -1 repeat without end.
struct LoopCase {
  LoopType type;
  int loops;
  double seconds;
  float expected;
};

TEST_F(TweenTimingTest, LoopTypesRepeatReverseOrAddUp) {
  // Each loop takes 1 s and covers 10 units. At 1.25 s Restart is at 2.5 again, Yoyo is on its way
  // back at 7.5 and Incremental has reached 10 + 2.5. An odd number of Yoyo loops ends at the far
  // side, an even number at the start.
  const LoopCase cases[] = {
      {LoopType::Restart, 2, 1.25, 2.5f},      {LoopType::Restart, 2, 2.0, 10.0f},
      {LoopType::Yoyo, 2, 1.25, 7.5f},         {LoopType::Yoyo, 2, 2.0, 0.0f},
      {LoopType::Yoyo, 3, 3.0, 10.0f},         {LoopType::Incremental, 2, 1.25, 12.5f},
      {LoopType::Incremental, 2, 2.0, 20.0f},  {LoopType::Incremental, -1, 3.25, 32.5f},
      {LoopType::Restart, -1, 5.5, 5.0f},      {LoopType::Yoyo, -1, 5.5, 5.0f},
  };
  for (const LoopCase& c : cases) {
    Runtime local;
    local.AddSubsystem<TweenSystem>();
    Transform& moved = local.Scenes().CreateScene("S").CreateObject("o").GetTransform();
    Tween tween = tweens::LocalMoveX(moved, 10, 1).WithEase(Ease::Linear).WithLoops(c.loops, c.type);
    local.RunFor(c.seconds);
    EXPECT_NEAR(moved.LocalPosition().x, c.expected, 1e-3f)
        << "type " << static_cast<int>(c.type) << ", loops " << c.loops << ", at " << c.seconds << " s";
    // True once a limited tween has played all its one-second loops; the exact end counts as
    // finished, and -1 never gets there.
    const bool finite = c.loops > 0 && c.seconds >= c.loops;
    EXPECT_EQ(tween.IsActive(), !finite) << "type " << static_cast<int>(c.type) << " at " << c.seconds;
  }
}

TEST_F(TweenTimingTest, YoyoPlaysItsEaseBackwardsOnTheWayBack) {
  tweens::LocalMoveX(t, 10, 1).WithEase(Ease::OutQuad).WithLoops(2, LoopType::Yoyo);
  rt.RunFor(1.25);  // a quarter of the way back: the value of 0.75 s
  // 1 - 0.25^2 = 0.9375. Easing the way back afresh from 10 would give 10 - 4.375 = 5.625 instead.
  EXPECT_NEAR(X(), 10 * 0.9375f, 1e-3f);
}

TEST_F(TweenTimingTest, RelativeTweenAddsItsEndValueToTheStart) {
  t.SetLocalPosition({3, 0, 0});
  tweens::LocalMoveX(t, 2, 1).AsRelative().WithEase(Ease::Linear);
  rt.RunFor(0.5);
  // The end is 3 + 2 = 5, not 2, and half way there is 4.
  EXPECT_NEAR(X(), 4.0f, 1e-4f);
  rt.RunFor(0.5);
  EXPECT_FLOAT_EQ(X(), 5.0f);
}

TEST_F(TweenTimingTest, DelayedTweenReadsItsStartWhenTheDelayEnds) {
  bool started = false;
  tweens::LocalMoveX(t, 10, 1).WithEase(Ease::Linear).WithDelay(0.5f).OnStart([&] { started = true; });
  rt.RunFor(0.25);
  EXPECT_FALSE(started);
  t.SetLocalPosition({4, 0, 0});  // moved while the tween waits
  rt.RunFor(0.25);
  // The tween starts in the frame in which the delay runs out but has not moved yet. From here it
  // goes from 4 to 10, so half a second later it is at 7; a start read at creation would give 5.
  EXPECT_FLOAT_EQ(X(), 4.0f);
  EXPECT_TRUE(started);
  rt.RunFor(0.5);
  EXPECT_NEAR(X(), 7.0f, 1e-4f);
  rt.RunFor(0.5);
  EXPECT_FLOAT_EQ(X(), 10.0f);
}

TEST_F(TweenTimingTest, SpeedBasedTweenTakesItsDurationFromTheDistance) {
  // 10 is units per second here: 50 units take 5 s. The duration is checked after the run has
  // begun, since it depends on the start position.
  Tween tween = tweens::MoveY(t, 50, 10).AsSpeedBased().WithEase(Ease::Linear);
  rt.RunFor(2.5);
  EXPECT_FLOAT_EQ(tween.Duration(), 5.0f);
  EXPECT_NEAR(t.Position().y, 25.0f, 1e-3f);
  rt.RunFor(2.5);
  EXPECT_FLOAT_EQ(t.Position().y, 50.0f);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTimingTest, PhysicsStepTweenAdvancesByTheFixedStep) {
  int updates = 0;
  tweens::MoveY(t, 50, 10)
      .AsSpeedBased()
      .WithEase(Ease::Linear)
      .WithUpdate(TweenUpdate::PhysicsStep)
      .OnUpdate([&] { ++updates; });
  // The callback follows the physics steps and not the frames. At 10 units per second the second
  // ends at y 10.
  rt.RunFor(1.0);  // 60 frames, 50 physics steps
  EXPECT_EQ(updates, 50);
  EXPECT_NEAR(t.Position().y, 10.0f, 1e-4f);
}

TEST_F(TweenTimingTest, KillStopsWhereItIsAndCompletingJumpsToTheEnd) {
  int completions = 0;
  Tween stopped = tweens::LocalMoveX(t, 10, 1).WithEase(Ease::Linear).OnComplete([&] { ++completions; });
  rt.RunFor(0.5);
  stopped.Kill();
  rt.RunFor(1.0);
  // A plain Kill leaves the value at the half-way point and calls no completion.
  EXPECT_NEAR(X(), 5.0f, 1e-4f);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(stopped.IsActive());

  Tween completed = tweens::LocalMoveX(t, 20, 1).OnComplete([&] { ++completions; });
  rt.RunFor(0.5);
  // The jump to 20 and the completion callback happen inside this call; no frame runs before the
  // checks.
  completed.Kill(true);
  EXPECT_FLOAT_EQ(X(), 20.0f);
  EXPECT_EQ(completions, 1);

  // Killing again, completing a killed tween or killing no tween at all changes nothing.
  completed.Kill(true);
  stopped.Kill(true);
  Tween().Kill(true);
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(X(), 20.0f);
}

TEST_F(TweenTimingTest, CompletingATweenStillInItsDelayStartsItFirst) {
  t.SetLocalPosition({1, 0, 0});
  // The relative end needs a start, which is normally read when the delay ends. Completing reads
  // it on the spot: 1 + 2 = 3.
  tweens::LocalMoveX(t, 2, 1).AsRelative().WithDelay(5).Kill(true);
  EXPECT_FLOAT_EQ(X(), 3.0f);
}

TEST_F(TweenTimingTest, CompletingAnEndlessTweenEndsItsCurrentLoop) {
  Tween tween = tweens::LocalMoveX(t, 10, 1).WithEase(Ease::Linear).WithLoops(-1, LoopType::Incremental);
  rt.RunFor(2.5);
  // There is no last loop to jump to. At 2.5 s the third loop is playing, and its end is 3 * 10.
  tween.Kill(true);
  EXPECT_FLOAT_EQ(X(), 30.0f);
}

TEST_F(TweenTimingTest, TweensStandStillWhileTheTimeScaleIsZeroButUnscaledOnesPlayOn) {
  tweens::LocalMoveX(t, 10, 1).WithEase(Ease::Linear);
  Tween physics = tweens::LocalMoveY(t, 10, 1).WithEase(Ease::Linear).WithUpdate(TweenUpdate::PhysicsStep);
  Tween delayed = tweens::LocalMoveZ(t, 10, 1).WithEase(Ease::Linear).WithDelay(0.75f);
  rt.RunFor(0.5);
  // At this point x and y are half way at 5, and z still has 0.25 s of its delay to wait. These
  // must hold through the 3 s that follow.
  Time::SetTimeScale(0);
  // A screen opened over the paused run still animates, on real time and with its delay.
  Tween screen = tweens::Scale(t, 2, 1).WithEase(Ease::Linear).WithDelay(0.5f).WithUpdate(TweenUpdate::Unscaled);
  rt.RunFor(1.0);
  // Half a second of delay and half of the tween bring the scale from 1 to 1.5. The tolerance is
  // worth three frames.
  EXPECT_NEAR(t.LocalScale().x, 1.5f, 0.05f);
  rt.RunFor(2.0);
  EXPECT_FALSE(screen.IsActive());
  EXPECT_FLOAT_EQ(t.LocalScale().x, 2.0f);
  EXPECT_NEAR(t.LocalPosition().x, 5.0f, 1e-4f);
  EXPECT_NEAR(t.LocalPosition().y, 5.0f, 1e-4f);
  EXPECT_FALSE(delayed.IsStarted());
  Time::SetTimeScale(1);
  // x and y play their second half. z first waits out the remaining 0.25 s and then moves for 0.25
  // s, reaching 2.5.
  rt.RunFor(0.5);
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 10.0f);
  EXPECT_FLOAT_EQ(t.LocalPosition().y, 10.0f);
  EXPECT_NEAR(t.LocalPosition().z, 2.5f, 1e-4f);
}

TEST_F(TweenTimingTest, TweenStopsByItselfWhenItsTargetIsDestroyed) {
  bool completed = false;
  int updates = 0;
  Tween tween = tweens::LocalMoveX(t, 10, 1).OnUpdate([&] { ++updates; }).OnComplete([&] { completed = true; });
  rt.RunFor(0.25);
  object.Destroy();
  rt.Step();  // freed at the end of this frame
  // The tween may still update during the frame that frees its target, so the count is taken after
  // that step.
  const int seen = updates;
  rt.RunFor(1.0);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(completed);
  EXPECT_EQ(updates, seen);
  tween.Kill(true);  // harmless on a tween whose target is gone
  EXPECT_FALSE(completed);
}

// Records what a tween reports, inside a component that can be destroyed with its object.
struct Sink : Component {
  std::vector<float> values;
};

TEST_F(TweenTimingTest, BoundValueTweenStopsWithItsOwner) {
  auto& sink = scene.CreateObject("sink").AddComponent<Sink>();
  // A value tween moves no object, so nothing ties it to one by itself. The lambda holds a
  // reference to the sink, and BoundTo ends the tween with that component.
  Tween tween = tweens::Float(1, 0, 1, [&sink](float v) { sink.values.push_back(v); }).BoundTo(sink);
  rt.RunFor(0.25);
  EXPECT_EQ(sink.values.size(), 15u);
  sink.Owner().Destroy();
  rt.RunFor(1.0);  // would write into the freed component if it went on
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTimingTest, CallbacksMayChainKillAndStartTweens) {
  // A rise followed by a shrink, as a floating label does.
  Tween shrink;
  // The completion callback starts a new tween while the system is still going through its tweens.
  // The handle is declared outside, so the test can look at it after the callback has returned.
  tweens::LocalMoveY(t, 3, 0.5f).AsRelative().WithEase(Ease::Linear).OnComplete([&] {
    shrink = tweens::Scale(t, 0, 0.5f).WithEase(Ease::Linear);
  });
  rt.RunFor(0.5);
  EXPECT_FLOAT_EQ(t.LocalPosition().y, 3.0f);
  EXPECT_TRUE(shrink.IsActive());
  EXPECT_FLOAT_EQ(t.LocalScale().x, 1.0f);  // made this frame: starts next frame
  rt.RunFor(0.25);
  EXPECT_NEAR(t.LocalScale().x, 0.5f, 1e-4f);

  // A tween that kills itself from its update stops there.
  Tween self;
  int updates = 0;
  // The callback captures the handle by reference and first runs in a later frame, when the
  // assignment is done. Captured by value it would hold an empty handle and kill nothing.
  self = tweens::LocalMoveX(t, 10, 1).OnUpdate([&] {
    if (++updates == 3) self.Kill();
  });
  rt.RunFor(1.0);
  // The second had 60 frames, but no update follows the third.
  EXPECT_EQ(updates, 3);
}

TEST_F(TweenTimingTest, ZeroDurationTweenJumpsToItsEndOnTheNextPass) {
  bool completed = false;
  // With no duration, endless loops would never use up any time, so the tween goes straight to its
  // end and completes despite the -1.
  tweens::LocalMoveX(t, 7, 0).WithLoops(-1).OnComplete([&] { completed = true; });
  rt.Step();
  EXPECT_FLOAT_EQ(X(), 7.0f);
  EXPECT_TRUE(completed);
}

}  // namespace
