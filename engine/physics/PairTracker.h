#pragma once
// Internal to engine/physics: finds the colliders touching after a step and
// turns them, with the previous step's, into enter / stay / exit notifications.
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

namespace engine::bullet {

struct ColliderProxy;

struct Notification {
  enum class Phase : uint8_t { Enter, Stay, Exit };
  Phase phase = Phase::Enter;
  bool trigger = false;
  // `a` is the older collider; contact values are seen from its side.
  Weak<Collider> a, b;
  uint64_t idA = 0, idB = 0;
  std::vector<ContactPoint> points;
  Vec3 impulse{0, 0, 0};
  Vec3 velocityA{0, 0, 0}, velocityB{0, 0, 0};
};

class PairTracker {
 public:
  // Before the step: trigger overlaps must come from this step's narrowphase
  // alone. Bullet keeps old points while shapes slide apart along the old
  // normal, which would keep a ball that left a trigger "inside" for a step or two.
  static void DropTriggerPoints(btCollisionDispatcher& dispatcher);
  // Reads the dispatcher's contact manifolds: one entry per pair of colliders,
  // however many manifolds Bullet keeps for it. Trigger pairs count while the
  // shapes overlap; contact pairs while they touch within a small tolerance.
  // Contact pairs count only where a component of either side hears contacts.
  void Update(btCollisionDispatcher& dispatcher, std::vector<Notification>& out);
  // A trigger pair found outside Bullet's pair cache (sensors); counted at the next Update.
  void Stage(ColliderProxy& x, ColliderProxy& y);
  // The collider left the world: its pairs end without an exit.
  void Forget(uint64_t colliderId);
  size_t PairCount() const { return previous_.size(); }

 private:
  struct Pair {
    bool trigger = false;
    uint64_t lo = 0, hi = 0;
    ColliderProxy* a = nullptr;  // the one with id `lo`
    ColliderProxy* b = nullptr;
    std::vector<ContactPoint> points;
    Vec3 impulse{0, 0, 0};
  };
  static bool Before(const Pair& x, const Pair& y);
  static bool Same(const Pair& x, const Pair& y) { return x.trigger == y.trigger && x.lo == y.lo && x.hi == y.hi; }
  void Collect(btCollisionDispatcher& dispatcher);
  static Notification Make(Notification::Phase phase, const Pair& p);

  std::vector<Pair> previous_;
  std::vector<Pair> current_;
  std::vector<Pair> staged_;
};

}  // namespace engine::bullet
