/*
 * Assembles the chain's scene objects in one pass: it registers the pool item, creates the
 * container with its follower and first battery, then creates steering. Settings are copied by
 * pointer into the component fields, and the container and steering share the same configs and
 * channels. The result holds plain pointers to what was built and owns none of it.
 */
#include "game/battery/ChainBuilder.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/Prefab.h"
#include "engine/spline/SplineFollower.h"
#include "game/battery/Battery.h"
#include "game/battery/BatteryContainer.h"
#include "game/battery/BatteryPrefab.h"
#include "game/battery/MovementHandler.h"
#include "game/feedback/PoolingSystem.h"

#include <algorithm>

namespace game {

ChainObjects BuildChain(engine::Scene& scene, const ChainSettings& s) {
  // The batch lasts until the function returns, so fields a component needs when it starts must be
  // set before then.
  engine::Lifecycle::Batch batch(engine::Runtime::Current().GetLifecycle());
  ChainObjects out;
  const ChainChannels& c = s.channels;

  if (s.pool) {
    auto& items = s.pool->poolingItems;
    // An item already listed under this name is kept with its own stock, and poolStock is then
    // ignored. Matching by name also prevents a duplicate when the pool is reused.
    const bool has = std::any_of(items.begin(), items.end(),
                                 [](const PoolingItems& i) { return i.template_.name == kBatteryPrefabName; });
    if (!has) items.push_back({MakeBatteryPrefab(), s.poolStock});
  }

  engine::SceneObject& object = scene.CreateObject("BatteryContainer");
  out.follower = &object.AddComponent<engine::SplineFollower>();
  out.follower->SetPath(s.path);
  BatteryContainer& container = object.AddComponent<BatteryContainer>();
  container.gameConfigs = s.configs;
  container.gameManager = s.gameManager;
  container.splineFollower = out.follower;
  container.onGameStart = c.onGameStart;
  container.onGameEnded = c.onGameEnded;
  container.onReachedFinish = c.onReachedFinish;
  container.onReachedBulbFinish = c.onReachedBulbFinish;
  container.onReachedMobFinish = c.onReachedMobFinish;
  container.onReachedFortuneFinish = c.onReachedFortuneFinish;
  container.onFinishAllSocketsReserved = c.onFinishAllSocketsReserved;
  container.onFinishFulled = c.onFinishFulled;
  container.onFortuneFinishFulled = c.onFortuneFinishFulled;
  container.onShowExtraBattery = c.onShowExtraBattery;
  // Made straight from the prefab, not drawn from the pool, so the chain has its first battery
  // even when no pool is given. Parenting it to the container makes it ride along with the
  // follower.
  engine::SceneObject& first = engine::Instantiate(MakeBatteryPrefab(), &object.GetTransform());
  out.firstBattery = first.GetComponent<Battery>();
  // Parenting alone does not put a battery in the chain; the list does, and it must hold this one
  // before the container starts.
  container.batteries.push_back(out.firstBattery);
  out.container = &container;

  // Steering lives on its own scene object and gets no pointer to the container here.
  MovementHandler& steering = scene.CreateObject("MovementHandler").AddComponent<MovementHandler>();
  steering.gameConfigs = s.configs;
  steering.onGameStart = c.onGameStart;
  steering.onGameEnded = c.onGameEnded;
  steering.onReachedFinish = c.onReachedFinish;
  steering.onReachedBulbFinish = c.onReachedBulbFinish;
  steering.onReachedMobFinish = c.onReachedMobFinish;
  steering.onFinishFulled = c.onFinishFulled;
  out.steering = &steering;
  return out;
}

}  // namespace game
