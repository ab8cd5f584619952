/*
 * Forwards static calls to the physics world of the current runtime. The world is looked up anew
 * at each call and nothing is cached, so a change of runtime takes effect at once.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Runtime.h"

#include <stdexcept>

namespace engine {

// Throws rather than returning null, which lets the forwarding functions below use the result
// unchecked.
PhysicsWorld& Physics::World() {
  PhysicsWorld* w = PhysicsWorld::Current();
  if (!w) throw std::logic_error("the current runtime has no engine::PhysicsWorld");
  return *w;
}

Vec3 Physics::Gravity() { return World().Gravity(); }
void Physics::SetGravity(const Vec3& gravity) { World().SetGravity(gravity); }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { World().IgnoreLayerCollision(a, b, ignore); }

void Physics::IgnoreLayerCollision(const std::string& a, const std::string& b, bool ignore) {
  const LayerTable& table = Runtime::Current().GetLayers();
  const int la = table.NameToLayer(a);
  const int lb = table.NameToLayer(b);
  // Layer 0 is valid, so only a negative index means an unknown name. If both names are unknown,
  // the warning gives the first. The world is not looked up in that case, so nothing throws.
  if (la < 0 || lb < 0) {
    Log::Warning("IgnoreLayerCollision: no layer named '{}'", la < 0 ? a : b);
    return;
  }
  World().IgnoreLayerCollision(la, lb, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) { return World().IsLayerCollisionIgnored(a, b); }

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                      RaycastHit& hit, TriggerQuery triggers) {
  return World().Raycast(origin, direction, maxDistance, layerMask, hit, triggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& hit, TriggerQuery triggers) {
  return World().Raycast(ray.origin, ray.direction, maxDistance, layerMask, hit, triggers);
}

}  // namespace engine
