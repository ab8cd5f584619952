/*
 * Keeps a Bullet simulation in agreement with the engine's colliders and rigid bodies, and carries
 * the results back. Changes made by code mostly just leave marks (needsPlacement, dirty, holes,
 * refilter, the touched list); Sync turns them into Bullet changes at the start of a step or ray
 * cast. Sync handles colliders before bodies, because placing a solid collider marks its body for
 * a Rebuild in the same pass. Step then runs the sensor sweep, forces, simulation, write-back,
 * pair tracking and delivery in that order. A proxy's slot indexes both its owning vector and the
 * matching flag vector, so Compact renews them together.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/BodyProxy.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/NotificationDelivery.h"
#include "engine/physics/PairTracker.h"
#include "engine/physics/RayQuery.h"
#include "engine/physics/SensorSweep.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

using bullet::BodyProxy;
using bullet::ColliderProxy;
using bullet::FromBt;
using bullet::Pose;
using bullet::ToBt;

namespace {

// The bound is on the squared length: 1e-12 means the points lie within 1e-6 units.
bool NearlyEqual(const Vec3& a, const Vec3& b) { return SqrLength(a - b) <= 1e-12f; }

// Origins may differ by 1e-5 units (squared, 1e-10). The absolute value of the dot product is
// taken because q and -q are the same rotation; the bound lets through turns of just under a
// thousandth of a radian.
bool NearlyEqual(const btTransform& a, const btTransform& b) {
  return (a.getOrigin() - b.getOrigin()).length2() <= btScalar(1e-10) &&
         std::abs(a.getRotation().dot(b.getRotation())) >= btScalar(1 - 1e-7);
}

bool IsIdentity(const btTransform& t) { return NearlyEqual(t, btTransform::getIdentity()); }

// Position and rotation only: scale is built into the collider shapes instead, since a rigid pose
// cannot carry it.
btTransform BodyPose(const Rigidbody& rb) {
  const Transform& t = rb.GetTransform();
  return Pose(t.Rotation(), t.Position());
}

// Keeps the order of what remains, which BodyProxy's solids list needs to stay sorted by id. An
// item that is not in the list changes nothing.
template <class T>
void Erase(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

struct PhysicsWorld::Impl {
  // Declared before the Bullet world, which is constructed from it, and so destroyed after it.
  bullet::LayerMatrix layers;
  bullet::BulletWorld bullet{layers};
  std::vector<std::unique_ptr<ColliderProxy>> colliders;  // removed ones leave holes until the next sync
  std::vector<std::unique_ptr<BodyProxy>> bodies;
  // Shared by colliders and bodies and never reused, so a smaller id means an earlier
  // registration.
  uint64_t nextId = 1;
  // Kept apart from colliders.size(), which also counts the holes.
  size_t colliderCount = 0;
  bool holes = false;
  bool refilter = false;  // the layer matrix changed: every object re-enters
  bullet::PairTracker pairs;
  bullet::SensorSweep sweep;
  std::vector<bullet::Notification> notifications;
  // By slot: what a query's sync may pass over (sensors cannot be hit by rays).
  std::vector<uint8_t> colliderIsProbe;
  std::vector<uint8_t> bodyIsSensor;

  // The colliders on one transform, which tells when it moves or its object's
  // layer is set: a sync looks at the colliders on the transforms touched
  // since the last one, and at every collider only after a change that
  // touches do not cover (see Sync).
  struct Watched : TransformWatcher {
    Watched(const Transform& t, std::vector<Watched*>& touchedList) : transform(&t), touched(&touchedList) {}
    void TransformChanged(const Transform&) override { Touch(); }
    void Touch() {
      // However often a transform moves between two syncs, it is listed once.
      if (queued) return;
      queued = true;
      touched->push_back(this);
    }
    const Transform* transform;  // only a key: it may be gone once no collider is left
    std::vector<Watched*>* touched;
    std::vector<ColliderProxy*> colliders;  // none left: forgotten at the next sync
    bool queued = false;
  };
  std::unordered_map<const Transform*, Watched> watched;  // elements stay put
  std::vector<Watched*> touched;  // since the last sync, each once
  // True asks the next sync to visit every collider; only a step's sync clears it.
  bool rescan = true;
  // Scratch list of TakeTouched, separate from the touched list because a query's sync adds to
  // that one while walking this one.
  std::vector<ColliderProxy*> work;

  ~Impl();
  // The collider must be watched: at() throws for a transform without an entry.
  void Touch(ColliderProxy& p) { watched.at(p.transform).Touch(); }
  // The colliders on the touched transforms, in slot order; the list starts again.
  void TakeTouched();
  void Watch(ColliderProxy& p);
  void Unwatch(ColliderProxy& p);
  // Pushes code's changes; a query's sync passes over the sensors.
  void Sync(bool forQuery = false);
  void SyncCollider(ColliderProxy& p);
  void SyncTouchedColliders(bool forQuery);
  void Step();

  void Compact();
  void RemoveEverything();
  void Place(ColliderProxy& p);
  void Unplace(ColliderProxy& p);
  void PushCollider(ColliderProxy& p);
  void DetachShape(BodyProxy& b);
  void Rebuild(BodyProxy& b);
  void PushBody(BodyProxy& b);
  void ApplyForces();
  void Pull();
  void FreeBody(BodyProxy& b);
};

PhysicsWorld::Impl::~Impl() {
  // An entry without colliders may name a transform that is already gone, so only entries that
  // still have one are unhooked, through the collider itself.
  for (auto& [transform, w] : watched)
    if (!w.colliders.empty()) w.colliders.front()->transform->SetWatcher(nullptr);
  // Colliders go before bodies: Unplace takes each out of its body's lists, so FreeBody below
  // finds them empty and has nothing left to detach.
  for (auto& p : colliders)
    if (p) {
      Unplace(*p);
      p->collider->proxy_ = nullptr;
      p->collider->world_ = nullptr;
    }
  for (auto& b : bodies)
    if (b) FreeBody(*b);
}

// ---- structure ---------------------------------------------------------------

void PhysicsWorld::Impl::Compact() {
  // Closes the gaps without reordering: [A, null, C] becomes [A, C], and C's slot goes from 2 to
  // 1.
  auto squeeze = [](auto& list) {
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
      if (!list[r]) continue;
      if (w != r) list[w] = std::move(list[r]);
      list[w]->slot = w;
      ++w;
    }
    list.resize(w);
  };
  squeeze(colliders);
  squeeze(bodies);
  // Slots have just changed, so the flags are derived anew. A collider waiting for placement is
  // not flagged even if it was a probe, as a query must not pass over it: it may be about to
  // become something a ray can hit.
  colliderIsProbe.assign(colliders.size(), 0);
  for (auto& p : colliders) colliderIsProbe[p->slot] = p->probe && !p->needsPlacement;
  bodyIsSensor.assign(bodies.size(), 0);
  for (auto& b : bodies) bodyIsSensor[b->slot] = b->sensor && !b->dirty;
  holes = false;
}

// Takes objects out of Bullet but keeps them built. SyncCollider puts the colliders back and
// Rebuild the bodies; rescan is needed because no transform was touched, so the touched list would
// miss them.
void PhysicsWorld::Impl::RemoveEverything() {
  rescan = true;
  for (auto& p : colliders)
    if (p && p->inWorld) {
      bullet.Remove(*p->object);
      p->inWorld = false;
    }
  for (auto& b : bodies)
    if (b && b->inWorld) {
      bullet.Remove(*b->body);
      b->inWorld = false;
      b->dirty = true;
    }
}

void PhysicsWorld::Impl::DetachShape(BodyProxy& b) {
  if (b.inWorld) {
    bullet.Remove(*b.body);
    b.inWorld = false;
  }
  // The body is pointed at its own empty shape before the compound is freed, or it would hold a
  // dangling pointer. Being dirty, it gets a new shape and re-enters at its next Rebuild.
  b.body->setCollisionShape(&b.emptyShape);
  b.compound.reset();
  b.dirty = true;
}

// Undoes Place for whichever form the collider took, and does no harm to one that was never
// placed. The built shape itself stays until Place replaces it.
void PhysicsWorld::Impl::Unplace(ColliderProxy& p) {
  if (p.object) {
    if (p.inWorld) bullet.Remove(*p.object);
    p.object.reset();
    p.inWorld = false;
  }
  // The lists are told apart by the state Place left: probe first, then info.collider, which only
  // colliders with an object of their own have set. That state may be cleared only after this.
  if (p.body) {
    if (p.probe) {
      Erase(p.body->probes, &p);
    } else if (p.info.collider) {
      Erase(p.body->triggers, &p);
    } else {
      Erase(p.body->solids, &p);
      DetachShape(*p.body);  // the body's shape may point at ours
    }
    p.body = nullptr;
  }
  p.info = {};
  p.placed = false;
  p.probe = false;
  p.near = {};
  colliderIsProbe[p.slot] = 0;
}

// Gives the collider one of four forms: nothing (no shape), a probe of a sensor body, a Bullet
// object of its own (static, or a trigger under a body), or a part of its body's shape. Unplace
// comes first because the old shape is freed below while Bullet may still point at it.
void PhysicsWorld::Impl::Place(ColliderProxy& p) {
  Unplace(p);
  Collider& c = *p.collider;
  const Transform& t = c.GetTransform();
  const ColliderShape description = c.Shape();
  p.seenScale = t.LossyScale();
  p.seenVersion = t.ChangeVersion();
  p.center = description.center;
  p.shape = bullet::BuildShape(description, p.seenScale);
  // Settled before the early return, so a collider without a shape is not built again at every
  // sync.
  p.needsPlacement = false;
  p.placed = true;
  if (!p.shape.shape) return;  // nothing to collide with

  // A collider that does not follow a rigid body, or whose body is not registered, is placed as if
  // it had none.
  Rigidbody* rb = c.FollowsRigidbody() ? c.AttachedRigidbody() : nullptr;
  BodyProxy* body = rb ? BodyProxy::Of(*rb) : nullptr;
  p.body = body;
  // When both sit on one object they share a transform, so PushCollider can skip looking for a new
  // body or a changed local pose.
  p.onBodyObject = body && &rb->Owner() == &c.Owner();

  const bool probe = body && body->sensor;
  if (probe || !body || c.IsTrigger()) {
    // A collision object of its own, rather than a child shape of its body.
    p.info.collider = &p;
    p.info.body = body;
    p.info.trigger = c.IsTrigger();
    p.info.layer = c.Owner().Layer();
    p.object = std::make_unique<btCollisionObject>();
    p.object->setCollisionShape(p.shape.shape.get());
    p.object->setWorldTransform(ColliderProxy::WorldPose(t, p.center));
    p.object->setUserPointer(&p.info);
    if (probe) {
      // Tested by the sensor sweep, never added to Bullet.
      p.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      p.probe = true;
      colliderIsProbe[p.slot] = 1;
      body->probes.push_back(&p);
      return;
    }
    int flags = p.info.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (body) {
      // Follows its body: re-boxed every step like the body itself.
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      p.object->forceActivationState(DISABLE_DEACTIVATION);
      body->triggers.push_back(&p);
    } else {
      flags |= btCollisionObject::CF_STATIC_OBJECT;
      // A sleeping object counts as inactive in Bullet. When a static collider does move,
      // PushCollider refreshes its box by hand.
      p.object->forceActivationState(ISLAND_SLEEPING);
    }
    p.object->setCollisionFlags(flags);
    bullet.Add(*p.object);
    p.inWorld = true;
    return;
  }

  // Sorted by id, so the order of the compound's children does not depend on the order of
  // placement: with ids 3 and 9 present, 5 goes between them.
  auto at = std::lower_bound(body->solids.begin(), body->solids.end(), &p,
                             [](const ColliderProxy* x, const ColliderProxy* y) { return x->id < y->id; });
  body->solids.insert(at, &p);
  // Only marks the body: Sync reaches bodies after all colliders, so placing ten solids costs one
  // Rebuild.
  DetachShape(*body);
}

// Builds the body's shape from its solids, sets its kind and pose and enters it into Bullet again.
// Sensor bodies stop halfway: they get a pose but stay out of the world.
void PhysicsWorld::Impl::Rebuild(BodyProxy& b) {
  DetachShape(b);
  Rigidbody& rb = *b.rigidbody;
  btRigidBody& body = *b.body;
  const btTransform pose = BodyPose(rb);
  if (b.sensor) {
    // Out of Bullet: the pose is kept for Position() / Rotation() and nothing else.
    b.info.empty = true;
    b.info.layer = rb.Owner().Layer();
    b.info.dynamic = false;
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    b.motion.pose = pose;
    b.dirty = false;
    b.seenVersion = rb.GetTransform().ChangeVersion();
    bodyIsSensor[b.slot] = 1;
    return;
  }
  bodyIsSensor[b.slot] = 0;
  const btTransform toBody = pose.inverse();

  btCollisionShape* shape = &b.emptyShape;
  // Each solid's pose in body space, kept for PushCollider to compare with. With a body at (10, 0,
  // 0) and a collider at (10, 1, 0), both unrotated, it is (0, 1, 0).
  for (ColliderProxy* s : b.solids) s->local = toBody * ColliderProxy::WorldPose(s->collider->GetTransform(), s->center);
  // A single collider at the body's own pose lends its shape directly and saves the compound. In
  // both cases the shapes still belong to the collider proxies, so Unplace must detach the body
  // before one is replaced.
  if (b.solids.size() == 1 && IsIdentity(b.solids.front()->local)) {
    shape = b.solids.front()->shape.shape.get();
  } else if (!b.solids.empty()) {
    b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
    for (ColliderProxy* s : b.solids) b.compound->addChildShape(s->local, s->shape.shape.get());
    shape = b.compound.get();
  }
  body.setCollisionShape(shape);
  b.info.empty = b.solids.empty();
  b.info.layer = rb.Owner().Layer();
  b.info.dynamic = !b.Kinematic();

  // Read before the flags are overwritten: the velocity Bullet derived from kinematic moves must
  // not carry over when the body turns dynamic.
  const bool wasKinematic = body.isKinematicObject();
  int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (b.Kinematic()) {
    // Bullet marks a body with zero mass as static. The flags were read before this call and are
    // written back after it, so that mark is replaced by the kinematic one.
    body.setMassProps(0, btVector3(0, 0, 0));
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  } else if (wasKinematic) {
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
  }
  body.setCollisionFlags(flags);
  body.forceActivationState(DISABLE_DEACTIVATION);
  body.setWorldTransform(pose);
  // The previous pose is set to the current one too, so that a kinematic body gets no velocity out
  // of the jump from its old pose.
  body.setInterpolationWorldTransform(pose);
  b.motion.pose = pose;
  b.ApplySettings();
  bullet.Add(body);
  b.inWorld = true;
  b.dirty = false;
  b.seenVersion = rb.GetTransform().ChangeVersion();
}

// Cuts the body loose from its colliders and its Rigidbody. The colliders are marked and touched,
// so the next sync places them on an outer body or as static ones. The proxy's own lists are left
// as they are, so the caller must destroy it right afterwards.
void PhysicsWorld::Impl::FreeBody(BodyProxy& b) {
  for (auto* list : {&b.triggers, &b.probes, &b.solids})
    for (ColliderProxy* c : *list) Touch(*c);
  for (ColliderProxy* t : b.triggers) {
    if (t->inWorld) bullet.Remove(*t->object);
    t->object.reset();
    t->inWorld = false;
    t->info = {};
    t->body = nullptr;
    t->placed = false;
    t->needsPlacement = true;
  }
  for (ColliderProxy* t : b.probes) {
    t->object.reset();
    t->info = {};
    t->body = nullptr;
    t->placed = false;
    t->probe = false;
    t->near = {};
    t->needsPlacement = true;
    colliderIsProbe[t->slot] = 0;
  }
  for (ColliderProxy* s : b.solids) {
    s->body = nullptr;
    s->placed = false;
    s->needsPlacement = true;
  }
  if (b.inWorld) bullet.Remove(*b.body);
  b.inWorld = false;
  Rigidbody& rb = *b.rigidbody;
  rb.proxy_ = nullptr;
  rb.world_ = nullptr;
}

// ---- pushing code's changes ------------------------------------------------------

void PhysicsWorld::Impl::PushCollider(ColliderProxy& p) {
  Collider& c = *p.collider;
  const Transform& t = c.GetTransform();
  // Bullet takes an object's collision filter when it is added, so a new layer means leaving and
  // entering again. This stands before the version test so that a layer change without a move is
  // not missed.
  if (p.inWorld && p.info.layer != c.Owner().Layer()) {
    bullet.Remove(*p.object);
    p.info.layer = c.Owner().Layer();
    bullet.Add(*p.object);
  } else if (p.probe) {
    p.info.layer = c.Owner().Layer();
  }
  const uint64_t version = t.ChangeVersion();
  if (version == p.seenVersion) return;
  p.seenVersion = version;

  // A move may come from re-parenting, which can change the body it belongs to.
  if (!p.onBodyObject && c.FollowsRigidbody()) {
    Rigidbody* rb = c.AttachedRigidbody();
    if ((rb ? BodyProxy::Of(*rb) : nullptr) != p.body) {
      Place(p);
      return;
    }
  }
  // The scale is built into the shape, so a new one needs a new shape.
  if (!NearlyEqual(t.LossyScale(), p.seenScale)) {
    Place(p);
    return;
  }
  if (p.object) {
    p.object->setWorldTransform(ColliderProxy::WorldPose(t, p.center));
    if (p.inWorld) {
      bullet.Dynamics().updateSingleAabb(p.object.get());
      // Only for colliders without a body; triggers under a body are expected to move.
      if (!p.body) bullet.StaticMoved();
    }
  } else if (p.body && !p.onBodyObject && !p.body->dirty) {
    const btTransform local = BodyPose(*p.body->rigidbody).inverse() * ColliderProxy::WorldPose(t, p.center);
    if (!NearlyEqual(local, p.local)) DetachShape(*p.body);
  }
}

// For bodies that are not dirty. The version test keeps the pose Pull wrote from being pushed back
// as a teleport.
void PhysicsWorld::Impl::PushBody(BodyProxy& b) {
  Rigidbody& rb = *b.rigidbody;
  if (b.info.layer != rb.Owner().Layer()) {
    Rebuild(b);
    return;
  }
  const uint64_t version = rb.GetTransform().ChangeVersion();
  if (version == b.seenVersion) return;
  b.seenVersion = version;
  const btTransform pose = BodyPose(rb);
  btRigidBody& body = *b.body;
  // Kinematic: Bullet reads the motion state at the step and derives the velocity
  // from the previous pose. Dynamic: a teleport that keeps the velocity.
  b.motion.pose = pose;
  body.setWorldTransform(pose);
  // A kinematic body keeps its previous pose here, since its velocity is the difference between
  // the two.
  if (!b.Kinematic()) body.setInterpolationWorldTransform(pose);
  if (b.inWorld) bullet.Dynamics().updateSingleAabb(&body);
}

// ---- watching transforms -----------------------------------------------------------

void PhysicsWorld::Impl::Watch(ColliderProxy& p) {
  // Finds the transform's existing entry, if any, including one that lost its last collider but is
  // still queued. The watcher is set again because Unwatch cleared it.
  Watched& w = watched.try_emplace(p.transform, *p.transform, touched).first->second;
  w.colliders.push_back(&p);
  p.transform->SetWatcher(&w);
  w.Touch();  // to be placed
}

void PhysicsWorld::Impl::Unwatch(ColliderProxy& p) {
  auto it = watched.find(p.transform);
  if (it == watched.end()) return;
  Watched& w = it->second;
  std::erase(w.colliders, &p);
  if (!w.colliders.empty()) return;
  p.transform->SetWatcher(nullptr);
  if (!w.queued) watched.erase(it);  // else the touched list still names it
}

// ---- syncing -------------------------------------------------------------------------

void PhysicsWorld::Impl::SyncCollider(ColliderProxy& p) {
  if (p.needsPlacement || !p.placed) {
    Place(p);
    return;
  }
  // Reached after RemoveEverything. Probes also have an object outside the world, but must stay
  // there. The layer is refreshed first, so PushCollider need not remove and add the object again.
  if (p.object && !p.inWorld && !p.probe) {
    p.info.layer = p.collider->Owner().Layer();
    bullet.Add(*p.object);
    p.inWorld = true;
  }
  PushCollider(p);
}

void PhysicsWorld::Impl::TakeTouched() {
  work.clear();
  for (Watched* w : touched) {
    // Cleared now, so a touch made during this sync queues the transform for the next one.
    w->queued = false;
    if (w->colliders.empty()) {
      watched.erase(w->transform);
      continue;
    }
    work.insert(work.end(), w->colliders.begin(), w->colliders.end());
  }
  touched.clear();
  // Slots follow the order of registration, so the result does not depend on which transform moved
  // first.
  std::sort(work.begin(), work.end(), [](const ColliderProxy* a, const ColliderProxy* b) { return a->slot < b->slot; });
}

// The same work as a sync of every collider, in the same order: a collider
// whose transform nobody touched since it was last synced, and whose state
// nothing else changed, has nothing to push.
void PhysicsWorld::Impl::SyncTouchedColliders(bool forQuery) {
  TakeTouched();
  for (ColliderProxy* p : work) {
    if (forQuery && colliderIsProbe[p->slot]) {
      Touch(*p);  // for the step's own sync
      continue;
    }
    SyncCollider(*p);
  }
}

// Runs in a fixed order: a changed layer matrix first, then holes, since the loops below
// dereference every proxy without a null check, then colliders, then bodies.
void PhysicsWorld::Impl::Sync(bool forQuery) {
  if (refilter) {
    RemoveEverything();
    refilter = false;
  }
  if (holes) Compact();
  if (rescan) {
    for (auto& p : colliders)
      if (!forQuery || !colliderIsProbe[p->slot]) SyncCollider(*p);
    // Until the step's own sync, which passes over nothing.
    if (!forQuery) {
      // Everything was just synced, so the list is emptied, its result left unused; this also
      // forgets transforms that have no collliders left.
      TakeTouched();
      rescan = false;
    }
  } else {
    SyncTouchedColliders(forQuery);
  }
  // Bodies are not watched, so each one is checked, at the cost of a layer and a version
  // comparison.
  for (auto& b : bodies) {
    if (forQuery && bodyIsSensor[b->slot]) continue;
    if (b->dirty) {
      Rebuild(*b);
    } else {
      PushBody(*b);
    }
  }
}

// ---- the step ----------------------------------------------------------------

void PhysicsWorld::Impl::ApplyForces() {
  const btScalar dt = Clock::kFixedDelta;
  for (auto& b : bodies) {
    Vec3& force = b->PendingForce();
    btRigidBody& body = *b->body;
    if (b->sensor) {
      b->preStepVelocity = Vec3(0, 0, 0);
    } else if (b->Kinematic()) {
      // The way from the previous pose to the pushed one over the step time: a move of 0.1 units
      // in 0.02 s gives 5 units per second.
      b->preStepVelocity = FromBt((b->motion.pose.getOrigin() - body.getInterpolationWorldTransform().getOrigin()) / dt);
    } else {
      if (force != Vec3(0, 0, 0)) body.applyCentralForce(ToBt(force));
      b->preStepVelocity = FromBt(body.getLinearVelocity());
    }
    // Cleared for sensors and kinematic bodies too, so that forces do not pile up and act once the
    // body turns dynamic.
    force = Vec3(0, 0, 0);
  }
}

void PhysicsWorld::Impl::Pull() {
  for (auto& b : bodies) {
    if (!b->inWorld || b->Kinematic()) continue;
    const btTransform& w = b->body->getWorldTransform();
    Transform& t = b->rigidbody->GetTransform();
    t.SetPositionAndRotation(FromBt(w.getOrigin()), FromBt(w.getRotation()));
    // A transform's version only grows when it changes while clean: read it
    // first, or a move by code right after this one would go unnoticed.
    (void)t.LocalToWorld();
    b->seenVersion = t.ChangeVersion();
  }
}

void PhysicsWorld::Impl::Step() {
  Sync();
  sweep.Find(bullet, layers, bodies, pairs);
  ApplyForces();
  bullet::PairTracker::DropTriggerPoints(bullet.Dispatcher());
  // With zero substeps allowed, Bullet takes one step of exactly the given length instead of
  // saving up time.
  bullet.Dynamics().stepSimulation(Clock::kFixedDelta, 0);
  // Before delivery, so that receivers see transforms as the step left them. What they change is
  // pushed by the next Sync.
  Pull();
  pairs.Update(bullet.Dispatcher(), notifications);
  // Nothing a receiver can do reaches this list before the next step.
  bullet::Deliver(notifications);
}

// ---- PhysicsWorld ----------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
  impl_->bullet.Dynamics().setGravity(ToBt(DefaultGravity()));
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Current() {
  return Runtime::HasCurrent() ? Runtime::Current().Find<PhysicsWorld>() : nullptr;
}

Vec3 PhysicsWorld::Gravity() const { return FromBt(impl_->bullet.Dynamics().getGravity()); }

void PhysicsWorld::SetGravity(const Vec3& gravity) {
  // Bullet also writes the new gravity into the active bodies of the world, so each body's own
  // settings are applied again below. The null test is for holes not yet closed.
  impl_->bullet.Dynamics().setGravity(ToBt(gravity));
  // Bodies without gravity keep none.
  for (auto& b : impl_->bodies)
    if (b) b->ApplySettings();
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!bullet::LayerMatrix::Valid(a) || !bullet::LayerMatrix::Valid(b)) return;
  // Setting what already holds must not cost a re-entry of every object. If the layers collide and
  // ignore is false, both sides are true and nothing happens.
  if (impl_->layers.Collides(a, b) == !ignore) return;
  impl_->layers.Set(a, b, !ignore);
  // Left to the next Sync, so that any number of calls in a row share one re-entry.
  impl_->refilter = true;
}

bool PhysicsWorld::IsLayerCollisionIgnored(int a, int b) const { return !impl_->layers.Collides(a, b); }

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                           RaycastHit& hit, TriggerQuery triggers) {
  impl_->Sync(true);
  return bullet::CastRay(impl_->bullet.Dynamics(), origin, direction, maxDistance, layerMask, triggers, hit);
}

void PhysicsWorld::OnFixedStep() { impl_->Step(); }

size_t PhysicsWorld::ColliderCount() const { return impl_->colliderCount; }

// Unregistered bodies leave null entries until the next sync, so the vector's size would be too
// large.
size_t PhysicsWorld::BodyCount() const {
  return static_cast<size_t>(
      std::count_if(impl_->bodies.begin(), impl_->bodies.end(), [](const auto& b) { return b != nullptr; }));
}

size_t PhysicsWorld::PairCount() const { return impl_->pairs.PairCount(); }

// Only books the collider; the touch in Watch makes the next sync place it. The slot is the index
// it gets from push_back, so the flag vector must grow along with it. Registering twice does
// nothing.
void PhysicsWorld::Register(Collider& c) {
  if (c.proxy_) return;
  auto p = std::make_unique<ColliderProxy>(c, impl_->nextId++);
  p->slot = impl_->colliders.size();
  c.proxy_ = p.get();
  c.world_ = this;
  impl_->Watch(*p);
  impl_->colliders.push_back(std::move(p));
  impl_->colliderIsProbe.push_back(0);
  ++impl_->colliderCount;
}

void PhysicsWorld::Unregister(Collider& c) {
  ColliderProxy* p = c.proxy_;
  if (!p) return;
  // First, while the proxy's slot and body are still valid. Forgetting the id then drops its pairs
  // without an exit, and the slot stays empty so that the others keep their index.
  impl_->Unplace(*p);
  impl_->Unwatch(*p);
  impl_->pairs.Forget(p->id);
  c.proxy_ = nullptr;
  c.world_ = nullptr;
  impl_->colliders[p->slot].reset();
  impl_->holes = true;
  --impl_->colliderCount;
}

// The touch is needed because no transform moved, and clearing the flag keeps a query from passing
// over the collider.
void PhysicsWorld::ColliderChanged(Collider& c) {
  if (!c.proxy_) return;
  c.proxy_->needsPlacement = true;
  impl_->colliderIsProbe[c.proxy_->slot] = 0;
  impl_->Touch(*c.proxy_);
}

void PhysicsWorld::Register(Rigidbody& rb) {
  if (rb.proxy_) return;
  auto b = std::make_unique<BodyProxy>(rb, impl_->nextId++, impl_->bullet.Dynamics());
  b->slot = impl_->bodies.size();
  rb.proxy_ = b.get();
  rb.world_ = this;
  impl_->bodies.push_back(std::move(b));
  impl_->bodyIsSensor.push_back(0);
  // Colliders below it that were static, or on an outer body, now move with it.
  for (Collider* c : rb.Owner().GetComponentsInChildren<Collider>())
    if (c->proxy_) {
      c->proxy_->needsPlacement = true;
      impl_->Touch(*c->proxy_);
    }
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
  BodyProxy* b = rb.proxy_;
  if (!b) return;
  // The proxy is destroyed only after this, since its lists name the colliders to be released.
  impl_->FreeBody(*b);
  // A body that comes back later starts at rest.
  rb.velocity_ = Vec3(0, 0, 0);
  rb.angularVelocity_ = Vec3(0, 0, 0);
  rb.pendingForce_ = Vec3(0, 0, 0);
  impl_->bodies[b->slot].reset();
  impl_->holes = true;
}

void PhysicsWorld::BodyKindChanged(Rigidbody& rb) {
  if (!rb.proxy_) return;
  rb.proxy_->dirty = true;
  impl_->bodyIsSensor[rb.proxy_->slot] = 0;
}

// The colliders stay in their old lists: Place removes each at the next sync, by the probe state
// it still has, and files it under the new kind. The body is rebuilt after them.
void PhysicsWorld::SensorChanged(Rigidbody& rb) {
  BodyProxy* b = rb.proxy_;
  if (!b) return;
  b->sensor = rb.IsSensor();
  // Its colliders change between parts of its shape and probes of the sweep.
  for (auto* list : {&b->solids, &b->triggers, &b->probes})
    for (ColliderProxy* c : *list) {
      c->needsPlacement = true;
      impl_->colliderIsProbe[c->slot] = 0;
      impl_->Touch(*c);
    }
  b->dirty = true;
  impl_->bodyIsSensor[b->slot] = 0;
}

}  // namespace engine
