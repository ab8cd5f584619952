/*
 * Counts raises of a channel down and then schedules a random pick from the callback list. The
 * channel is listened to only between activation and deactivation, and the count is not reset by
 * either.
 */
#include "framework/events/RandomGameEventProxy.h"

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"

namespace EventArchitecture {

void RandomGameEventProxy::OnActivate() {
  if (gameEvent) gameEvent->AddListener(Callable());
}

void RandomGameEventProxy::OnDeactivate() {
  if (gameEvent) gameEvent->RemoveListener(Callable());
}

void RandomGameEventProxy::OnEventRaised() {
  // Starting at 3, raises leave 2, 1, 0 and the third acts; later ones go negative and pass too.
  if (--eventRepeatCount > 0) return;
  auto list = onGameEventTriggered_;
  engine::Runtime::Current().GetScheduler().After(delay, [list] { RaiseRandomCallback(*list); });
  if (raiseOnce) {
    Owner().Destroy();
    if (gameEvent) gameEvent->RemoveListener(Callable());
  }
}

// The pick is made when the timer fires, not at the raise. With no configured callbacks the random
// draw is skipped, but Invoke still runs.
void RandomGameEventProxy::RaiseRandomCallback(CallbackList<>& list) {
  const int n = static_cast<int>(list.Count());
  const int chosen = n > 0 ? engine::Random::Global().Range(0, n) : 0;
  for (int i = 0; i < n; ++i) list.SetEnabled(static_cast<size_t>(i), i == chosen);
  list.Invoke();
}

}  // namespace EventArchitecture
