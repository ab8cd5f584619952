#pragma once
// Listens to a channel while active and, from the `eventRepeatCount`-th raise
// on (every raise with the default 0), runs one of its configured callbacks
// at random `delay` seconds later (listeners added at run time always run).
// With `raiseOnce` it acts once and then destroys its scene object.
//
// The delayed call belongs to the callback list, not to the component: it
// still happens after `raiseOnce` has destroyed the object.
#include "framework/events/EventRaiser.h"
#include "framework/events/GameEvent.h"

namespace EventArchitecture {

class RandomGameEventProxy final : public EventRaiser {
 public:
  // Designer-set.
  float delay = 0;
  int eventCountToTrigger = 1;  // kept for designers; nothing reads it
  bool raiseOnce = false;
  GameEvent* gameEvent = nullptr;
  int eventRepeatCount = 0;

  CallbackList<>& OnGameEventTriggered() { return *onGameEventTriggered_; }

  void OnEventRaised();
  void OnActivate() override;
  void OnDeactivate() override;
  std::string TypeName() const override { return "RandomGameEventProxy"; }

 private:
  static void RaiseRandomCallback(CallbackList<>& list);
  Action<> Callable() { return Action<>(this, &RandomGameEventProxy::OnEventRaised); }

  std::shared_ptr<CallbackList<>> onGameEventTriggered_ = std::make_shared<CallbackList<>>();
};

}  // namespace EventArchitecture
