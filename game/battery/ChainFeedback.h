#pragma once
// The chain's calls into the effects spawner and the coin fly-to-counter.
// Those live with the screens; the scene wiring points these hooks at them.
// Until then every hook does nothing, so gameplay runs (and is tested) alone.
#include <functional>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

namespace game {

struct ChainFeedback {
  std::function<void(const engine::Vec3& position)> spawnExplodeFX;
  std::function<void(const engine::Vec3& origin, const engine::Quat& rotation, engine::SceneObject& parent, float delay,
                     float zPos)>
      spawnSocketFX;
  std::function<void(const engine::Vec3& origin, const engine::Quat& rotation, engine::SceneObject& parent)>
      spawnCollectFX;
  std::function<void(const engine::Vec3& position)> spawnGemCannonFX;
  // Flies `amount` coins from a world point to the coin counter.
  std::function<void(const engine::Vec3& position, int amount)> addCoins;

  // The hooks in force; the wiring assigns them, tests too.
  static ChainFeedback& Hooks();
  // Back to doing nothing.
  static void Reset();

  static void SpawnExplodeFX(const engine::Vec3& position);
  static void SpawnSocketFX(const engine::Vec3& origin, const engine::Quat& rotation, engine::SceneObject& parent,
                            float delay, float zPos);
  static void SpawnCollectFX(const engine::Vec3& origin, const engine::Quat& rotation, engine::SceneObject& parent);
  static void SpawnGemCannonFX(const engine::Vec3& position);
  static void AddCoins(const engine::Vec3& position, int amount);
};

}  // namespace game
