#pragma once
// Places the game's effects: the collect counter (a scene object of its
// own) and the pooled effects, fetched from the pool under their templates'
// names.
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace engine {
class SceneObject;
}

namespace game {

class CollectFX;

class VFXSpawner : public engine::Component {
 public:
  // The first spawner created stays published while it lives.
  static VFXSpawner* Instance() { return instance_.Get(); }

  // ---- designer-set ----
  engine::Weak<CollectFX> collectFXTemplate;
  // Used for their names only; each must be registered with the pool.
  engine::Prefab socketFXTemplate;
  engine::Prefab upgradeFXTemplate;
  engine::Prefab explodeFXTemplate;
  engine::Prefab gemCannon;
  engine::Prefab celebrationFXTemplate;

  // `rotation` and `parent` are accepted for the callers' sake and not used.
  void SpawnCollectFX(const engine::Vec3& origin, const engine::Quat& rotation, engine::SceneObject& parent);
  // `delay` and `zPos` are accepted and not used: the spark shows at once.
  void SpawnSocketFX(const engine::Vec3& origin, const engine::Quat& rotation, engine::SceneObject& parent,
                     float delay, float zPos);
  void SpawnExplodeFX(const engine::Vec3& position);
  void SpawnGemCannonFX(const engine::Vec3& position);
  // The upgrade burst at `position` (the shop shows it at the chain's first battery).
  void PlayUpgradeFX(const engine::Vec3& position);
  // The spark of a socket at a world point, with no socket (a battery spent at a finish).
  void SpawnSparkFX(const engine::Vec3& position);
  // A finish's celebration at `position`, as its payoff ends.
  void SpawnCelebrationFX(const engine::Vec3& position);

  void OnCreate() override;
  std::string TypeName() const override { return "VFXSpawner"; }

 private:
  static inline engine::Weak<VFXSpawner> instance_;
};

}  // namespace game
