/*
 * Holds scripted or recorded pointer events in two schedules, by frame and by time, which Poll
 * drains into the Input queue as they fall due. The building calls share each finger's last
 * scripted position, so make them in the order of the gesture. PointerRecorder collects delivered
 * events as the records a replay is built from.
 */
#include "engine/input/ScriptedInput.h"

namespace engine {

// Replays by frame number; the recorded time is not used.
ScriptedInput::ScriptedInput(const std::vector<RecordedPointerEvent>& recording) {
  for (const RecordedPointerEvent& r : recording) AtFrame(r.frame, r.event);
}

PointerEvent ScriptedInput::Make(PointerPhase phase, Vec2 position, int64_t finger) {
  return PointerEvent{finger, phase, position};
}

// A finger not scripted yet counts as being at (0, 0), so a Drag without a Press starts there.
Vec2 ScriptedInput::LastPosition(int64_t finger) const {
  auto it = lastScripted_.find(finger);
  return it != lastScripted_.end() ? it->second : Vec2{0, 0};
}

ScriptedInput& ScriptedInput::AtFrame(int64_t frame, const PointerEvent& event) {
  lastScripted_[event.id] = event.position;
  byFrame_.emplace(frame, event);
  return *this;
}

ScriptedInput& ScriptedInput::AtTime(double seconds, const PointerEvent& event) {
  lastScripted_[event.id] = event.position;
  byTime_.emplace(seconds, event);
  return *this;
}

ScriptedInput& ScriptedInput::Press(int64_t frame, Vec2 position, int64_t finger) {
  return AtFrame(frame, Make(PointerPhase::Down, position, finger));
}

ScriptedInput& ScriptedInput::DragTo(int64_t frame, Vec2 position, int64_t finger) {
  return AtFrame(frame, Make(PointerPhase::Move, position, finger));
}

ScriptedInput& ScriptedInput::Drag(int64_t firstFrame, int64_t lastFrame, Vec2 to, int64_t finger) {
  const Vec2 from = LastPosition(finger);
  // Read before the loop, because AtFrame overwrites the last position. Both end frames get a
  // move: frames 10 to 13 make 4 steps with t = 0.25, 0.5, 0.75 and 1, ending at `to`. A reversed
  // range makes 0 steps and adds nothing.
  const int64_t steps = lastFrame >= firstFrame ? lastFrame - firstFrame + 1 : 0;
  for (int64_t i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    AtFrame(firstFrame + i - 1, Make(PointerPhase::Move, from + (to - from) * t, finger));
  }
  return *this;
}

ScriptedInput& ScriptedInput::Release(int64_t frame, int64_t finger) {
  return AtFrame(frame, Make(PointerPhase::Up, LastPosition(finger), finger));
}

ScriptedInput& ScriptedInput::PressAt(double seconds, Vec2 position, int64_t finger) {
  return AtTime(seconds, Make(PointerPhase::Down, position, finger));
}

ScriptedInput& ScriptedInput::DragToAt(double seconds, Vec2 position, int64_t finger) {
  return AtTime(seconds, Make(PointerPhase::Move, position, finger));
}

ScriptedInput& ScriptedInput::ReleaseAt(double seconds, int64_t finger) {
  return AtTime(seconds, Make(PointerPhase::Up, LastPosition(finger), finger));
}

bool ScriptedInput::Finished() const { return byFrame_.empty() && byTime_.empty(); }

void ScriptedInput::Poll(int64_t frame, double time, Input& input) {
  // Events scheduled for frames already past (a script added late) are not lost.
  while (!byFrame_.empty() && byFrame_.begin()->first <= frame) {
    // Queue first: the argument refers into the entry erased next.
    input.Queue(byFrame_.begin()->second);
    byFrame_.erase(byFrame_.begin());
  }
  // Tolerance: 60 frames of 1/60 s add up to a hair under 1 s.
  while (!byTime_.empty() && byTime_.begin()->first <= time + 1e-9) {
    input.Queue(byTime_.begin()->second);
    byTime_.erase(byTime_.begin());
  }
}

// The callback captures `this`, so the recorder must stay at its address while subscribed.
PointerRecorder::PointerRecorder(Input& input)
    : subscription_(input.Delivered().Subscribe([this](const RecordedPointerEvent& e) { events_.push_back(e); })) {}

}  // namespace engine
