#pragma once
// What every listener component answers: the channel it is bound to and its
// response list. Named GetGameEvent because GameEvent is a class here.
#include "framework/events/ArchitectureBaseComponent.h"
#include "framework/events/CallbackList.h"
#include "framework/events/GameEventBase.h"

namespace EventArchitecture {

class DebuggableGameEventListener : public ArchitectureBaseComponent {
 public:
  virtual GameEventBase* GetGameEvent() const = 0;
  virtual CallbackListBase& Response() = 0;
};

}  // namespace EventArchitecture
