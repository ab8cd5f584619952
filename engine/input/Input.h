#pragma once
// Touch input: the fingers on the screen, their per-frame movement, and
// finger-down / finger-up notifications.
//
// The window layer (mouse and touch) and pointer sources queue PointerEvents;
// at the start of each frame the queue is read in order. Each event updates
// the fingers and is then announced, so a finger-down handler already finds
// its finger in Fingers(). After the queue is read every finger's screenDelta
// holds its movement since the previous frame; it stays fixed for the rest of
// the frame, so every physics step of the frame reads the same value.
// Events queued while a frame runs are read at the next one.
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/input/Finger.h"
#include "engine/input/FingerFilter.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/PointerSource.h"
#include "engine/reactive/Observable.h"
#include "engine/runtime/Subsystem.h"

namespace engine {

// A pointer event as it reached the game, with the frame that read it.
struct RecordedPointerEvent {
  int64_t frame = 0;
  double time = 0;  // unscaled seconds since start
  PointerEvent event;
};

class Input : public Subsystem {
 public:
  // The current runtime's Input; throws std::logic_error when none was added.
  static Input& Current();
  static Input* Find();

  void Queue(const PointerEvent& event);
  // A batch in the order the window layer reported it.
  void Queue(std::span<const PointerEvent> events);

  // Sources are owned by the Input and polled in the order they were added.
  template <class S, class... Args>
  S& AddSource(Args&&... args) {
    auto s = std::make_shared<S>(std::forward<Args>(args)...);
    S& ref = *s;
    sources_.push_back(std::move(s));
    return ref;
  }
  void RemoveSource(const PointerSource& source);

  // Fingers on the screen, in the order they went down.
  const std::vector<Finger>& Fingers() const { return fingers_; }
  std::vector<Finger> Fingers(const FingerFilter& filter) const { return filter.Filter(fingers_); }
  const Finger* FindFinger(int64_t id) const;
  bool AnyFingerDown() const { return !fingers_.empty(); }

  // Where the pointer was last reported (also while no finger is down).
  Vec2 PointerPosition() const { return pointer_; }

  // Average movement since the previous frame of the fingers the filter
  // accepts, in pixels; zero when it accepts none.
  Vec2 ScreenDelta(const FingerFilter& filter) const;

  Observable<Finger> FingerDown() const { return fingerDown_.AsObservable(); }
  Observable<Finger> FingerUp() const { return fingerUp_.AsObservable(); }
  // Every event as it is read, before it is announced (for recording replays).
  Observable<RecordedPointerEvent> Delivered() const { return delivered_.AsObservable(); }

  // The UI layer installs the test; until then nothing is over the UI.
  void SetOverUiTest(std::function<bool(Vec2)> test) { overUi_ = std::move(test); }
  bool IsOverUi(Vec2 screenPoint) const { return overUi_ ? overUi_(screenPoint) : false; }
  bool IsPointerOverUi() const { return IsOverUi(pointer_); }

  void OnFrameBegin() override;

 private:
  void Apply(const PointerEvent& e, int64_t frame);
  std::vector<Finger>::iterator FindIt(int64_t id);

  std::vector<PointerEvent> queue_;
  std::vector<PointerEvent> reading_;
  std::vector<std::shared_ptr<PointerSource>> sources_;
  std::vector<Finger> fingers_;
  Vec2 pointer_{0, 0};
  std::function<bool(Vec2)> overUi_;
  Subject<Finger> fingerDown_;
  Subject<Finger> fingerUp_;
  Subject<RecordedPointerEvent> delivered_;
};

}  // namespace engine
