/*
 * Turns Bullet's contact manifolds into a sorted list of collider pairs without duplicates, then
 * walks it against the previous step's list to find what began, went on or ended. Update() drives
 * this: Collect() fills current_ from the manifolds and from the pairs staged since the last call,
 * and the two lists swap at the end. Pairs hold plain pointers to proxies, so Forget() has to run
 * before a proxy is freed.
 */
#include "engine/physics/PairTracker.h"

#include "engine/physics/BodyProxy.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <limits>

namespace engine::bullet {
namespace {

// Resting bodies hover around zero separation; this keeps their contact from flickering.
constexpr float kContactTolerance = 0.01f;

// A body may carry many colliders, so the child index picks one; another object belongs to a
// single collider. The result can be null, which Collect() skips.
ColliderProxy* Resolve(const ObjectInfo& info, int childIndex) {
  return info.isBody ? info.body->SolidAt(childIndex) : info.collider;
}

// By the time pairs are read the solver has changed the body's velocity, hence the stored one. A
// collider without a body counts as at rest.
Vec3 VelocityOf(const ColliderProxy& c) { return c.body ? c.body->preStepVelocity : Vec3(0, 0, 0); }

// A component of the collider's object, or of its rigid body's, may listen for these notices.
bool Heard(const ColliderProxy& c, uint8_t notices) {
  if (c.collider->Owner().ComponentHooks() & notices) return true;
  return c.body && (c.body->rigidbody->Owner().ComponentHooks() & notices);
}

}  // namespace

void PairTracker::DropTriggerPoints(btCollisionDispatcher& dispatcher) {
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const ObjectInfo* i0 = InfoOf(m->getBody0());
    const ObjectInfo* i1 = InfoOf(m->getBody1());
    if ((i0 && i0->trigger) || (i1 && i1->trigger)) m->clearManifold();
  }
}

// The trigger flag is part of the key: if two touching colliders turn from contact to trigger, the
// old pair exits and a new one enters.
bool PairTracker::Before(const Pair& x, const Pair& y) {
  if (x.trigger != y.trigger) return x.trigger;  // trigger pairs first
  if (x.lo != y.lo) return x.lo < y.lo;
  return x.hi < y.hi;
}

void PairTracker::Collect(btCollisionDispatcher& dispatcher) {
  current_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int count = m->getNumContacts();
    if (count == 0) continue;
    const ObjectInfo* i0 = InfoOf(m->getBody0());
    const ObjectInfo* i1 = InfoOf(m->getBody1());
    if (!i0 || !i1) continue;
    const bool trigger = i0->trigger || i1->trigger;
    float closest = std::numeric_limits<float>::max();
    for (int j = 0; j < count; ++j) closest = std::min(closest, m->getContactPoint(j).getDistance());
    // A gap of 0.005 still counts as a contact but not as a trigger overlap; at -0.001 both count.
    if (trigger ? !(closest < 0) : !(closest <= kContactTolerance)) continue;

    // Every point of one manifold belongs to the same pair of compound children.
    const btManifoldPoint& first = m->getContactPoint(0);
    ColliderProxy* c0 = Resolve(*i0, first.m_index0);
    ColliderProxy* c1 = Resolve(*i1, first.m_index1);
    if (!c0 || !c1 || c0 == c1) continue;
    // Unheard contacts are dropped before their points are copied. A listener that appears while
    // two colliders already touch therefore gets an enter first, as the pair was not in previous_.
    if (!trigger && !Heard(*c0, hooks::kContactNotices) && !Heard(*c1, hooks::kContactNotices)) continue;
    // Bullet may list the two objects either way round, so ids fix the order. With c0 = 7 and c1 =
    // 3, a is 3, lo is 3, hi is 7 and the normals are flipped.
    const bool swapped = c0->id > c1->id;

    Pair p;
    p.trigger = trigger;
    p.a = swapped ? c1 : c0;
    p.b = swapped ? c0 : c1;
    p.lo = p.a->id;
    p.hi = p.b->id;
    if (!trigger) {
      // Bullet's normal points from body 1 toward body 0; ours from b toward a.
      const float sign = swapped ? -1.0f : 1.0f;
      for (int j = 0; j < count; ++j) {
        const btManifoldPoint& pt = m->getContactPoint(j);
        const Vec3 normal = sign * FromBt(pt.m_normalWorldOnB);
        p.points.push_back({0.5f * (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())), normal,
                            pt.getDistance()});
        // Sums the push along the normals; friction is not part of it.
        p.impulse += normal * pt.getAppliedImpulse();
      }
    }
    current_.push_back(std::move(p));
  }
  // Staged pairs join before the sort, so one that was also found in a manifold is merged like
  // other duplicates.
  for (Pair& p : staged_) current_.push_back(std::move(p));
  staged_.clear();

  std::sort(current_.begin(), current_.end(), Before);
  // Merge the pairs Bullet reported more than once (several manifolds).
  size_t w = 0;
  // w counts the pairs kept so far. For keys A, A, B the second A is folded into the first, B
  // moves to index 1 and the list shrinks to 2.
  for (size_t r = 0; r < current_.size(); ++r) {
    if (w > 0 && Same(current_[w - 1], current_[r])) {
      Pair& into = current_[w - 1];
      into.points.insert(into.points.end(), current_[r].points.begin(), current_[r].points.end());
      into.impulse += current_[r].impulse;
      continue;
    }
    if (w != r) current_[w] = std::move(current_[r]);
    ++w;
  }
  current_.resize(w);
}

