/*
 * Finds what the colliders of sensor bodies touch and stages those pairs with the pair tracker.
 * Find first lists everything that moves, then takes each sensor's probes through two sets of
 * objects: nearby statics, cached per probe and renewed by Gather when outdated, and the moving
 * list, rebuilt on each call. Both sets pass a trigger and layer filter and a bounding box check
 * before Test decides, by an exact search for spheres and capsules against boxes and by Bullet's
 * narrowphase for other shapes.
 */
#include "engine/physics/SensorSweep.h"

#include "engine/physics/BodyProxy.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/PairTracker.h"

#include <algorithm>

namespace engine::bullet {
namespace {

// How far a sensor's collider may wander before it gathers its neighbours
// again: a battery at run speed crosses it in a handful of steps.
constexpr btScalar kNearMargin = 1.0;
// Each step keeps about 0.618 of the interval, so 28 steps narrow it to roughly 1.4 millionths of
// the segment.
constexpr int kSearchSteps = 28;

bool Inside(const btVector3& min, const btVector3& max, const btVector3& outerMin, const btVector3& outerMax) {
  return min.x() >= outerMin.x() && min.y() >= outerMin.y() && min.z() >= outerMin.z() && max.x() <= outerMax.x() &&
         max.y() <= outerMax.y() && max.z() <= outerMax.z();
}

// Boxes that merely share a face count as overlapping here; the tests that follow are stricter and
// settle such cases.
bool Overlap(const btVector3& aMin, const btVector3& aMax, const btVector3& bMin, const btVector3& bMax) {
  return aMin.x() <= bMax.x() && aMax.x() >= bMin.x() && aMin.y() <= bMax.y() && aMax.y() >= bMin.y() &&
         aMin.z() <= bMax.z() && aMax.z() >= bMin.z();
}

// Worth an exact test: what the world's pair filter lets through, and only
// where a trigger takes part (a sensor has no contacts).
bool Candidate(const ObjectInfo& probe, const ObjectInfo* other, const LayerMatrix& layers) {
  return other && (probe.trigger || other->trigger) && OverlapFilter::Allows(probe, *other, layers);
}

// Zero for a point in or on the box, which is centred on the origin. With half extents (1, 1, 1),
// the point (2, 0.5, -3) sticks out by 1 and 2 on two axes, giving 1 + 4 = 5.
btScalar SqDistanceToBox(const btVector3& p, const btVector3& half) {
  btScalar d = 0;
  for (int i = 0; i < 3; ++i) {
    const btScalar out = std::abs(p[i]) - half[i];
    if (out > 0) d += out * out;
  }
  return d;
}

// A capsule (segment a-b, radius r; a sphere when a = b) against a box of
// half extents `half`, all in the box's frame. The squared distance from the
// segment to the box is convex along the segment, so a golden-section search
// finds its least value.
bool RoundSegmentTouchesBox(const btVector3& a, const btVector3& b, btScalar r, const btVector3& half) {
  // A cheap way out along the box's own axes: with a half extent of 1, a segment from x = 3 to 5
  // and radius 1.5 comes no nearer than 1.5, so it cannot touch.
  for (int i = 0; i < 3; ++i)
    if (std::min(a[i], b[i]) - r > half[i] || std::max(a[i], b[i]) + r < -half[i]) return false;
  const btScalar r2 = r * r;
  // The search below samples only between the ends, so they are checked here. The comparison is
  // strict: a distance of exactly r is no touch.
  if (SqDistanceToBox(a, half) < r2 || SqDistanceToBox(b, half) < r2) return true;
  const btVector3 ab = b - a;
  // For a sphere, or a capsule of almost no length, the ends have already given the answer.
  if (ab.length2() < btScalar(1e-12)) return false;
  constexpr btScalar kGolden = btScalar(0.6180339887);
  btScalar lo = 0, hi = 1;
  btScalar x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo);
  btScalar f1 = SqDistanceToBox(a + ab * x1, half), f2 = SqDistanceToBox(a + ab * x2, half);
  for (int i = 0; i < kSearchSteps; ++i) {
    if (std::min(f1, f2) < r2) return true;
    // Convexity means the least value cannot lie beyond the worse sample, so that end is cut off.
    // The golden ratio lets the better sample serve again: from samples 0.382 and 0.618 on 0 to 1,
    // hi becomes 0.618 and the new x2 is 0.618 x 0.618 = 0.382, the old x1. Each step thus needs
    // one new distance.
    if (f1 < f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - kGolden * (hi - lo);
      f1 = SqDistanceToBox(a + ab * x1, half);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + kGolden * (hi - lo);
      f2 = SqDistanceToBox(a + ab * x2, half);
    }
  }
  return std::min(f1, f2) < r2;
}

// The exact test for round shapes against boxes; false in `handled` otherwise.
bool RoundAgainstBox(const btCollisionObject& round, const btCollisionObject& box, bool& handled) {
  handled = false;
  const btCollisionShape* rs = round.getCollisionShape();
  const btCollisionShape* bs = box.getCollisionShape();
  if (bs->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
  btVector3 a(0, 0, 0), b(0, 0, 0);
  btScalar r = 0;
  if (rs->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    r = static_cast<const btSphereShape*>(rs)->getRadius();
  } else if (rs->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
    const auto* capsule = static_cast<const btCapsuleShape*>(rs);
    r = capsule->getRadius();
    // Bullet's half height reaches to the centres of the caps, so the segment between them plus
    // the radius covers the whole capsule.
    a[capsule->getUpAxis()] = capsule->getHalfHeight();
    b[capsule->getUpAxis()] = -capsule->getHalfHeight();
  } else {
    return false;
  }
  handled = true;
  // In the box's frame the box is aligned with the axes and centred on the origin, as the distance
  // function expects.
  const btTransform toBox = box.getWorldTransform().inverse() * round.getWorldTransform();
  const btVector3 half = static_cast<const btBoxShape*>(bs)->getHalfExtentsWithMargin();
  return RoundSegmentTouchesBox(toBox * a, toBox * b, r, half);
}

// Bullet's own narrowphase, the algorithm its step would pick for the pair, for
// the shape pairs the exact test does not cover. `otherChild`: the part of a
// compound that touches.
bool NarrowphaseTouch(btCollisionDispatcher& dispatcher, const btDispatcherInfo& info, const btCollisionObject& probe,
                      const btCollisionObject& other, int& otherChild) {
  const btCollisionObjectWrapper a(nullptr, probe.getCollisionShape(), &probe, probe.getWorldTransform(), -1, -1);
  const btCollisionObjectWrapper b(nullptr, other.getCollisionShape(), &other, other.getWorldTransform(), -1, -1);
  btCollisionAlgorithm* algorithm = dispatcher.findAlgorithm(&a, &b, nullptr, BT_CONTACT_POINT_ALGORITHMS);
  if (!algorithm) return false;
  btManifoldResult result(&a, &b);
  algorithm->processCollision(&a, &b, info, &result);
  btManifoldArray manifolds;
  algorithm->getAllContactManifolds(manifolds);
  bool touching = false;
  for (int i = 0; i < manifolds.size() && !touching; ++i) {
    const btPersistentManifold* m = manifolds[i];
    // The manifold may hold the two objects in the other order, so the side is checked before the
    // part's index is read.
    const bool swapped = m->getBody0() != &probe;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      // Bullet also keeps contact points for shapes that are close but still apart; only a
      // negative distance means that they overlap.
      if (pt.getDistance() < 0) {
        touching = true;
        otherChild = swapped ? pt.m_index0 : pt.m_index1;
        break;
      }
    }
  }
  // The algorithm sits in memory owned by the dispatcher, hence the explicit destructor call
  // followed by the release. Its manifolds go with it, so they must be read before this.
  algorithm->~btCollisionAlgorithm();
  dispatcher.freeCollisionAlgorithm(algorithm);
  return touching;
}

struct Neighbours : btBroadphaseAabbCallback {
  const ObjectInfo* probe;
  const LayerMatrix* layers;
  std::vector<const btCollisionObject*>* out;
  bool process(const btBroadphaseProxy* proxy) override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Only statics may be cached, as the others can move between gatherings; those are tested from
    // moving_ instead.
    if (o && o->isStaticObject() && Candidate(*probe, InfoOf(o), *layers)) out->push_back(o);
    return true;
  }
};

}  // namespace

