#pragma once
// A body moved by the physics world. Dynamic bodies fall, collide and are
// written back into their object's transform after each step; kinematic ones
// follow their transform and push dynamic bodies out of the way. Moving a
// dynamic body's object by code teleports it and keeps its velocity.
// Bodies never sleep: the game moves most of them every step anyway.
#include "engine/physics/ColliderShape.h"
#include "engine/scene/Component.h"

namespace engine {

namespace bullet {
struct BodyProxy;
}
class PhysicsWorld;

enum class ForceMode {
  Force,           // continuous: over the next step, velocity gain = force x step time / mass
  Impulse,         // at once: velocity gain = impulse / mass
  VelocityChange,  // at once: velocity gain as given, whatever the mass
  Acceleration,    // continuous: over the next step, velocity gain = acceleration x step time
};

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  float Mass() const { return mass_; }
  // Kilograms; kept above zero so a dynamic body never turns static.
  void SetMass(float mass);
  // Each step the velocity is divided by (1 + drag x step time).
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool IsKinematic() const { return kinematic_; }
  // A body that turns dynamic starts at rest.
  void SetKinematic(bool kinematic);
  // A sensor is placed by code alone and only finds the triggers it overlaps
  // (and, through triggers of its own, any collider): it stays out of the
  // broadphase and the solver, feels no gravity or force, pushes nothing, is
  // not hit by ray casts and does not meet other sensors. Moving one costs no
  // tree update; its trigger notifications are those of a kinematic body.
  bool IsSensor() const { return sensor_; }
  void SetSensor(bool sensor);

  // Units per second. Kinematic bodies report the velocity of their last move
  // and ignore the setter.
  Vec3 Velocity() const;
  void SetVelocity(const Vec3& velocity);
  // Radians per second, in world space; frozen axes stay at zero.
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(const Vec3& velocity);

  // Frozen axes (world space) are not turned by contacts or forces.
  bool IsRotationFrozen(Axis axis) const { return frozen_[static_cast<int>(axis)]; }
  void FreezeRotation(Axis axis, bool frozen);
  void FreezeRotation(bool frozen);

  // Ignored by kinematic bodies.
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);

  // The pose the physics world holds: as of the last step or sync, or the
  // transform's while the body is not in a world.
  Vec3 Position() const;
  Quat Rotation() const;

  void OnActivate() override;
  void OnDeactivate() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend struct bullet::BodyProxy;
  void Leave();
  void SettingsChanged();

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool kinematic_ = false;
  bool sensor_ = false;
  bool frozen_[3] = {false, false, false};
  // Velocities while the body is not in a world; they seed it when it enters.
  Vec3 velocity_{0, 0, 0};
  Vec3 angularVelocity_{0, 0, 0};
  // Continuous forces gathered until the next step.
  Vec3 pendingForce_{0, 0, 0};
  PhysicsWorld* world_ = nullptr;
  bullet::BodyProxy* proxy_ = nullptr;
};

}  // namespace engine
