#pragma once
// Internal to engine/physics: the closest-hit ray cast against our colliders.
#include "engine/physics/RaycastHit.h"

#include <btBulletCollisionCommon.h>

#include <cstdint>

namespace engine::bullet {

bool CastRay(const btCollisionWorld& world, const Vec3& origin, const Vec3& direction, float maxDistance,
             uint32_t layerMask, TriggerQuery triggers, RaycastHit& hit);

}  // namespace engine::bullet
