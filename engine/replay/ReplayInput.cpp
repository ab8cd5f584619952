/*
 * Turns live pointer input into ReplayData and back: the recorder joins its fixed run settings to
 * the events collected so far, and playback queues each event on a scripted source under its
 * recorded frame.
 */
#include "engine/replay/ReplayInput.h"

namespace engine {

ReplayRecorder::ReplayRecorder(Input& input, std::string version, uint64_t seed, ReplayOptions options,
                               std::string saveData)
    : version_(std::move(version)),
      seed_(seed),
      options_(std::move(options)),
      saveData_(std::move(saveData)),
      pointer_(input) {}

ReplayData ReplayRecorder::Data(int64_t frames) const {
  // Everything is copied, so recording can go on afterwards.
  ReplayData replay{version_, seed_, options_, frames, saveData_, {}};
  replay.events.reserve(pointer_.Events().size());
  for (const RecordedPointerEvent& r : pointer_.Events()) replay.events.push_back({r.frame, r.event});
  return replay;
}

ScriptedInput& PlayReplay(Input& input, const ReplayData& replay) {
  auto& source = input.AddSource<ScriptedInput>();
  for (const ReplayEvent& e : replay.events) source.AtFrame(e.frame, e.event);
  return source;
}

}  // namespace engine
