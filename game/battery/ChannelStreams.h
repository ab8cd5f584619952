#pragma once
// A channel's raises as a stream; a channel the designer left unset never raises.
#include "engine/reactive/Observable.h"
#include "framework/events/GameEventBase.h"

namespace game {

inline engine::Observable<engine::Unit> Raised(const EventArchitecture::GameEventBase* channel) {
  return channel ? channel->AsObservable() : engine::Observable<engine::Unit>{};
}

inline void RaiseIfSet(EventArchitecture::GameEventBase* channel) {
  if (channel) channel->Raise();
}

}  // namespace game
