#pragma once
// A stock of copies per registered template, handed out by the template's
// name. A copy counts as free when it is not active in the hierarchy: an
// effect or battery returns to the pool simply by being deactivated.
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/reactive/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

#include <string>
#include <vector>

namespace game {

struct PoolingItems {
  engine::Prefab template_;  // its name is the item's key
  int amount = 0;
};

class PoolingSystem : public engine::Component {
 public:
  static PoolingSystem* Instance() { return instance_.Get(); }

  std::vector<PoolingItems> poolingItems;
  int defaultPoolAmount = 10;
  bool poolExpand = true;

  engine::SceneObject* GetPooledItem(const std::string& itemType);
  engine::SceneObject* InstantiateItem(const std::string& itemType);
  engine::SceneObject* InstantiateItem(const std::string& itemType, const engine::Vec3& position);
  engine::SceneObject* InstantiateItem(const std::string& itemType, const engine::Vec3& position,
                                       const engine::Quat& rotation);
  engine::SceneObject* InstantiateItem(const std::string& itemType, const engine::Vec3& position,
                                       const engine::Quat& rotation, engine::SceneObject& parent);
  // After `duration` seconds of scaled time, back under the pool and inactive.
  void DestroyItem(engine::SceneObject& item, float duration);

  size_t CopyCount(const std::string& itemType) const;

  void OnCreate() override { instance_ = this; }
  void OnFirstFrame() override;

 private:
  engine::SceneObject& MakeCopy(size_t entry);

  static inline engine::Weak<PoolingSystem> instance_;
  std::vector<std::vector<engine::Weak<engine::SceneObject>>> pooledItems_;
  bool built_ = false;
};

}  // namespace game
