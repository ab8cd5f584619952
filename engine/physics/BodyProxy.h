#pragma once
// Internal to engine/physics: the world's record of one registered rigid body
// and the Bullet body made for it.
#include "engine/physics/BulletMath.h"
#include "engine/physics/ObjectInfo.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::bullet {

struct ColliderProxy;

// Kinematic poses reach Bullet through here; it reads them at the start of the step.
class PoseState : public btMotionState {
 public:
  void getWorldTransform(btTransform& t) const override { t = pose; }
  void setWorldTransform(const btTransform& t) override { pose = t; }
  btTransform pose = btTransform::getIdentity();
};

struct BodyProxy {
  BodyProxy(Rigidbody& rb, uint64_t id, btDiscreteDynamicsWorld& world);
  ~BodyProxy();

  static BodyProxy* Of(const Rigidbody& rb) { return rb.proxy_; }

  // The solid collider behind a child index Bullet reports (ignored unless compound).
  ColliderProxy* SolidAt(int childIndex) const;
  // Damping, gravity, frozen axes and, for dynamic bodies, mass.
  void ApplySettings();
  bool Kinematic() const { return rigidbody->kinematic_; }
  Vec3& StoredVelocity() { return rigidbody->velocity_; }
  Vec3& StoredAngularVelocity() { return rigidbody->angularVelocity_; }
  Vec3& PendingForce() { return rigidbody->pendingForce_; }

  Rigidbody* rigidbody;
  uint64_t id;
  size_t slot = 0;
  btDiscreteDynamicsWorld* world;

  ObjectInfo info;
  PoseState motion;
  btEmptyShape emptyShape;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderProxy*> solids;    // by id: the compound's children in order
  std::vector<ColliderProxy*> triggers;  // attached triggers with objects of their own
  std::vector<ColliderProxy*> probes;    // a sensor's colliders: objects kept out of the Bullet world

  bool inWorld = false;
  bool sensor = false;  // as placed: follows the rigid body's setting at the next rebuild
  bool dirty = true;  // shape, mass or kind changed: rebuild at the next sync
  uint64_t seenVersion = 0;
  Vec3 preStepVelocity{0, 0, 0};
};

}  // namespace engine::bullet
