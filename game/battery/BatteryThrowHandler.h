#pragma once
// Throwing at the crowd finish. The handler's own transform is the queue: on
// the crowd-finish channel it sits in the container where the first battery
// is and takes every battery of the chain as its child, lined up on its
// centre line. While a finger is held, the first battery is thrown straight
// ahead every batteryThrowInterval seconds and the queue creeps forward;
// dragging sideways aims the whole queue, with the same drag steering reads.
// Steering is off at this finish. A queue too long to throw within
// batteryThrowMaxDuration at that pace is thrown faster, so that it is: a long
// finish is a feast, not a wait, and a run that brings a thousand batteries
// still ends well inside the run's time limit.
#include "engine/input/FingerFilter.h"
#include "engine/reactive/Subscription.h"
#include "engine/scene/Component.h"
#include "game/battery/SteeringDrag.h"

namespace EventArchitecture {
class GameEventBase;
}

namespace game {

class GameConfigs;

class BatteryThrowHandler : public engine::Component {
 public:
  static constexpr float kLineUpDuration = 0.5f;
  static constexpr double kReadyDelay = 0.6;

  // ---- designer-set ----
  EventArchitecture::GameEventBase* onReachedMobFinish = nullptr;
  EventArchitecture::GameEventBase* onGameEnded = nullptr;
  EventArchitecture::GameEventBase* onSpawnedExtraBatteries = nullptr;
  GameConfigs* gameConfigs = nullptr;

  // ---- state, for the autoplay and tests ----
  bool IsReachedMobFinish() const { return isReachedMobFinish_; }
  bool IsReadyToThrow() const { return isReadyToThrow_; }
  bool IsFingerDown() const { return isFingerDown_; }
  float ThrowTimer() const { return throwTimer_; }
  // Seconds between two throws for the queue as it stands.
  float ThrowInterval() const;

  void OnActivate() override;
  void OnDeactivate() override;

 private:
  void FormQueue();
  void LineUp();
  void GatherDrag();
  void PhysicsStep();
  void ThrowingStep();
  const GameConfigs& Configs() const;

  engine::FingerFilter use_;
  float throwTimer_ = 1;
  int queued_ = 0;  // batteries lined up, the pace is set for
  SteeringDrag drag_;
  bool isReadyToThrow_ = false;
  bool isReachedMobFinish_ = false;
  bool isFingerDown_ = false;
  bool subscribed_ = false;
  engine::CompositeSubscription fingerHandlers_;
};

}  // namespace game
