#pragma once
// Internal to engine/physics: the Bullet objects of one simulation, and the
// pair filter that decides which collision objects are tested against each other.
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/ObjectInfo.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>

namespace engine::bullet {

inline const ObjectInfo* InfoOf(const btCollisionObject* o) {
  return o ? static_cast<const ObjectInfo*>(o->getUserPointer()) : nullptr;
}

class OverlapFilter : public btOverlapFilterCallback {
 public:
  explicit OverlapFilter(const LayerMatrix& layers) : layers_(layers) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

  // Pairs worth testing: a trigger with anything that moves with a rigid body,
  // solids where at least one body is dynamic; never parts of the same body,
  // never layers that ignore each other.
  static bool Allows(const ObjectInfo& a, const ObjectInfo& b, const LayerMatrix& layers);

 private:
  const LayerMatrix& layers_;
};

class BulletWorld {
 public:
  explicit BulletWorld(const LayerMatrix& layers);
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  btDiscreteDynamicsWorld& Dynamics() { return world_; }
  btCollisionDispatcher& Dispatcher() { return dispatcher_; }

  void Add(btCollisionObject& o);
  void Remove(btCollisionObject& o);
  void Add(btRigidBody& b);
  void Remove(btRigidBody& b);
  // Grows whenever a static object comes, goes or is moved: what sensors
  // remember of the static objects near them is stale after that.
  uint64_t StaticGeneration() const { return staticGeneration_; }
  void StaticMoved() { ++staticGeneration_; }

 private:
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
  OverlapFilter filter_;
  uint64_t staticGeneration_ = 1;
};

}  // namespace engine::bullet
