#pragma once
// Base of every behaviour placed on a scene object.
//
// Hooks, in the order the runtime calls them (see Lifecycle.h for the rules):
//   OnCreate      once, when the object is first active in the hierarchy
//                 (for objects built together, after the whole batch exists)
//   OnActivate    each time the component becomes active and enabled
//   OnFirstFrame  once, before the component's first OnFixedStep / OnUpdate
//   OnFixedStep   every physics step (0.02 s of scaled time)
//   OnUpdate      every frame
//   OnLateUpdate  every frame, after all OnUpdate calls
//   OnDeactivate  each time it stops being active and enabled
//   OnDestroy     once, when the object or component is destroyed (only if created)
// Physics notifications (OnTrigger*/OnContact*) arrive inside the physics step.
//
// Override hooks in the public section: the runtime detects which per-frame
// hooks a class overrides, and a component that overrides none costs nothing per frame.
#include "engine/core/Weak.h"
#include "engine/reactive/Subscription.h"

#include <cstdint>
#include <string>

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct Contact;

namespace hooks {
inline constexpr uint8_t kUpdate = 1;
inline constexpr uint8_t kFixedStep = 2;
inline constexpr uint8_t kLateUpdate = 4;
// Not frame hooks: which physics notifications the class overrides, so the
// physics world builds contact data only where someone listens.
inline constexpr uint8_t kTriggerNotices = 8;        // OnTriggerEnter / OnTriggerExit
inline constexpr uint8_t kTriggerStayNotices = 16;   // OnTriggerStay
inline constexpr uint8_t kContactNotices = 32;       // any OnContact*
}  // namespace hooks

class Component : public Trackable {
 public:
  Component() = default;
  ~Component() override;

  SceneObject& Owner() const { return *owner_; }
  Transform& GetTransform() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, created and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;
  bool IsCreated() const { return created_; }
  // The class overrides a hook of these physics notices (hooks::kTriggerNotices ...).
  bool HearsNotices(uint8_t notices) const { return (hookMask_ & notices) != 0; }

  // Requests destruction of this component at the end of the frame.
  void Destroy();

  CompositeSubscription& LifetimeSubscriptions() { return lifetime_; }
  CompositeSubscription& ActivePeriodSubscriptions() { return activePeriod_; }

  // "<object name> (<class>)": used in log lines.
  std::string ToString() const;
  virtual std::string TypeName() const;

  // ---- hooks (called by the runtime only) ----
  virtual void OnCreate() {}
  virtual void OnActivate() {}
  virtual void OnFirstFrame() {}
  virtual void OnFixedStep() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnDeactivate() {}
  virtual void OnDestroy() {}

  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnContactEnter(const Contact& /*contact*/) {}
  virtual void OnContactStay(const Contact& /*contact*/) {}
  virtual void OnContactExit(const Contact& /*contact*/) {}

 private:
  friend class SceneObject;
  friend class Lifecycle;

  SceneObject* owner_ = nullptr;
  uint64_t sequence_ = 0;  // creation order across the whole runtime
  uint8_t hookMask_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool activated_ = false;
  bool firstFrameDone_ = false;
  bool firstFramePending_ = false;
  bool destroyRequested_ = false;
  bool destroyed_ = false;
  int hookSlots_[3] = {-1, -1, -1};

  CompositeSubscription lifetime_;
  CompositeSubscription activePeriod_;
};

template <class T>
constexpr uint8_t HookMaskOf() {
  uint8_t mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::OnUpdate), decltype(&Component::OnUpdate)>) mask |= hooks::kUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnFixedStep), decltype(&Component::OnFixedStep)>)
    mask |= hooks::kFixedStep;
  if constexpr (!std::is_same_v<decltype(&T::OnLateUpdate), decltype(&Component::OnLateUpdate)>)
    mask |= hooks::kLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), decltype(&Component::OnTriggerEnter)> ||
                !std::is_same_v<decltype(&T::OnTriggerExit), decltype(&Component::OnTriggerExit)>)
    mask |= hooks::kTriggerNotices;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), decltype(&Component::OnTriggerStay)>)
    mask |= hooks::kTriggerStayNotices;
  if constexpr (!std::is_same_v<decltype(&T::OnContactEnter), decltype(&Component::OnContactEnter)> ||
                !std::is_same_v<decltype(&T::OnContactStay), decltype(&Component::OnContactStay)> ||
                !std::is_same_v<decltype(&T::OnContactExit), decltype(&Component::OnContactExit)>)
    mask |= hooks::kContactNotices;
  return mask;
}

}  // namespace engine
