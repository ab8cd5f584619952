// A recorded session, saved and loaded, plays back into a fresh runtime with
// exactly the input the original saw.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PrefsTestSupport.h"
#include "engine/replay/ReplayFile.h"
#include "engine/replay/ReplayInput.h"
#include "engine/runtime/Runtime.h"

using namespace engine;
using prefs_test::TempDirectory;
using ::testing::HasSubstr;

namespace {

// The defaulted comparison is exact, floats included: playback has to give the same positions, not
// close ones.
struct FingerView {
  int64_t id;
  Vec2 position;
  Vec2 screenDelta;
  bool operator==(const FingerView&) const = default;
};

// What the game can see of the input in one frame.
struct FrameView {
  Vec2 screenDelta;
  Vec2 pointer;
  std::vector<FingerView> fingers;
  bool operator==(const FrameView&) const = default;
};

// Steps the runtime and notes what the input shows after each frame. Frames count from 1, so
// views[f - 1] belongs to frame f. The hook runs before the step, which lets events it queues be
// read by that same frame; an empty hook is skipped.
std::vector<FrameView> StepAndWatch(Runtime& rt, Input& input, int64_t frames,
                                    const std::function<void(int64_t frame)>& beforeFrame = {}) {
  std::vector<FrameView> views;
  for (int64_t f = 1; f <= frames; ++f) {
    if (beforeFrame) beforeFrame(f);
    rt.Step();
    FrameView v{input.ScreenDelta(FingerFilter::All()), input.PointerPosition(), {}};
    for (const Finger& finger : input.Fingers()) v.fingers.push_back({finger.id, finger.position, finger.screenDelta});
    views.push_back(v);
  }
  return views;
}

TEST(ReplayRoundTrip, PlaybackReproducesEveryFramesInput) {
  TempDirectory dir;
  const auto file = dir.Path() / "session.replay";
  constexpr int64_t kFrames = 30;
  ReplayOptions options;
  options.Set("--levels", "2").Set("--autoplay").Set("--language", "Japanese");

  std::vector<FrameView> recorded;
  {
    // Only the file and the noted views outlive this block, so playback cannot lean on anything
    // the recording runtime held.
    Runtime rt;
    Input& input = rt.AddSubsystem<Input>();
    // Set up before the first source is added and the first frame runs, so no input comes before
    // it.
    ReplayRecorder recorder(input, VOLTCHAIN_VERSION, 42, options, "0123456789abcdef");
    // Thirds of a pixel per frame: positions that only survive the file if written exactly.
    input.AddSource<ScriptedInput>()
        .Press(3, {100.25f, 200})
        .Drag(4, 12, {171.3f, 233.7f})
        .Press(6, {400, 100}, 7)
        .Drag(7, 9, {380.1f, 90}, 7)
        .Release(9, 7)
        .Release(14);
    // Events the window layer queues, several read by one frame.
    recorded = StepAndWatch(rt, input, kFrames, [&](int64_t frame) {
      if (frame == 20) input.Queue(PointerEvent{0, PointerPhase::Move, {5, 5}});
      if (frame == 22) {
        const PointerEvent batch[] = {
            {3, PointerPhase::Down, {50, 60}}, {3, PointerPhase::Move, {52.5f, 61}}, {3, PointerPhase::Move, {55, 62}}};
        input.Queue(batch);
      }
      if (frame == 25) input.Queue(PointerEvent{3, PointerPhase::Up, {58, 64}});
    });
    // The session's length is the clock's frame count, so the data is taken after the last step.
    // Frames without events at the end count too: the last event is at 25, the length is 30.
    ASSERT_EQ(SaveReplay(recorder.Data(rt.GetClock().FrameCount()), file), "");
  }

  const ReplayLoad load = LoadReplay(file, VOLTCHAIN_VERSION);
  ASSERT_TRUE(load) << load.error;
  const ReplayData& replay = *load.data;
  EXPECT_EQ(replay.seed, 42u);
  EXPECT_EQ(replay.frames, kFrames);
  EXPECT_EQ(replay.saveData, "0123456789abcdef");
  EXPECT_EQ(replay.options, options);
  // The order of setting is kept, and an option set without a value yields its name alone.
  EXPECT_EQ(replay.options.ToArguments(),
            (std::vector<std::string>{"--levels", "2", "--autoplay", "--language", "Japanese"}));

  Runtime rt;
  Input& input = rt.AddSubsystem<Input>();
  const ScriptedInput& playback = PlayReplay(input, replay);
  const std::vector<FrameView> replayed = StepAndWatch(rt, input, replay.frames);
  EXPECT_TRUE(playback.Finished());
  // Equal lengths are required before the loop indexes both lists.
  ASSERT_EQ(replayed.size(), recorded.size());
  for (size_t i = 0; i < recorded.size(); ++i) EXPECT_EQ(replayed[i], recorded[i]) << "frame " << i + 1;
  // Index 6 is frame 7, in the middle of the drag. Without this check, two sessions that saw no
  // movement at all would also compare equal.
  EXPECT_NE(recorded[6].screenDelta, (Vec2{0, 0}));  // the drag did move
}

// Apart from its version the replay is well formed, so the version is what gets it refused.
TEST(ReplayRoundTrip, AReplayOfAnotherVersionIsRefusedNamingBoth) {
  ReplayData replay;
  replay.version = "0.0.9";
  replay.frames = 1;
  replay.events.push_back({1, {0, PointerPhase::Down, {1, 1}}});
  const ReplayLoad load = DecodeReplay(EncodeReplay(replay), "0.1.0");
  EXPECT_FALSE(load);
  EXPECT_THAT(load.error, HasSubstr("made by Voltchain 0.0.9; this is 0.1.0"));
}

// Setting --seed again changes its value from 1 to 9 where it stands, ahead of --levels, instead
// of adding a second entry. Looking up a name that was not set gives a null pointer.
TEST(ReplayOptions, SettingANameAgainKeepsItsPlace) {
  ReplayOptions options;
  options.Set("--seed", "1").Set("--levels", "3").Set("--seed", "9");
  EXPECT_EQ(options.ToArguments(), (std::vector<std::string>{"--seed", "9", "--levels", "3"}));
  ASSERT_NE(options.Find("--levels"), nullptr);
  EXPECT_EQ(*options.Find("--levels"), "3");
  EXPECT_EQ(options.Find("--headless"), nullptr);
}

}  // namespace
