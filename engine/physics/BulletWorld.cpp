/*
 * Wraps a Bullet world and decides which pairs of objects it tests. Objects are added with groups
 * and masks open to all, so OverlapFilter alone chooses, using the ObjectInfo behind each object's
 * user pointer. Adding or removing a static object also advances the static generation.
 */
#include "engine/physics/BulletWorld.h"

namespace engine::bullet {
namespace {
// Our filter decides every pair; groups and masks only have to let it run.
constexpr int kGroup = btBroadphaseProxy::AllFilter;
constexpr int kMask = btBroadphaseProxy::AllFilter;
}  // namespace

bool OverlapFilter::Allows(const ObjectInfo& a, const ObjectInfo& b, const LayerMatrix& layers) {
  if (a.body && a.body == b.body) return false;
  if ((a.isBody && a.empty) || (b.isBody && b.empty)) return false;
  if (!a.body && !b.body) return false;
  if (!layers.Collides(a.layer, b.layer)) return false;
  // Triggers skip only the dynamic test below: a static trigger and a kinematic body pass, while a
  // static solid and a kinematic body do not.
  if (a.trigger || b.trigger) return true;
  return (a.isBody && a.dynamic) || (b.isBody && b.dynamic);
}

bool OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  const ObjectInfo* ia = InfoOf(static_cast<const btCollisionObject*>(a->m_clientObject));
  const ObjectInfo* ib = InfoOf(static_cast<const btCollisionObject*>(b->m_clientObject));
  // An object without an ObjectInfo is paired with nothing.
  return ia && ib && Allows(*ia, *ib, layers_);
}

BulletWorld::BulletWorld(const LayerMatrix& layers) : filter_(layers) {
  world_.getPairCache()->setOverlapFilterCallback(&filter_);
  // Static objects are re-boxed when code moves them; the rest never sleep.
  world_.setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() {
  // Runs from the back because each removal shrinks the list. The objects are not owned here and
  // must still exist at this point.
  for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i)
    world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
}

void BulletWorld::Add(btCollisionObject& o) {
  world_.addCollisionObject(&o, kGroup, kMask);
  if (o.isStaticObject()) StaticMoved();
}
void BulletWorld::Remove(btCollisionObject& o) {
  if (o.isStaticObject()) StaticMoved();
  world_.removeCollisionObject(&o);
}
void BulletWorld::Add(btRigidBody& b) { world_.addRigidBody(&b, kGroup, kMask); }
void BulletWorld::Remove(btRigidBody& b) { world_.removeRigidBody(&b); }

}  // namespace engine::bullet
