#pragma once
// What a ray cast reports about the closest collider it met.
#include "engine/core/Math.h"
#include "engine/core/Weak.h"

namespace engine {

class Collider;

// Whether ray casts stop at trigger volumes. They do unless told otherwise;
// a layer mask that leaves out the triggers' layers is the other way to pass them.
enum class TriggerQuery { Collide, Ignore };

struct RaycastHit {
  Vec3 point{0, 0, 0};
  // Unit surface normal at the point, facing the ray.
  Vec3 normal{0, 0, 0};
  // From the ray's origin to the point.
  float distance = 0;
  // Answers "gone" once the collider is destroyed, so a kept hit is safe to test.
  Weak<Collider> collider;
};

}  // namespace engine
