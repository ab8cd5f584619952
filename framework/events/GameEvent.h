#pragma once
#include "framework/events/GameEventBase.h"

namespace EventArchitecture {

// The concrete payload-less channel: Assets().Create<GameEvent>("onGameStart").
class GameEvent final : public GameEventBase {
 public:
  using GameEventBase::GameEventBase;
};

}  // namespace EventArchitecture
