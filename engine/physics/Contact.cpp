/*
 * Resolves the other side through its weak reference at each call, so a destroyed collider yields
 * nullptr, not a dangling pointer.
 */
#include "engine/physics/Contact.h"

#include "engine/physics/Collider.h"

namespace engine {

SceneObject* Contact::OtherObject() const {
  const Collider* c = otherCollider.Get();
  return c ? &c->Owner() : nullptr;
}

Rigidbody* Contact::OtherRigidbody() const {
  const Collider* c = otherCollider.Get();
  return c ? c->AttachedRigidbody() : nullptr;
}

}  // namespace engine
