/*
 * Feeds pointer events into the input subsystem and checks the finger list, the down and up
 * announcements and the movement per frame. Events take effect when a step reads them, whether
 * they come from Queue calls, a script or a replayed recording, so tests supply events first,
 * step, then look. Finger deltas cover one frame and are averaged over the fingers a filter lets
 * through. One scripted test runs the same gesture three ways and compares the traces.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/runtime/Runtime.h"

using namespace engine;

namespace {

PointerEvent Down(int64_t id, Vec2 p) { return {id, PointerPhase::Down, p}; }
PointerEvent Move(int64_t id, Vec2 p) { return {id, PointerPhase::Move, p}; }
PointerEvent Up(int64_t id, Vec2 p) { return {id, PointerPhase::Up, p}; }

class InputTest : public ::testing::Test {
 protected:
  Runtime rt;
  Input& input = rt.AddSubsystem<Input>();
  Scene& scene = rt.Scenes().CreateScene("Test");
};

TEST_F(InputTest, DownAndUpAreAnnouncedWithTheFingerInPlace) {
  std::vector<std::string> log;
  input.FingerDown().Subscribe([&](const Finger& f) {
    log.push_back("down " + std::to_string(f.id) + " listed " + std::to_string(input.Fingers().size()));
  });
  input.FingerUp().Subscribe([&](const Finger& f) {
    log.push_back("up " + std::to_string(f.id) + " at " + std::to_string(static_cast<int>(f.position.x)));
  });

  input.Queue(Down(1, {10, 10}));
  input.Queue(Down(2, {50, 10}));
  EXPECT_TRUE(log.empty());  // nothing happens until the frame reads the queue
  rt.Step();
  input.Queue(Move(1, {20, 10}));
  // The release carries a position of its own, so the finger ends at x = 25, not at the 20 of the
  // move before it.
  input.Queue(Up(1, {25, 10}));
  rt.Step();

  EXPECT_EQ(log, (std::vector<std::string>{"down 1 listed 1", "down 2 listed 2", "up 1 at 25"}));
  ASSERT_EQ(input.Fingers().size(), 1u);
  EXPECT_EQ(input.Fingers()[0].id, 2);
  // The pointer follows the last event, even though that finger is gone and finger 2 still rests
  // at x = 50.
  EXPECT_EQ(input.PointerPosition(), (Vec2{25, 10}));
  EXPECT_EQ(&Input::Current(), &input);
}

TEST_F(InputTest, StrayEventsDoNotInventFingers) {
  int downs = 0, ups = 0;
  input.FingerDown().Subscribe([&] { ++downs; });
  input.FingerUp().Subscribe([&] { ++ups; });
  input.Queue(Move(0, {5, 5}));  // a hovering mouse
  input.Queue(Up(7, {5, 5}));    // release of a finger never pressed
  input.Queue(Down(3, {1, 1}));
  input.Queue(Down(3, {2, 1}));  // pressed twice without a release
  rt.Step();
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 0);
  ASSERT_EQ(input.Fingers().size(), 1u);
  // The second press acts as a move: the position is updated, but the start stays and no second
  // down is announced.
  EXPECT_EQ(input.Fingers()[0].position, (Vec2{2, 1}));
  EXPECT_EQ(input.Fingers()[0].startPosition, (Vec2{1, 1}));
}

TEST_F(InputTest, ScreenDeltaIsTheAverageMovementOfThisFrame) {
  input.Queue(Down(1, {100, 100}));
  input.Queue(Down(2, {300, 100}));
  rt.Step();
  EXPECT_EQ(input.ScreenDelta(FingerFilter::All()), (Vec2{0, 0}));

  input.Queue(Move(1, {104, 100}));
  input.Queue(Move(1, {110, 102}));  // several moves in one frame add up
  input.Queue(Move(2, {330, 106}));
  rt.Step();
  // Finger 1 moved {10, 2} and finger 2 {30, 6}; half the sum is {20, 4}.
  EXPECT_EQ(input.ScreenDelta(FingerFilter::All()), (Vec2{20, 4}));
  EXPECT_EQ(input.FindFinger(1)->screenDelta, (Vec2{10, 2}));

  rt.Step();  // no movement this frame
  EXPECT_EQ(input.ScreenDelta(FingerFilter::All()), (Vec2{0, 0}));

  input.Queue(Up(1, {110, 102}));
  input.Queue(Up(2, {330, 106}));
  rt.Step();
  // With no finger left the average has to come out as zero instead of dividing by the finger
  // count.
  EXPECT_EQ(input.ScreenDelta(FingerFilter::All()), (Vec2{0, 0}));  // no fingers
}

TEST_F(InputTest, FingersThatBeganOverTheUiAreFilteredOut) {
  EXPECT_FALSE(input.IsOverUi({10, 950}));  // no UI hook yet
  input.SetOverUiTest([](Vec2 p) { return p.y > 900; });
  EXPECT_TRUE(input.IsOverUi({10, 950}));

  input.Queue(Down(1, {100, 950}));  // on a button
  input.Queue(Down(2, {100, 300}));  // on the road
  rt.Step();
  input.Queue(Move(1, {140, 500}));  // dragged off the button: still a UI finger
  input.Queue(Move(2, {110, 300}));
  rt.Step();

  const FingerFilter use;  // the default leaves UI fingers out
  EXPECT_EQ(input.ScreenDelta(use), (Vec2{10, 0}));
  // Finger 1 moved {40, -450} and finger 2 {10, 0}, which averages to {25, -225}.
  EXPECT_EQ(input.ScreenDelta(FingerFilter::All()), (Vec2{25, -225}));
  ASSERT_EQ(input.Fingers(use).size(), 1u);
  EXPECT_EQ(input.Fingers(use)[0].id, 2);
  EXPECT_TRUE(input.FindFinger(1)->startedOverUi);
}

TEST_F(InputTest, HandlersBoundToTheActivePeriodStopWhenDeactivated) {
  // How steering and throwing hold their finger handlers.
  struct Holder : Component {
    bool fingerDown = false;
    void OnActivate() override {
      // Tying the subscription to the active period ends it on deactivation. The handlers capture
      // this, so they must not outlive the component.
      Input::Current().FingerDown().Subscribe([this] { fingerDown = true; }).AddToActivePeriod(*this);
      Input::Current().FingerUp().Subscribe([this] { fingerDown = false; }).AddToActivePeriod(*this);
    }
  };
  SceneObject& o = scene.CreateObject("steering");
  auto& holder = o.AddComponent<Holder>();
  input.Queue(Down(0, {1, 1}));
  rt.Step();
  EXPECT_TRUE(holder.fingerDown);
  o.SetActive(false);
  input.Queue(Up(0, {1, 1}));
  rt.Step();
  EXPECT_TRUE(holder.fingerDown);  // no longer listening
}

// Per-frame deltas and down/up frames: what steering sees.
struct Trace {
  std::vector<Vec2> deltas;
  std::vector<std::string> events;
  bool operator==(const Trace&) const = default;
};

Trace Observe(Runtime& rt, Input& input, int frames, const std::function<void(int64_t)>& feed = {}) {
  Trace t;
  // Scoped because the handlers write to the local trace, so they must be gone once this function
  // has returned.
  ScopedSubscription down =
      input.FingerDown().Subscribe([&](const Finger& f) { t.events.push_back("down@" + std::to_string(f.downFrame)); });
  ScopedSubscription up =
      input.FingerUp().Subscribe([&] { t.events.push_back("up@" + std::to_string(Time::FrameCount())); });
  for (int i = 0; i < frames; ++i) {
    // Step advances the frame count, so the feed is given the number of the frame about to run.
    if (feed) feed(rt.GetClock().FrameCount() + 1);
    rt.Step();
    t.deltas.push_back(input.ScreenDelta(FingerFilter{}));
  }
  return t;
}

TEST(ScriptedInputTest, ScriptRecordingAndReplayProduceTheSameDeltasAsQueuedEvents) {
  // Reference: the window layer queueing events by hand before each frame.
  std::vector<RecordedPointerEvent> recording;
  Trace queued;
  {
    Runtime rt;
    Input& input = rt.AddSubsystem<Input>();
    PointerRecorder recorder(input);
    queued = Observe(rt, input, 12, [&](int64_t frame) {
      if (frame == 2) input.Queue(Down(0, {100, 100}));
      // Frames 3 to 6 give x = 110, 120, 130 and 140.
      if (frame >= 3 && frame <= 6) input.Queue(Move(0, {100.0f + 10.0f * static_cast<float>(frame - 2), 100}));
      if (frame == 8) input.Queue(Up(0, {140, 100}));
    });
    recording = recorder.Events();
  }
  // One down, four moves and one up.
  ASSERT_EQ(recording.size(), 6u);
  EXPECT_EQ(recording.front().frame, 2);

  Trace scripted;
  {
    Runtime rt;
    Input& input = rt.AddSubsystem<Input>();
    ScriptedInput& script = input.AddSource<ScriptedInput>();
    // The drag spreads the 40 units from the press point over frames 3 to 6, 10 each, to match the
    // queued moves.
    script.Press(2, {100, 100}).Drag(3, 6, {140, 100}).Release(8);
    scripted = Observe(rt, input, 12);
    EXPECT_TRUE(script.Finished());
  }
  Trace replayed;
  {
    Runtime rt;
    Input& input = rt.AddSubsystem<Input>();
    input.AddSource<ScriptedInput>(recording);
    replayed = Observe(rt, input, 12);
  }
  // Checking the reference itself matters: three empty event lists would also compare equal.
  EXPECT_EQ(queued.events, (std::vector<std::string>{"down@2", "up@8"}));
  // Index 0 holds frame 1, so index 3 is frame 4, which moved from x = 110 to 120.
  EXPECT_EQ(queued.deltas[3], (Vec2{10, 0}));
  EXPECT_EQ(scripted, queued);
  EXPECT_EQ(replayed, queued);
}

TEST(ScriptedInputTest, TimedEventsArriveOnTheFirstFrameThatReachesThem) {
  Runtime rt;
  Input& input = rt.AddSubsystem<Input>();
  // Press and drag share the time 0.5 s, so both arrive in one frame and must keep their order.
  input.AddSource<ScriptedInput>().PressAt(0.5, {1, 1}).DragToAt(0.5, {4, 1}).ReleaseAt(1.0);
  // -1 matches neither expected frame, so a handler that never ran makes the checks fail.
  int64_t downFrame = -1, upFrame = -1;
  input.FingerDown().Subscribe([&] { downFrame = Time::FrameCount(); });
  input.FingerUp().Subscribe([&](const Finger& f) {
    upFrame = Time::FrameCount();
    EXPECT_EQ(f.position, (Vec2{4, 1}));  // released where it was last dragged
  });
  rt.RunFor(1.2);
  EXPECT_EQ(downFrame, 30);  // 30 frames of 1/60 s
  EXPECT_EQ(upFrame, 60);
}

}  // namespace