void SensorSweep::Gather(BulletWorld& world, const LayerMatrix& layers, ColliderProxy& probe, const btVector3& min,
                         const btVector3& max) {
  ProbeCache& near = probe.near;
  // A collider spanning 0 to 1 on an axis gathers from -1 to 2, so it can move by up to 1 either
  // way before the list is renewed.
  near.min = min - btVector3(kNearMargin, kNearMargin, kNearMargin);
  near.max = max + btVector3(kNearMargin, kNearMargin, kNearMargin);
  near.generation = world.StaticGeneration();
  near.layer = probe.info.layer;
  near.statics.clear();
  Neighbours gather;
  gather.probe = &probe.info;
  gather.layers = &layers;
  gather.out = &near.statics;
  world.Dynamics().getBroadphase()->aabbTest(near.min, near.max, gather);
}

void SensorSweep::Test(BulletWorld& world, ColliderProxy& probe, const btCollisionObject& other, PairTracker& pairs) {
  const ObjectInfo* info = InfoOf(&other);
  bool handled = false;
  bool touching = RoundAgainstBox(*probe.object, other, handled);
  int otherChild = -1;
  if (!handled)
    touching = NarrowphaseTouch(world.Dispatcher(), world.Dynamics().getDispatchInfo(), *probe.object, other, otherChild);
  if (!touching) return;
  // The exact test leaves otherChild at -1, as it handles only plain boxes, never compounds. A
  // part that cannot be resolved stages nothing.
  ColliderProxy* c = info->isBody ? info->body->SolidAt(otherChild) : info->collider;
  if (c && c != &probe) pairs.Stage(probe, *c);
}

