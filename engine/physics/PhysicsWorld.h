#pragma once
// The physics world: one Bullet simulation stepped exactly once per fixed step
// (0.02 s), as a subsystem, so after the components' OnFixedStep and the
// per-step streams. Add it to the runtime before building scenes:
// runtime.AddSubsystem<PhysicsWorld>(). Each step, in order:
//   1. changes made by code are pushed: colliders and bodies that came or went,
//      moved objects (teleports, kinematic targets), layers, shapes, scale;
//      then the colliders of sensor bodies (Rigidbody::SetSensor) are tested
//      against what they may meet, outside Bullet's broadphase;
//   2. the forces gathered since the last step are applied; the world steps;
//   3. dynamic bodies are written back into their transforms;
//   4. the touching pairs are found and compared with the previous step's;
//   5. the enter / stay / exit notifications are delivered.
//
// Notifications
// - Go to the active, enabled components of both colliders' objects, and of
//   the rigid body's object where a collider sits on a child of it; at most
//   one per pair of colliders per step.
// - Trigger: a trigger overlaps another collider or trigger, and at least one
//   of the two moves with a rigid body (dynamic or kinematic). A static trigger
//   reports nothing about static colliders.
// - Contact: two solid colliders touch and at least one belongs to a dynamic
//   body. Kinematic against kinematic or static reports nothing. Contact pairs
//   are tracked only while a component of either side overrides an OnContact*
//   hook, and stays in a trigger are reported only to those that override
//   OnTriggerStay: nobody pays for notifications nobody hears.
// - Sensors report triggers as kinematic bodies do, but never contacts, and
//   two sensors never meet.
// - Layers that ignore each other neither collide nor report.
// - Come from a snapshot taken after the step. Receivers may disable colliders,
//   deactivate, destroy or re-parent objects and change tags: each receiver is
//   checked to be alive and enabled right before its call, and a collider that
//   left the world reports nothing more (no exit). Once a notification has
//   started, both sides hear of it.
// - Order: trigger pairs, then contact pairs, each by the older collider,
//   then the younger; the older collider's side first.
//
// Rigid bodies and compounds: a rigid body's solid colliders form one shape;
// the body's layer (its object's) decides what it collides with, while ray
// casts test each collider's own layer. Triggers under a body keep their own
// layer and follow the body.
//
// Queries first push the changes made by code, so they see colliders where
// their objects are now, not where the last step left them; sensors, which no
// ray hits, are passed over.
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/physics/RaycastHit.h"
#include "engine/runtime/Subsystem.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld : public Subsystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The current runtime's world, or nullptr.
  static PhysicsWorld* Current();

  static Vec3 DefaultGravity() { return {0.0f, -9.81f, 0.0f}; }
  Vec3 Gravity() const;
  void SetGravity(const Vec3& gravity);

  // Layers 0-31; others are ignored. Takes effect at the next step or query.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool IsLayerCollisionIgnored(int a, int b) const;

  // The closest collider on a layer in `layerMask` along the ray, within
  // `maxDistance`. Rays start outside what they hit: a collider around the
  // origin is not reported. A zero direction hits nothing.
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask, RaycastHit& hit,
               TriggerQuery triggers = TriggerQuery::Collide);

  // One physics step (the runtime calls it once per fixed step).
  void OnFixedStep() override;

  // Colliders and rigid bodies registered with the world.
  size_t ColliderCount() const;
  size_t BodyCount() const;
  // Pairs touching after the last step.
  size_t PairCount() const;

 private:
  friend class Collider;
  friend class Rigidbody;
  void Register(Collider& c);
  void Unregister(Collider& c);
  void ColliderChanged(Collider& c);
  void Register(Rigidbody& rb);
  void Unregister(Rigidbody& rb);
  void BodyKindChanged(Rigidbody& rb);
  void SensorChanged(Rigidbody& rb);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
