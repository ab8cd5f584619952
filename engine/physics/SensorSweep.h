#pragma once
// Internal to engine/physics: finds what the colliders of sensor bodies
// overlap, without putting them into the broadphase. Each collider keeps the
// static objects near it (ProbeCache) and gathers them again only when it
// leaves the box they were gathered for, or when a static object came, went or
// moved; the few objects that move with rigid bodies are tested every step.
// Overlaps are exact for spheres and capsules against boxes; other shape pairs
// go through Bullet's own narrowphase.
#include "engine/physics/BulletWorld.h"
#include "engine/physics/LayerMatrix.h"

#include <memory>
#include <vector>

namespace engine::bullet {

struct BodyProxy;
struct ColliderProxy;
class PairTracker;

class SensorSweep {
 public:
  // Run after the sync and before the step, so every pose is the one Bullet's
  // own narrowphase will test this step; stages the pairs found into `pairs`.
  void Find(BulletWorld& world, const LayerMatrix& layers, const std::vector<std::unique_ptr<BodyProxy>>& bodies,
            PairTracker& pairs);

 private:
  void Gather(BulletWorld& world, const LayerMatrix& layers, ColliderProxy& probe, const btVector3& min,
              const btVector3& max);
  void Test(BulletWorld& world, ColliderProxy& probe, const btCollisionObject& other, PairTracker& pairs);

  std::vector<const btCollisionObject*> moving_;  // this step's objects that move with a rigid body
};

}  // namespace engine::bullet
