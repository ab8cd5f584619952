/*
 * Ties a collider to the physics world: activation registers it, while deactivation, destruction
 * and the destructor all end in Leave. Shape changes and leaving reach the world only while world_
 * is set.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Collider::~Collider() { Leave(); }

void Collider::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
  if (!FollowsRigidbody()) return nullptr;
  // Starts at the collider's own object. An inactive or disabled body is passed over, so one
  // further up can still be found.
  for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
    Rigidbody* rb = t->Owner().GetComponent<Rigidbody>();
    if (rb && rb->IsActiveAndEnabled()) return rb;
  }
  return nullptr;
}

void Collider::OnActivate() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) {
    w->Register(*this);
    return;
  }
  // One flag for all colliders, so the warning is logged once rather than per object.
  static bool warned = false;
  if (!warned) {
    warned = true;
    Log::Warning("{}: no PhysicsWorld in the runtime; colliders do nothing", ToString());
  }
}

void Collider::OnDeactivate() { Leave(); }
void Collider::OnDestroy() { Leave(); }

void Collider::ShapeChanged() {
  if (world_) world_->ColliderChanged(*this);
}

void Collider::Leave() {
  if (world_) world_->Unregister(*this);
}

}  // namespace engine
