#pragma once
#include "framework/events/BaseGameEventListener.h"
#include "framework/events/CallbackList.h"
#include "framework/events/GameEvent.h"

namespace EventArchitecture {

// Listens to a GameEvent and invokes its response list on each raise.
class GameEventListener final : public BaseGameEventListener<GameEvent, CallbackList<>> {};

}  // namespace EventArchitecture
