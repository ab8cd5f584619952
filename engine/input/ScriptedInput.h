#pragma once
// A pointer source that plays a script: presses, drags and releases at given
// frame numbers or times. Tests and the headless autoplay steer through it,
// so their input takes exactly the path the mouse takes.
//
//   auto& script = Input::Current().AddSource<ScriptedInput>();
//   script.Press(10, {270, 300}).Drag(11, 40, {370, 300}).Release(41);
//
// Frame numbers are the runtime's frame count of the frame that reads the
// event (the first Step() is frame 1). Times are unscaled seconds since
// start; an event is read by the first frame whose time has reached it.
// Within one frame, frame-scheduled events come before timed ones, each in
// the order they were added.
#include <map>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/PointerSource.h"

namespace engine {

class ScriptedInput : public PointerSource {
 public:
  ScriptedInput() = default;
  // Plays back events recorded from Input::Delivered() on the frames they were read.
  explicit ScriptedInput(const std::vector<RecordedPointerEvent>& recording);

  ScriptedInput& Press(int64_t frame, Vec2 position, int64_t finger = 0);
  ScriptedInput& DragTo(int64_t frame, Vec2 position, int64_t finger = 0);
  // One move per frame from the finger's last scripted position to `to`,
  // arriving on lastFrame.
  ScriptedInput& Drag(int64_t firstFrame, int64_t lastFrame, Vec2 to, int64_t finger = 0);
  // Lifts the finger where it was last scripted.
  ScriptedInput& Release(int64_t frame, int64_t finger = 0);

  ScriptedInput& PressAt(double seconds, Vec2 position, int64_t finger = 0);
  ScriptedInput& DragToAt(double seconds, Vec2 position, int64_t finger = 0);
  ScriptedInput& ReleaseAt(double seconds, int64_t finger = 0);

  ScriptedInput& AtFrame(int64_t frame, const PointerEvent& event);
  ScriptedInput& AtTime(double seconds, const PointerEvent& event);

  // Every scripted event has been queued.
  bool Finished() const;

  void Poll(int64_t frame, double time, Input& input) override;

 private:
  static PointerEvent Make(PointerPhase phase, Vec2 position, int64_t finger);
  Vec2 LastPosition(int64_t finger) const;

  // Keyed by when they are due; multimaps keep insertion order among equals.
  std::multimap<int64_t, PointerEvent> byFrame_;
  std::multimap<double, PointerEvent> byTime_;
  std::map<int64_t, Vec2> lastScripted_;
};

// Collects every pointer event the Input reads, with its frame, for replays.
class PointerRecorder {
 public:
  explicit PointerRecorder(Input& input);
  PointerRecorder(const PointerRecorder&) = delete;
  PointerRecorder& operator=(const PointerRecorder&) = delete;
  const std::vector<RecordedPointerEvent>& Events() const { return events_; }
  void Clear() { events_.clear(); }

 private:
  std::vector<RecordedPointerEvent> events_;
  ScopedSubscription subscription_;
};

}  // namespace engine
