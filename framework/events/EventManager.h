#pragma once
// The hub of the run's twelve global channels, for components that have no
// channel fields of their own. It holds no state and never raises or
// observes anything itself. The last hub created is the Instance; place it
// before the components that read it in their own creation step.
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "framework/events/GameEvent.h"

namespace EventArchitecture {

class EventManager final : public engine::Component {
 public:
  // nullptr before any hub was created, and again once the last one created is destroyed.
  static EventManager* Instance() { return instance_.Get(); }

  // Designer-set; the game-flow ones must be the very channels the raisers use
  // (GameManager's started/lost/won/ended channels, the level loader's loaded channel).
  GameEvent* OnLevelLoaded = nullptr;
  GameEvent* OnGameStart = nullptr;
  GameEvent* OnGameFail = nullptr;
  GameEvent* OnGameWon = nullptr;
  GameEvent* OnGameEnded = nullptr;
  GameEvent* OnClickMapButton = nullptr;
  GameEvent* OnClickShopButton = nullptr;
  GameEvent* OnExitMap = nullptr;
  GameEvent* OnExitShop = nullptr;
  GameEvent* OnStartSpiralAnimation = nullptr;
  GameEvent* OnSpeedIncreased = nullptr;
  GameEvent* OnSpeedDecreased = nullptr;

  void OnCreate() override;

 private:
  static inline engine::Weak<EventManager> instance_;
};

}  // namespace EventArchitecture
