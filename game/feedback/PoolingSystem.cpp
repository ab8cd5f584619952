/*
 * Builds a stock of copies for each registered template and lends out inactive ones. OnFirstFrame
 * fills pooledItems_ in step with poolingItems, so both share an index and the registered list
 * must keep its size and order after the build. The InstantiateItem overloads go through
 * GetPooledItem, place the copy and then activate it; DestroyItem later deactivates it, which
 * makes it free again.
 */
#include "game/feedback/PoolingSystem.h"

#include "engine/reactive/FrameStreams.h"
#include "engine/scene/SceneObject.h"

namespace game {

using engine::SceneObject;

SceneObject& PoolingSystem::MakeCopy(size_t entry) {
  SceneObject& copy = engine::Instantiate(poolingItems[entry].template_, &GetTransform(), false);
  pooledItems_[entry].emplace_back(&copy);
  return copy;
}

void PoolingSystem::OnFirstFrame() {
  // GetPooledItem may have built the stock earlier; a second build would drop the copies already
  // listed.
  if (built_) return;
  built_ = true;
  pooledItems_.assign(poolingItems.size(), {});
  for (size_t i = 0; i < poolingItems.size(); ++i) {
    int n = poolingItems[i].amount;
    // An entry left at amount 0 gets the default, 10 copies unless changed.
    if (n <= 0) n = defaultPoolAmount;
    for (int k = 0; k < n; ++k) MakeCopy(i);
  }
}

// The copy comes back still inactive, so a second call before it is activated can return the same
// one.
SceneObject* PoolingSystem::GetPooledItem(const std::string& itemType) {
  // Requests before the first frame still find a built stock.
  if (!built_) OnFirstFrame();
  for (size_t i = 0; i < poolingItems.size(); ++i) {
    // With duplicate names the first entry is used and later ones are not reached.
    if (poolingItems[i].template_.name != itemType) continue;
    for (auto& w : pooledItems_[i])
      if (SceneObject* o = w.Get(); o && !o->ActiveInHierarchy()) return o;
    if (!poolExpand) return nullptr;
    return &MakeCopy(i);
  }
  return nullptr;
}

SceneObject* PoolingSystem::InstantiateItem(const std::string& itemType) {
  SceneObject* o = GetPooledItem(itemType);
  if (o) o->SetActive(true);
  return o;
}

SceneObject* PoolingSystem::InstantiateItem(const std::string& itemType, const engine::Vec3& position) {
  SceneObject* o = GetPooledItem(itemType);
  if (!o) return nullptr;
  // Placed before activation, so the copy does not become active at its last position.
  o->GetTransform().SetPosition(position);
  o->SetActive(true);
  return o;
}

SceneObject* PoolingSystem::InstantiateItem(const std::string& itemType, const engine::Vec3& position,
                                            const engine::Quat& rotation) {
  SceneObject* o = GetPooledItem(itemType);
  if (!o) return nullptr;
  o->GetTransform().SetPositionAndRotation(position, rotation);
  o->SetActive(true);
  return o;
}

SceneObject* PoolingSystem::InstantiateItem(const std::string& itemType, const engine::Vec3& position,
                                            const engine::Quat& rotation, SceneObject& parent) {
  SceneObject* o = GetPooledItem(itemType);
  if (!o) return nullptr;
  o->GetTransform().SetPositionAndRotation(position, rotation);
  o->GetTransform().SetParent(&parent.GetTransform(), true);
  o->SetActive(true);
  return o;
}

void PoolingSystem::DestroyItem(SceneObject& item, float duration) {
  // Held weakly because the item may be gone when the timer fires.
  engine::Weak<SceneObject> weak(&item);
  engine::streams::Timer(duration)
      .Subscribe([this, weak] {
        if (SceneObject* o = weak.Get()) {
          o->GetTransform().SetParent(&GetTransform(), true);
          o->SetActive(false);
        }
      })
      .AddTo(*this);
}

size_t PoolingSystem::CopyCount(const std::string& itemType) const {
  // The second bound gives 0 for a request made before the stock is built.
  for (size_t i = 0; i < poolingItems.size() && i < pooledItems_.size(); ++i)
    if (poolingItems[i].template_.name == itemType) return pooledItems_[i].size();
  return 0;
}

}  // namespace game
