#pragma once
// Runs its callbacks when the run starts, not when the level loads (a trap
// that should only move once the chain does).
#include "engine/scene/Component.h"
#include "framework/events/CallbackList.h"

namespace EventArchitecture {
class GameEventBase;
}

namespace game {

class Obstacle : public engine::Component {
 public:
  EventArchitecture::CallbackList<> onStart;
  EventArchitecture::GameEventBase* onGameStart = nullptr;

  void OnCreate() override;
};

}  // namespace game
