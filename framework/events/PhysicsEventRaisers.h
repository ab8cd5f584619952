#pragma once
// Raisers driven by the physics notifications of their own scene object:
// TriggerEnter / Stay / Exit for a trigger volume, CollisionEnter / Stay /
// Exit for a solid collider. Each invokes `onHappened` `startDuration`
// seconds after a contact with an object carrying `tag`, while `isEnable` is
// set. The Stay forms start one timer per physics step for as long as the
// contact lasts (the physics world reports a touching pair once per step).
#include "engine/physics/Contact.h"
#include "framework/events/EventRaiser.h"

#include <string>

namespace engine {
class Collider;
}

namespace EventArchitecture {

template <class Payload>
class PhysicsEventRaiser : public EventRaiser {
 public:
  using List = CallbackList<Payload>;

  // Designer-set.
  bool isEnable = true;
  float startDuration = 0;
  std::string tag = "Untagged";

  List& OnHappened() { return *onHappened_; }
  void EnableEvent() { isEnable = true; }
  void DisableEvent() { isEnable = false; }

 protected:
  // The shared test: enabled, tag matches, logged, then the delayed call.
  // `other` is the object whose tag counts; `payload` what the list receives.
  void RaiseIfTagMatches(const engine::SceneObject* other, Payload payload, const char* family);

 private:
  std::shared_ptr<List> onHappened_ = std::make_shared<List>();
};

// The list receives the collider that entered, stayed or left; null when that
// collider is gone by the time the delay has passed.
class TriggerEventRaiser : public PhysicsEventRaiser<engine::Collider*> {
 public:
  void AddListener(const Action<engine::Collider*>& listener) { OnHappened().AddListener(listener); }
  void RemoveListener(const Action<engine::Collider*>& listener) { OnHappened().RemoveListener(listener); }

 protected:
  void Raise(engine::Collider& other);
};

// The list receives the contact as this object saw it.
class CollisionEventRaiser : public PhysicsEventRaiser<const engine::Contact&> {
 protected:
  void Raise(const engine::Contact& contact);
};

class TriggerEnter final : public TriggerEventRaiser {
 public:
  std::string TypeName() const override { return "TriggerEnter"; }
  void OnTriggerEnter(engine::Collider& other) override { Raise(other); }
};

class TriggerStay final : public TriggerEventRaiser {
 public:
  std::string TypeName() const override { return "TriggerStay"; }
  void OnTriggerStay(engine::Collider& other) override { Raise(other); }
};

class TriggerExit final : public TriggerEventRaiser {
 public:
  std::string TypeName() const override { return "TriggerExit"; }
  void OnTriggerExit(engine::Collider& other) override { Raise(other); }
};

class CollisionEnter final : public CollisionEventRaiser {
 public:
  std::string TypeName() const override { return "CollisionEnter"; }
  void OnContactEnter(const engine::Contact& contact) override { Raise(contact); }
};

class CollisionStay final : public CollisionEventRaiser {
 public:
  std::string TypeName() const override { return "CollisionStay"; }
  void OnContactStay(const engine::Contact& contact) override { Raise(contact); }
};

class CollisionExit final : public CollisionEventRaiser {
 public:
  std::string TypeName() const override { return "CollisionExit"; }
  void OnContactExit(const engine::Contact& contact) override { Raise(contact); }
};

}  // namespace EventArchitecture
