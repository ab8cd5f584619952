/*
 * Builds streams that do nothing until subscribed: each subscription then looks up
 * Runtime::Current() and attaches to its scheduler or to one of its frame subjects. A timer
 * therefore counts from the subscription, not from the call that made the stream, and two
 * subscribers get two timers. The handle that the scheduler or subject returns is passed on as the
 * stream's own.
 */
#include "engine/reactive/FrameStreams.h"

#include "engine/runtime/Runtime.h"

namespace engine::streams {
namespace {

Observable<Unit> MakeTimer(double seconds, bool scaled) {
  return Observable<Unit>([seconds, scaled](Observer<Unit> o) {
    return Runtime::Current().GetScheduler().After(
        seconds,
        [o] {
          o.Next(Unit{});
          o.Completed();
        },
        scaled);
  });
}

}  // namespace

Observable<Unit> Timer(double seconds) { return MakeTimer(seconds, true); }
Observable<Unit> TimerUnscaled(double seconds) { return MakeTimer(seconds, false); }

Observable<int64_t> EveryUpdate() {
  return Observable<int64_t>([](Observer<int64_t> o) { return Runtime::Current().Frames().update.Subscribe(o); });
}
Observable<int64_t> EveryFixedUpdate() {
  return Observable<int64_t>([](Observer<int64_t> o) { return Runtime::Current().Frames().fixedStep.Subscribe(o); });
}
Observable<int64_t> EveryLateUpdate() {
  return Observable<int64_t>([](Observer<int64_t> o) { return Runtime::Current().Frames().lateUpdate.Subscribe(o); });
}
Observable<int64_t> EveryEndOfFrame() {
  return Observable<int64_t>([](Observer<int64_t> o) { return Runtime::Current().Frames().endOfFrame.Subscribe(o); });
}

}  // namespace engine::streams