void PairTracker::Stage(ColliderProxy& x, ColliderProxy& y) {
  Pair p;
  p.trigger = true;
  const bool swapped = x.id > y.id;
  p.a = swapped ? &y : &x;
  p.b = swapped ? &x : &y;
  p.lo = p.a->id;
  p.hi = p.b->id;
  staged_.push_back(std::move(p));
}

// Reads through the proxies, also for pairs of the previous step, so both must still exist.
Notification PairTracker::Make(Notification::Phase phase, const Pair& p) {
  Notification n;
  n.phase = phase;
  n.trigger = p.trigger;
  n.a = p.a->collider;
  n.b = p.b->collider;
  n.idA = p.lo;
  n.idB = p.hi;
  if (!p.trigger) {
    n.points = p.points;
    n.impulse = p.impulse;
    n.velocityA = VelocityOf(*p.a);
    n.velocityB = VelocityOf(*p.b);
  }
  return n;
}

void PairTracker::Update(btCollisionDispatcher& dispatcher, std::vector<Notification>& out) {
  out.clear();
  Collect(dispatcher);
  size_t i = 0, j = 0;
  // Both lists are sorted by Before(), so one pass is enough. Previous {1-2, 1-5} and current
  // {1-5, 2-3} give exit 1-2, stay 1-5, enter 2-3.
  while (i < previous_.size() || j < current_.size()) {
    if (j == current_.size() || (i < previous_.size() && Before(previous_[i], current_[j]))) {
      out.push_back(Make(Notification::Phase::Exit, previous_[i++]));
    } else if (i == previous_.size() || Before(current_[j], previous_[i])) {
      out.push_back(Make(Notification::Phase::Enter, current_[j++]));
    } else {
      // Staying in a trigger is news only to those who listen for it.
      const Pair& p = current_[j];
      if (!p.trigger || Heard(*p.a, hooks::kTriggerStayNotices) || Heard(*p.b, hooks::kTriggerStayNotices))
        out.push_back(Make(Notification::Phase::Stay, p));
      ++i;
      ++j;
    }
  }
  // An unheard stay is still kept in the list, so its exit is reported later.
  previous_.swap(current_);
}

// Clearing previous_ is enough once Update() has run: staged_ is empty then, and Collect() clears
// current_ before reading it.
void PairTracker::Forget(uint64_t colliderId) {
  previous_.erase(std::remove_if(previous_.begin(), previous_.end(),
                                 [&](const Pair& p) { return p.lo == colliderId || p.hi == colliderId; }),
                  previous_.end());
}

}  // namespace engine::bullet
