#pragma once
// Game-facing view of the current runtime's physics world (see PhysicsWorld.h).
// Calling these without a PhysicsWorld in the runtime is a setup error and throws.
#include "engine/camera/Camera.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <limits>
#include <string>

namespace engine {

class PhysicsWorld;

struct Physics {
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static PhysicsWorld& World();

  static Vec3 Gravity();
  static void SetGravity(const Vec3& gravity);

  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  // By the names of the runtime's layer table; an unknown name changes nothing.
  static void IgnoreLayerCollision(const std::string& a, const std::string& b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);

  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                      RaycastHit& hit, TriggerQuery triggers = TriggerQuery::Collide);
  // Rays from Camera::ScreenPointToRay and the like.
  static bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& hit,
                      TriggerQuery triggers = TriggerQuery::Collide);
};

}  // namespace engine
