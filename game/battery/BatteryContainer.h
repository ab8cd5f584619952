#pragma once
// The player's chain of batteries. Element 0 is the first battery, the one
// the player steers; the others trail it in list order. The container rides
// the road on its spline follower, grows the chain from the pool, changes
// speed at pads, plays the chain's spiral after a jump, and decides the run's
// outcome when the chain is empty.
#include <functional>
#include <vector>

#include "engine/core/Weak.h"
#include "engine/reactive/Subscription.h"
#include "engine/tween/Tween.h"
#include "framework/events/Singleton.h"
#include "game/content/JumpFlight.h"  // kSlowPadSpeed

namespace engine {
class SplineFollower;
}
namespace EventArchitecture {
class GameEventBase;
}

namespace game {

class Battery;
class GameConfigs;
class GameManager;

class BatteryContainer : public EventArchitecture::Singleton<BatteryContainer> {
 public:
  // The slow-down pad's speed, whatever the level's forward speed: the shipped
  // forward speed stays above it, so the pad slows the chain.
  static constexpr float kSlowPadSpeed = game::kSlowPadSpeed;
  // Past a finish line a chain of up to this many batteries slows to finishForwardSpeed.
  static constexpr int kPacedBatteries = 60;

  // ---- designer-set ----
  GameConfigs* gameConfigs = nullptr;
  GameManager* gameManager = nullptr;
  // The chain; its initial contents are the batteries placed in the scene (at least one).
  std::vector<Battery*> batteries;
  engine::Weak<engine::SplineFollower> splineFollower;
  EventArchitecture::GameEventBase* onGameStart = nullptr;
  EventArchitecture::GameEventBase* onGameEnded = nullptr;
  EventArchitecture::GameEventBase* onReachedFinish = nullptr;
  EventArchitecture::GameEventBase* onReachedBulbFinish = nullptr;
  EventArchitecture::GameEventBase* onReachedMobFinish = nullptr;
  EventArchitecture::GameEventBase* onReachedFortuneFinish = nullptr;
  EventArchitecture::GameEventBase* onFinishAllSocketsReserved = nullptr;
  EventArchitecture::GameEventBase* onFinishFulled = nullptr;
  EventArchitecture::GameEventBase* onFortuneFinishFulled = nullptr;
  EventArchitecture::GameEventBase* onShowExtraBattery = nullptr;
  // Whether batteries added at the finish reached would earn anything there;
  // the extra-battery offer is made only then. Unset: always.
  std::function<bool()> extraBatteriesPay;

  // ---- the chain ----
  // Takes a battery from the pool and places it behind the last one.
  void SpawnBattery();
  void Add(Battery* battery);
  // Takes the battery out and re-elects (and re-arms) the first battery.
  void Remove(Battery* battery);
  void Clear();
  int GetBatteryCount() const;
  Battery* GetBatteryByIndex(int index) const;
  Battery* GetFirstBattery() const;
  Battery* GetLastBattery() const;
  const std::vector<Battery*>& Batteries() const { return batteries; }
  Battery* FirstBattery() const { return firstBattery_; }
  bool IsRotated() const { return isRotated_; }
  // Read-only view of the follower for the HUD's progress bar.
  const engine::SplineFollower* Follower() const { return splineFollower.Get(); }

  // ---- state, for screens, the camera and tests ----
  float Speed() const { return speed_; }
  void SetSpeed(float target);
  void StartSpiralAnimation();
  bool IsReachedFinish() const { return isReachedFinish_; }
  bool IsReachedBulbFinish() const { return isReachedBulbFinish_; }
  bool IsReachedMobFinish() const { return isReachedMobFinish_; }
  bool IsFortuneFinishFulled() const { return isFortuneFinishFulled_; }
  bool IsFinishBatteriesSpawned() const { return isFinishBatteriesSpawned_; }

  void OnCreate() override;
  void OnDeactivate() override;

 private:
  void OnAwakeEvent() override;
  void OnBatteryCountChanged(int count);
  void SubscribeChannels();
  void SubscribeHub();
  void StartRunSpeed();
  void UpdateRunSpeed();
  void SetFollow(bool follow);
  void StartWalkOn();
  void WalkOn();
  const GameConfigs& Configs() const;

  Battery* firstBattery_ = nullptr;
  bool isRotated_ = false;
  bool isReachedFinish_ = false;
  bool isReachedBulbFinish_ = false;
  bool isReachedMobFinish_ = false;
  bool isFortuneFinishFulled_ = false;
  bool isFinishBatteriesSpawned_ = false;
  float speed_ = 0;
  engine::ScopedSubscription runSpeed_;
  engine::ScopedSubscription walkOn_;
  bool walkingOn_ = false;
  // The hub's channels are heard only while the container is active.
  engine::CompositeSubscription hubSubscriptions_;
};

}  // namespace game
