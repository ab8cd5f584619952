/*
 * Holds a body's settings and sends its motion to wherever it lives at the moment: the Bullet body
 * while there is a proxy, the component's own fields otherwise. Settings are stored first and then
 * applied through the proxy, if any. Activation registers with the current world, and
 * deactivation, destruction and the destructor share one way out. Continuous forces are only
 * gathered here, while impulses change the velocity at once.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/BodyProxy.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

namespace {
constexpr float kMinMass = 1e-6f;
}

Rigidbody::~Rigidbody() { Leave(); }

void Rigidbody::OnActivate() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->Register(*this);
}

void Rigidbody::OnDeactivate() { Leave(); }
void Rigidbody::OnDestroy() { Leave(); }

void Rigidbody::Leave() {
  if (world_) world_->Unregister(*this);
}

void Rigidbody::SettingsChanged() {
  if (proxy_) proxy_->ApplySettings();
}

void Rigidbody::SetMass(float mass) {
  // Zero and negative masses are raised to kMinMass, which also keeps the division by mass_ in
  // AddForce finite for ordinary impulses.
  mass_ = std::max(mass, kMinMass);
  SettingsChanged();
}

void Rigidbody::SetDrag(float drag) {
  drag_ = std::max(drag, 0.0f);
  SettingsChanged();
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
  SettingsChanged();
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  SettingsChanged();
}

void Rigidbody::SetKinematic(bool kinematic) {
  // Without this return, a repeated call would wipe the gathered force and, on a dynamic body, its
  // velocities.
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  if (!kinematic) {
    velocity_ = Vec3(0, 0, 0);
    angularVelocity_ = Vec3(0, 0, 0);
  }
  pendingForce_ = Vec3(0, 0, 0);
  if (world_) world_->BodyKindChanged(*this);
}

void Rigidbody::SetSensor(bool sensor) {
  if (sensor_ == sensor) return;
  sensor_ = sensor;
  // Either way the body starts at rest: a sensor has no motion of its own.
  velocity_ = Vec3(0, 0, 0);
  angularVelocity_ = Vec3(0, 0, 0);
  pendingForce_ = Vec3(0, 0, 0);
  if (world_) world_->SensorChanged(*this);
}

Vec3 Rigidbody::Velocity() const { return proxy_ ? FromBt(proxy_->body->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const Vec3& velocity) {
  if (kinematic_ || sensor_) return;
  if (proxy_) {
    proxy_->body->setLinearVelocity(ToBt(velocity));
  } else {
    velocity_ = velocity;
  }
}

Vec3 Rigidbody::AngularVelocity() const {
  return proxy_ ? FromBt(proxy_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& velocity) {
  if (kinematic_) return;
  Vec3 v = velocity;
  for (int i = 0; i < 3; ++i)
    if (frozen_[i]) v[i] = 0;
  if (proxy_) {
    proxy_->body->setAngularVelocity(ToBt(v));
  } else {
    angularVelocity_ = v;
  }
}

void Rigidbody::FreezeRotation(Axis axis, bool frozen) {
  frozen_[static_cast<int>(axis)] = frozen;
  // Passing the present spin back through the setter clears the axes just frozen, so frozen_ has
  // to be set first: (1, 2, 3) with index 1 frozen becomes (1, 0, 3).
  if (frozen) SetAngularVelocity(AngularVelocity());
  SettingsChanged();
}

void Rigidbody::FreezeRotation(bool frozen) {
  for (bool& f : frozen_) f = frozen;
  if (frozen) SetAngularVelocity(AngularVelocity());
  SettingsChanged();
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (kinematic_ || sensor_) return;
  switch (mode) {
    case ForceMode::Force: pendingForce_ += force; break;
    // Scaled by the mass at the time of the call, to cancel the later division: with mass 2, an
    // acceleration of 3 gathers a force of 6.
    case ForceMode::Acceleration: pendingForce_ += force * mass_; break;
    case ForceMode::Impulse: SetVelocity(Velocity() + force / mass_); break;
    case ForceMode::VelocityChange: SetVelocity(Velocity() + force); break;
  }
}

Vec3 Rigidbody::Position() const {
  // A sensor is asked about separately because its Bullet transform counts although it stays out
  // of the simulation.
  if (proxy_ && (proxy_->inWorld || proxy_->sensor)) return FromBt(proxy_->body->getWorldTransform().getOrigin());
  return GetTransform().Position();
}

Quat Rigidbody::Rotation() const {
  if (proxy_ && (proxy_->inWorld || proxy_->sensor)) return FromBt(proxy_->body->getWorldTransform().getRotation());
  return GetTransform().Rotation();
}

}  // namespace engine
