#pragma once
// Streams driven by the frame loop of the current runtime: one-shot timers,
// per-frame and per-physics-step ticks, and value watchers.
#include "engine/reactive/Observable.h"

#include <cstdint>
#include <functional>

namespace engine {

// The subjects the frame loop emits on; owned by the runtime.
struct FrameSubjects {
  Subject<int64_t> update;      // after all OnUpdate calls and timers
  Subject<int64_t> fixedStep;   // after all OnFixedStep calls, before the physics world steps
  Subject<int64_t> lateUpdate;  // after all OnLateUpdate calls
  Subject<int64_t> endOfFrame;  // after rendering would start, before destruction
};

namespace streams {

// Emits once after `seconds` of scaled time (0: on the next frame), then completes.
Observable<Unit> Timer(double seconds);
Observable<Unit> TimerUnscaled(double seconds);
// Frame number on every frame / physics step / late update / end of frame.
Observable<int64_t> EveryUpdate();
Observable<int64_t> EveryFixedUpdate();
Observable<int64_t> EveryLateUpdate();
Observable<int64_t> EveryEndOfFrame();

// Emits the sampled value at once, then whenever a once-per-frame sample differs.
template <class T>
Observable<T> EveryValueChanged(std::function<T()> sample) {
  return Observable<T>([sample](Observer<T> o) {
    auto last = std::make_shared<T>(sample());
    o.Next(*last);
    return EveryUpdate().Subscribe([sample, last, o](const int64_t&) {
      T v = sample();
      if (!(v == *last)) {
        *last = v;
        o.Next(v);
      }
    });
  });
}

}  // namespace streams
}  // namespace engine
