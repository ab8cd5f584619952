/*
 * Finds the closest accepted collider along a ray and fills a RaycastHit from it. CastRay refuses
 * unusable input, caps the length and hands Bullet a callback that filters twice: whole objects
 * before the narrow test, then the single part that was hit, since a body is one object whose
 * parts may sit on different layers. The callback keeps the collider beside Bullet's own
 * closest-hit data.
 */
#include "engine/physics/RayQuery.h"

#include "engine/physics/BodyProxy.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine::bullet {
namespace {

// Rays longer than this lose too much precision in single floats.
constexpr float kLongestRay = 1e5f;

class ClosestColliderRay : public btCollisionWorld::ClosestRayResultCallback {
 public:
  ClosestColliderRay(const btVector3& from, const btVector3& to, uint32_t mask, TriggerQuery triggers)
      : ClosestRayResultCallback(from, to), mask_(mask), triggers_(triggers) {
    // Bullet's default group (1) would be rejected by some masks; ours test layers instead.
    m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
    m_collisionFilterMask = btBroadphaseProxy::AllFilter;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const ObjectInfo* info = InfoOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!info) return false;
    if (info->isBody) return !info->empty;  // parts are tested one by one below
    if (info->trigger && triggers_ == TriggerQuery::Ignore) return false;
    return Accepts(*info->collider);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const ObjectInfo* info = InfoOf(r.m_collisionObject);
    if (!info) return m_closestHitFraction;
    ColliderProxy* c = info->collider;
    if (info->isBody) {
      // Bullet numbers the hit child of a compound in the triangle index.
      c = info->body->SolidAt(r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
      // Leaving the fraction untouched lets the ray go on past a refused part, so an accepted one
      // behind it can still be found.
      if (!c || !Accepts(*c)) return m_closestHitFraction;
    }
    collider = c;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }

  ColliderProxy* collider = nullptr;

 private:
  bool Accepts(const ColliderProxy& c) const {
    const int layer = c.collider->Owner().Layer();
    // Layer 3 with a mask of 8 gives 8 >> 3 = 1, so it is accepted.
    return ((mask_ >> layer) & 1u) != 0;
  }
  uint32_t mask_;
  TriggerQuery triggers_;
};

}  // namespace

bool CastRay(const btCollisionWorld& world, const Vec3& origin, const Vec3& direction, float maxDistance,
             uint32_t layerMask, TriggerQuery triggers, RaycastHit& hit) {
  const float length = Length(direction);
  // The negated comparisons also refuse NaN, which would slip through a plain test for small or
  // negative values.
  if (!(length > 1e-12f) || !(maxDistance > 0)) return false;
  const Vec3 dir = direction / length;
  const float reach = std::min(maxDistance, kLongestRay);
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + dir * reach);
  ClosestColliderRay cb(from, to, layerMask, triggers);
  world.rayTest(from, to, cb);
  if (!cb.hasHit() || !cb.collider) return false;
  hit.point = FromBt(cb.m_hitPointWorld);
  hit.normal = Normalized(FromBt(cb.m_hitNormalWorld));
  // The fraction counts along the capped ray, so it is scaled by reach: with maxDistance 1e6,
  // reach is 1e5 and a fraction of 0.002 means 200.
  hit.distance = cb.m_closestHitFraction * reach;
  hit.collider = cb.collider->collider;
  return true;
}

}  // namespace engine::bullet
