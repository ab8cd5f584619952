#pragma once
// Internal to engine/physics: the world's record of one registered collider.
// A trigger, and a solid collider without a rigid body, has a collision object
// of its own; a solid collider of a rigid body is a part of the body's shape.
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ObjectInfo.h"
#include "engine/physics/ShapeBuilder.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::bullet {

struct BodyProxy;

// What a sensor's collider remembers between steps: the static objects near
// it, gathered for a box around it, reused until it leaves that box or a
// static object comes, goes or moves.
struct ProbeCache {
  btVector3 min{0, 0, 0}, max{0, 0, 0};
  uint64_t generation = 0;  // of the static objects, when gathered; 0: never
  int layer = -1;
  std::vector<const btCollisionObject*> statics;
};

struct ColliderProxy {
  ColliderProxy(Collider& c, uint64_t id_) : collider(&c), transform(&c.GetTransform()), id(id_) {}

  static ColliderProxy* Of(const Collider& c) { return c.proxy_; }
  // Pose of the shape in the world: the object's pose moved to the scaled center.
  static btTransform WorldPose(const Transform& t, const Vec3& center) {
    return Pose(t.Rotation(), t.TransformPoint(center));
  }

  Collider* collider;
  Transform* transform;  // the collider's object's
  uint64_t id;        // registration order; orders pairs and notifications
  size_t slot = 0;    // index in the world's list

  BuiltShape shape;
  Vec3 center{0, 0, 0};
  std::unique_ptr<btCollisionObject> object;  // own object, when it has one
  ObjectInfo info;                            // the own object's
  BodyProxy* body = nullptr;                  // the rigid body it moves with
  btTransform local = btTransform::getIdentity();  // solid part: pose in the body's frame

  bool placed = false;          // built and put in a body or in the world
  bool inWorld = false;         // the own object is in the Bullet world
  bool needsPlacement = true;   // rebuild at the next sync
  bool onBodyObject = false;    // its rigid body sits on the collider's own object
  bool probe = false;           // a sensor's collider: its object is never added to Bullet
  ProbeCache near;              // probes only
  uint64_t seenVersion = 0;
  Vec3 seenScale{1, 1, 1};
};

}  // namespace engine::bullet