void SensorSweep::Find(BulletWorld& world, const LayerMatrix& layers,
                       const std::vector<std::unique_ptr<BodyProxy>>& bodies, PairTracker& pairs) {
  moving_.clear();
  bool anySensor = false;
  for (const auto& b : bodies) {
    if (!b) continue;
    // Sensors never enter moving_, which is what keeps two of them from meeting.
    if (b->sensor) {
      anySensor = anySensor || !b->probes.empty();
      continue;
    }
    if (!b->inWorld) continue;
    if (!b->info.empty) moving_.push_back(b->body.get());
    for (const ColliderProxy* t : b->triggers)
      if (t->inWorld) moving_.push_back(t->object.get());
  }
  if (!anySensor) return;

  btVector3 min, max, otherMin, otherMax;
  for (const auto& b : bodies) {
    if (!b || !b->sensor) continue;
    for (ColliderProxy* p : b->probes) {
      const btCollisionObject& o = *p->object;
      o.getCollisionShape()->getAabb(o.getWorldTransform(), min, max);
      const ProbeCache& near = p->near;
      // The cached list holds bare pointers, so it is checked against the world's static
      // generation before any of them is used. A new layer also calls for gathering again, because
      // the filter ran with the old one.
      if (near.generation != world.StaticGeneration() || near.layer != p->info.layer ||
          !Inside(min, max, near.min, near.max))
        Gather(world, layers, *p, min, max);
      for (const btCollisionObject* s : p->near.statics) {
        // The list reaches further than the probe does now, so most of the margin is dropped by
        // this box check; an object without a broadphase handle is passed over.
        const btBroadphaseProxy* h = s->getBroadphaseHandle();
        if (h && Overlap(min, max, h->m_aabbMin, h->m_aabbMax)) Test(world, *p, *s, pairs);
      }
      for (const btCollisionObject* m : moving_) {
        if (!Candidate(p->info, InfoOf(m), layers)) continue;
        // Worked out from the present transform, so the result does not depend on when the
        // broadphase last updated its box.
        m->getCollisionShape()->getAabb(m->getWorldTransform(), otherMin, otherMax);
        if (Overlap(min, max, otherMin, otherMax)) Test(world, *p, *m, pairs);
      }
    }
  }
}

}  // namespace engine::bullet
