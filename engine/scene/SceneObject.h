#pragma once
// A scene object: a name, a tag, a physics layer, an active switch, a
// transform with its place in the hierarchy, and an ordered list of components.
#include "engine/core/Weak.h"
#include "engine/reactive/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

namespace detail {
// One address per type: the key GetComponent remembers its answers under.
template <class T>
inline constexpr char kComponentLookupKey = 0;
}  // namespace detail

class Scene;
class Lifecycle;

inline constexpr const char* kUntagged = "Untagged";

class SceneObject : public Trackable {
 public:
  SceneObject(std::string name, Scene& scene);
  ~SceneObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  // Physics layer number, 0-31.
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  SceneObject* Parent() const;
  Scene& GetScene() const { return *scene_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args);

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // This object first, then its ancestors; inactive ones only when asked.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  // This object first, then its descendants in hierarchy order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  // The hooks any of its components overrides (see HookMaskOf); kept after a
  // removal, so it may claim more than the components left do.
  uint8_t ComponentHooks() const { return componentHooks_; }

  // Requests destruction at the end of the frame (deactivation, then destruction).
  void Destroy();
  bool IsDestroyRequested() const { return destroyRequested_; }

  CompositeSubscription& LifetimeSubscriptions() { return lifetime_; }

  // "<name> (SceneObject)".
  std::string ToString() const;

 private:
  // Transform's hierarchy calls go through Reparent, RootSiblings and SetRootIndex, because a
  // transform has no pointer to the scene.
  friend class Transform;
  friend class Scene;
  friend class SceneManager;
  friend class Lifecycle;

  void AttachComponent(std::unique_ptr<Component> c, uint8_t hookMask);
  void Reparent(Transform* parent, bool worldPositionStays);
  const std::vector<Transform*>& RootSiblings() const;
  void SetRootIndex(int index);
  void RecomputeActiveInHierarchy();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;
  // Called whenever the component list changes (a component added, or destroyed).
  void ForgetLookups() const { lookups_.clear(); }

  std::string name_;
  std::string tag_ = kUntagged;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyRequested_ = false;
  Scene* scene_;
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
  uint8_t componentHooks_ = 0;
  // GetComponent's answers (null ones too) until the component list changes:
  // the same few questions are asked of an object every frame, and each
  // dynamic_cast scan costs a walk of the type tree.
  struct Lookup {
    const void* key;
    void* found;
  };
  mutable std::vector<Lookup> lookups_;
  CompositeSubscription lifetime_;
};

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  // T's constructor runs before AttachComponent sets the owner, so it cannot rely on having one.
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *c;
  // The mask is worked out here, where T is known; AttachComponent sees only a Component.
  AttachComponent(std::move(c), HookMaskOf<T>());
  return ref;
}

template <class T>
T* SceneObject::GetComponent() const {
  const void* key = &detail::kComponentLookupKey<std::remove_cv_t<T>>;
  for (const Lookup& l : lookups_)
    if (l.key == key) return static_cast<T*>(l.found);
  T* found = nullptr;
  for (auto& c : components_)
    if (!c->destroyed_)
      if ((found = dynamic_cast<T*>(c.get()))) break;
  lookups_.push_back({key, const_cast<std::remove_cv_t<T>*>(found)});
  return found;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (!c->destroyed_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = &transform_; t; t = t->Parent()) {
    const SceneObject& o = t->Owner();
    // Skips this object but keeps climbing: from an inactive child of an active parent, the parent
    // can still supply the match.
    if (!includeInactive && !o.activeInHierarchy_) continue;
    if (T* c = o.GetComponent<T>()) return c;
  }
  return nullptr;
}

// Visits this object before its children. With firstOnly, `out` must come in empty, because the
// test after each child takes any entry as a find.
template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  // Ends the whole branch, unlike the upward search: objects below an inactive one are not active
  // in the hierarchy either.
  if (!includeInactive && !activeInHierarchy_) return;
  for (auto& c : components_) {
    if (c->destroyed_) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (Transform* child : transform_.Children()) {
    child->Owner().CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

}  // namespace engine
