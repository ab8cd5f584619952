#pragma once
// What a contact notification tells each of the two colliders involved. Every
// value is seen from the receiving side: `thisCollider` is the receiver's
// collider (or one of its rigid body's), `otherCollider` the one it touches.
#include "engine/core/Math.h"
#include "engine/core/Weak.h"

#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

struct ContactPoint {
  // World position, midway between the two surfaces.
  Vec3 point{0, 0, 0};
  // World unit normal pointing from the other collider toward this one.
  Vec3 normal{0, 0, 0};
  // Gap between the surfaces; negative while they overlap.
  float separation = 0;
};

struct Contact {
  Weak<Collider> thisCollider;
  Weak<Collider> otherCollider;
  // Empty in exit notifications.
  std::vector<ContactPoint> points;
  // Total impulse the step applied to this side (newton seconds).
  Vec3 impulse{0, 0, 0};
  // The other body's velocity minus this one's, as they were before the step.
  Vec3 relativeVelocity{0, 0, 0};

  Collider* Other() const { return otherCollider.Get(); }
  // nullptr once the other collider is gone.
  SceneObject* OtherObject() const;
  Rigidbody* OtherRigidbody() const;
};

}  // namespace engine
