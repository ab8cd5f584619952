/*
 * Turns each request for an effect at a world point into a call on one of two sources. The collect
 * effect is a single scene object played again per request; the others are looked up in the pool
 * by template name. Sources are fetched anew on each call, and a missing one makes the request do
 * nothing.
 */
#include "game/feedback/VFXSpawner.h"

#include "engine/scene/SceneObject.h"
#include "game/feedback/CollectFX.h"
#include "game/feedback/PoolingSystem.h"

namespace game {

void VFXSpawner::OnCreate() {
  // A later spawner leaves the published one alone. Once that one is gone the weak reference reads
  // empty, and the next spawner created takes its place.
  if (!instance_) instance_ = this;
}

void VFXSpawner::SpawnCollectFX(const engine::Vec3& origin, const engine::Quat&, engine::SceneObject& parent) {
  // The parent is handed on to Play; only the rotation is dropped.
  if (auto* fx = collectFXTemplate.Get()) fx->Play(origin, &parent);
}

void VFXSpawner::SpawnSocketFX(const engine::Vec3& origin, const engine::Quat& rotation, engine::SceneObject&, float,
                               float) {
  // At the socket's world point, whatever the pool's own pose.
  if (auto* pool = PoolingSystem::Instance()) pool->InstantiateItem(socketFXTemplate.name, origin, rotation);
}

void VFXSpawner::SpawnExplodeFX(const engine::Vec3& position) {
  if (auto* pool = PoolingSystem::Instance()) pool->InstantiateItem(explodeFXTemplate.name, position);
}

void VFXSpawner::SpawnGemCannonFX(const engine::Vec3& position) {
  if (auto* pool = PoolingSystem::Instance()) pool->InstantiateItem(gemCannon.name, position);
}

void VFXSpawner::PlayUpgradeFX(const engine::Vec3& position) {
  if (auto* pool = PoolingSystem::Instance()) pool->InstantiateItem(upgradeFXTemplate.name, position);
}

void VFXSpawner::SpawnSparkFX(const engine::Vec3& position) {
  // Shares the socket's template but passes no rotation.
  if (auto* pool = PoolingSystem::Instance()) pool->InstantiateItem(socketFXTemplate.name, position);
}

void VFXSpawner::SpawnCelebrationFX(const engine::Vec3& position) {
  if (auto* pool = PoolingSystem::Instance()) pool->InstantiateItem(celebrationFXTemplate.name, position);
}

}  // namespace game
