#pragma once
// The chain's part of the "Game" scene: the container riding the run's path
// with the first battery placed in it, steering, and the pool's "Battery"
// item. Built as one batch, so every component starts fully wired.
#include "engine/scene/Scene.h"

namespace engine {
class SplinePath;
class SplineFollower;
}  // namespace engine
namespace EventArchitecture {
class GameEventBase;
}

namespace game {

class Battery;
class BatteryContainer;
class GameConfigs;
class GameManager;
class MovementHandler;
class PoolingSystem;

struct ChainChannels {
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
};

struct ChainSettings {
  GameConfigs* configs = nullptr;
  GameManager* gameManager = nullptr;
  ChainChannels channels;
  engine::SplinePath* path = nullptr;  // the run's path
  // Gets the "Battery" item; it must not have had its first frame yet.
  PoolingSystem* pool = nullptr;
  int poolStock = 30;
};

struct ChainObjects {
  BatteryContainer* container = nullptr;
  engine::SplineFollower* follower = nullptr;
  Battery* firstBattery = nullptr;
  MovementHandler* steering = nullptr;
};

// Build the event hub and the tuning handler first: the container reads them when it starts.
ChainObjects BuildChain(engine::Scene& scene, const ChainSettings& settings);

}  // namespace game
