#pragma once
// Steering: every physics step of a run, moves the chain's first battery from
// the finger's sideways movement (and back to the centre line, onto ramps,
// away from walls, tilted toward the drag, pushed down), then pulls every
// other battery toward the one ahead and advances the roll of all of them.
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/input/FingerFilter.h"
#include "engine/reactive/Subscription.h"
#include "engine/scene/Component.h"
#include "game/battery/SteeringDrag.h"

namespace EventArchitecture {
class GameEventBase;
}

namespace game {

class Battery;
class BatteryContainer;
class GameConfigs;

class MovementHandler : public engine::Component {
 public:
  static MovementHandler* Instance() { return instance_.Get(); }

  // ---- designer-set ----
  GameConfigs* gameConfigs = nullptr;
  EventArchitecture::GameEventBase* onGameStart = nullptr;
  EventArchitecture::GameEventBase* onGameEnded = nullptr;
  EventArchitecture::GameEventBase* onReachedFinish = nullptr;
  EventArchitecture::GameEventBase* onReachedBulbFinish = nullptr;
  EventArchitecture::GameEventBase* onReachedMobFinish = nullptr;
  EventArchitecture::GameEventBase* onFinishFulled = nullptr;

  void SetMovement(bool enable) { enableMovement_ = enable; }
  bool IsMovementEnabled() const { return enableMovement_; }
  bool IsFingerDown() const { return isFingerDown_; }
  float ClampedX() const { return clampedX_; }

  void OnFirstFrame() override;
  void OnDeactivate() override;

 private:
  void GatherDrag();
  void PhysicsStep();
  void MoveFirstBattery(engine::Vec2 delta);
  void PositionFollowers();

  static inline engine::Weak<MovementHandler> instance_;
  engine::FingerFilter use_;
  SteeringDrag drag_;
  float clampedX_ = 0;
  float horizontalMoveSpeed_ = 0;
  float moveToCenterSpeed_ = 0;
  bool isFingerDown_ = false;
  bool enableMovement_ = true;
  bool isReachedMobFinish_ = false;
  bool isReachedFinish_ = false;
  // The first battery at the bulb finish: steered through the bulbs until it is converted.
  engine::Weak<Battery> bulbHead_;
  engine::Weak<BatteryContainer> batteryContainer_;
  engine::CompositeSubscription fingerHandlers_;
};

}  // namespace game
