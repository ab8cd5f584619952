#pragma once
// Replays and the Input. Recording: the run's version, seed and options are
// given up front; the pointer events are collected as the Input reads them.
//
//   ReplayRecorder recorder(input, VOLTCHAIN_VERSION, seed, options);
//   ... run ...
//   SaveReplay(recorder.Data(clock.FrameCount()), path);
#include <cstdint>
#include <string>

#include "engine/input/ScriptedInput.h"
#include "engine/replay/ReplayData.h"

namespace engine {

class ReplayRecorder {
 public:
  ReplayRecorder(Input& input, std::string version, uint64_t seed, ReplayOptions options,
                 std::string saveData = {});

  // The session so far, which has run `frames` frames.
  ReplayData Data(int64_t frames) const;

 private:
  std::string version_;
  uint64_t seed_;
  ReplayOptions options_;
  std::string saveData_;
  PointerRecorder pointer_;
};

// Plays the replay's events into `input` on the frames that read them when
// recorded. Add it before the first frame; the source reports Finished()
// once every event is queued. Frame numbers are the runtime's, so the run
// must start from frame 1 as the recorded one did, with no other source
// that was already recorded (an autoplay driver) running again.
ScriptedInput& PlayReplay(Input& input, const ReplayData& replay);

}  // namespace engine
