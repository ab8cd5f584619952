/*
 * Creates the Bullet body for one Rigidbody and copies its settings over. The constructor starts
 * with an empty shape and says so in `info`; ApplySettings then sets damping, gravity, frozen axes
 * and mass, and can be called again after a change. SolidAt leads from a child shape back to its
 * collider.
 */
#include "engine/physics/BodyProxy.h"

#include "engine/physics/ColliderProxy.h"
#include "engine/time/Clock.h"

#include <cmath>

namespace engine::bullet {
namespace {

// Bullet scales velocity by (1 - damping)^dt each step; this damping makes that
// factor 1 / (1 + drag x dt) at the fixed step.
btScalar DampingFor(float drag) {
  if (drag <= 0) return 0;
  const double dt = Clock::kFixedDelta;
  // Solves (1 - d)^dt = 1 / (1 + drag x dt) for d. If dt were 0.02, a drag of 1 would give 1 -
  // 1.02^-50, about 0.63.
  return static_cast<btScalar>(1.0 - std::pow(1.0 + drag * dt, -1.0 / dt));
}

}  // namespace

// The Bullet body keeps pointers to `motion`, `emptyShape` and `info`, so the proxy must stay at
// one address while the body exists.
BodyProxy::BodyProxy(Rigidbody& rb, uint64_t id_, btDiscreteDynamicsWorld& world_)
    : rigidbody(&rb), id(id_), world(&world_), sensor(rb.IsSensor()) {
  info.body = this;
  info.isBody = true;
  info.empty = true;
  const Transform& t = rb.GetTransform();
  motion.pose = Pose(t.Rotation(), t.Position());
  btRigidBody::btRigidBodyConstructionInfo ci(rb.mass_, &motion, &emptyShape);
  body = std::make_unique<btRigidBody>(ci);
  body->setUserPointer(&info);
  body->setLinearVelocity(ToBt(rb.velocity_));
  body->setAngularVelocity(ToBt(rb.angularVelocity_));
}

BodyProxy::~BodyProxy() = default;

ColliderProxy* BodyProxy::SolidAt(int childIndex) const {
  if (solids.empty()) return nullptr;
  if (!compound) return solids.front();
  if (childIndex < 0 || childIndex >= static_cast<int>(solids.size())) return nullptr;
  return solids[static_cast<size_t>(childIndex)];
}

void BodyProxy::ApplySettings() {
  const Rigidbody& rb = *rigidbody;
  body->setDamping(DampingFor(rb.drag_), DampingFor(rb.angularDrag_));
  body->setAngularFactor(btVector3(rb.frozen_[0] ? 0 : 1, rb.frozen_[1] ? 0 : 1, rb.frozen_[2] ? 0 : 1));
  if (rb.useGravity_) {
    body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(world->getGravity());
  } else {
    // Without this flag Bullet would give the body the world's gravity again when it is added to
    // the world.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(btVector3(0, 0, 0));
  }
  if (!rb.kinematic_ && !body->isKinematicObject()) {
    btVector3 inertia(0, 0, 0);
    // An empty shape has no inertia to calculate, so it stays zero, which Bullet takes as no
    // turning under torque.
    if (!info.empty) body->getCollisionShape()->calculateLocalInertia(rb.mass_, inertia);
    body->setMassProps(rb.mass_, inertia);
    body->updateInertiaTensor();
  }
}

}  // namespace engine::bullet
