#pragma once
// Base of the collision shapes placed on scene objects.
//
// A collider follows its object's world transform, the object's scale applied
// to the shape. It moves with the nearest active rigid body on its object or
// an ancestor (all solid colliders under one body form one compound shape);
// without one it is static. Code may move any collider by moving its object:
// the physics world picks the change up at its next step or query.
//
// A trigger does not collide; it reports overlaps (OnTriggerEnter / Stay /
// Exit). Only active, enabled colliders are in the world: one that is disabled
// or whose object is deactivated leaves it and reports nothing more, not even
// an exit. See PhysicsWorld.h for when notifications are sent.
#include "engine/physics/ColliderShape.h"
#include "engine/scene/Component.h"

namespace engine {

namespace bullet {
struct ColliderProxy;
}
class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
 public:
  ~Collider() override;

  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);

  // The rigid body this collider moves with, or nullptr when it is static.
  Rigidbody* AttachedRigidbody() const;
  // True while the collider takes part in a physics world.
  bool InWorld() const { return proxy_ != nullptr; }

  virtual ColliderShape Shape() const = 0;

  void OnActivate() override;
  void OnDeactivate() override;
  void OnDestroy() override;

 protected:
  // Setters of the derived shapes call this after a change.
  void ShapeChanged();
  // Mesh colliders stay static whatever rigid body is above them.
  virtual bool FollowsRigidbody() const { return true; }

 private:
  friend class PhysicsWorld;
  friend struct bullet::ColliderProxy;
  void Leave();

  bool isTrigger_ = false;
  PhysicsWorld* world_ = nullptr;
  bullet::ColliderProxy* proxy_ = nullptr;
};

}  // namespace engine
