#include "engine/input/Input.h"

#include <algorithm>
#include <stdexcept>

#include "engine/runtime/Runtime.h"

namespace engine {

Input* Input::Find() { return Runtime::HasCurrent() ? Runtime::Current().Find<Input>() : nullptr; }

Input& Input::Current() {
  Input* input = Find();
  if (!input) throw std::logic_error("no engine::Input subsystem in the current runtime");
  return *input;
}

void Input::Queue(const PointerEvent& event) { queue_.push_back(event); }

void Input::Queue(std::span<const PointerEvent> events) { queue_.insert(queue_.end(), events.begin(), events.end()); }

void Input::RemoveSource(const PointerSource& source) {
  std::erase_if(sources_, [&](const std::shared_ptr<PointerSource>& s) { return s.get() == &source; });
}

const Finger* Input::FindFinger(int64_t id) const {
  for (const Finger& f : fingers_)
    if (f.id == id) return &f;
  return nullptr;
}

std::vector<Finger>::iterator Input::FindIt(int64_t id) {
  return std::find_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
}

Vec2 Input::ScreenDelta(const FingerFilter& filter) const {
  Vec2 sum{0, 0};
  int n = 0;
  for (const Finger& f : fingers_) {
    if (!filter.Accepts(f)) continue;
    sum += f.screenDelta;
    ++n;
  }
  return n > 0 ? sum / static_cast<float>(n) : Vec2{0, 0};
}

void Input::OnFrameBegin() {
  const Clock& clock = Runtime::Current().GetClock();
  const int64_t frame = clock.FrameCount();
  const double time = clock.UnscaledTime();

  for (Finger& f : fingers_) {
    f.lastPosition = f.position;
    f.screenDelta = {0, 0};
  }
  // A source may remove itself (or another) while polled: poll a snapshot that keeps them alive.
  const auto sources = sources_;
  for (const auto& s : sources) s->Poll(frame, time, *this);

  // Handlers may queue more events; those wait for the next frame.
  reading_.clear();
  std::swap(reading_, queue_);
  for (const PointerEvent& e : reading_) {
    delivered_.OnNext(RecordedPointerEvent{frame, time, e});
    Apply(e, frame);
  }
  for (Finger& f : fingers_) f.screenDelta = f.position - f.lastPosition;
}

void Input::Apply(const PointerEvent& e, int64_t frame) {
  pointer_ = e.position;
  auto it = FindIt(e.id);
  switch (e.phase) {
    case PointerPhase::Down: {
      if (it != fingers_.end()) {
        // A second press without a release in between: the finger simply moved.
        it->position = e.position;
        return;
      }
      Finger f;
      f.id = e.id;
      f.position = f.startPosition = f.lastPosition = e.position;
      f.startedOverUi = IsOverUi(e.position);
      f.downFrame = frame;
      fingers_.push_back(f);
      fingerDown_.OnNext(f);
      return;
    }
    case PointerPhase::Move:
      // Moves of a finger that is not down (a hovering mouse) only move the pointer.
      if (it != fingers_.end()) it->position = e.position;
      return;
    case PointerPhase::Up: {
      if (it == fingers_.end()) return;
      it->position = e.position;
      it->screenDelta = it->position - it->lastPosition;
      Finger f = *it;
      fingers_.erase(it);
      fingerUp_.OnNext(f);
      return;
    }
  }
}

}  // namespace engine
