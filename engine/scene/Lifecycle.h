#pragma once
// The lifecycle rules of components, in one place.
//
// Creation   A component's OnCreate runs once, the first time its object is
//            active in the hierarchy. Objects made inside a batch (a scene
//            build or a prefab instantiation) are created together when the
//            outermost batch ends, in the order their components were added;
//            outside a batch, AddComponent on an active object creates at once.
//            OnCreate runs whether or not the component is enabled.
// Activation OnActivate runs right after creation and on every later change
//            to "enabled and active in hierarchy". A subtree becoming active
//            is walked parent first; a subtree becoming inactive is walked
//            children first (OnDeactivate). Subscriptions bound to the active
//            period end right after OnDeactivate.
// First frame OnFirstFrame runs once per component, at the next first-frame
//            point of the frame loop after its first activation, and before
//            its first OnFixedStep / OnUpdate / OnLateUpdate.
// Per frame  Only components that override a per-frame hook are visited, in
//            the order they were first activated. One enabled or activated
//            during a pass is first visited on the next pass.
// Destruction Destroy() takes effect at the end of the frame: deactivation
//            (children first), then OnDestroy of every created component
//            (children first), then lifetime subscriptions end and the
//            objects are freed. Scene unloads and quitting destroy at once.
#include "engine/core/Weak.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Component;
class SceneObject;

class Lifecycle {
 public:
  Lifecycle() = default;
  Lifecycle(const Lifecycle&) = delete;
  Lifecycle& operator=(const Lifecycle&) = delete;

  class Batch {
   public:
    explicit Batch(Lifecycle& l) : l_(l) { l_.BeginBatch(); }
    ~Batch() { l_.EndBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Lifecycle& l_;
  };
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();
  bool InBatch() const { return batchDepth_ > 0; }

  uint64_t NextSequence() { return ++sequence_; }

  void ComponentAdded(Component& c);
  // `root`'s active-self or parent changed; updates its subtree and runs hooks.
  void HierarchyChanged(SceneObject& root);
  void SetEnabled(Component& c, bool enabled);
  void RequestDestroy(SceneObject& o);
  void RequestDestroy(Component& c);
  void DestroyNow(SceneObject& o);
  void DestroyNow(Component& c);

  void RunFirstFrames();
  void RunFixedStep();
  void RunUpdate();
  void RunLateUpdate();
  void FlushDestroyed();

  size_t VisitedPerFrame(uint8_t hook) const;

 private:
  struct HookList {
    std::vector<Component*> items;
    int running = 0;
    bool dirty = false;
    void Add(Component& c, int& slot);
    void Remove(int& slot);
    void Compact(int slotIndex);
  };

  void Create(Component& c);
  void Activate(Component& c);
  void Deactivate(Component& c);
  void Register(Component& c);
  void Unregister(Component& c);
  void RunHooks(int listIndex);
  void DestroyTree(SceneObject& o);

  int batchDepth_ = 0;
  uint64_t sequence_ = 0;
  std::vector<std::pair<uint64_t, Weak<Component>>> pendingCreate_;
  std::vector<Weak<Component>> pendingFirstFrame_;
  std::vector<Weak<SceneObject>> destroyObjects_;
  std::vector<Weak<Component>> destroyComponents_;
  HookList lists_[3];
};

}  // namespace engine
