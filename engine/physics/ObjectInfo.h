#pragma once
// Internal to engine/physics: what the filters and the pair scan need to know
// about one Bullet collision object. The object's user pointer points here.
namespace engine::bullet {

struct ColliderProxy;
struct BodyProxy;

struct ObjectInfo {
  ColliderProxy* collider = nullptr;  // the collider that has this object to itself
  BodyProxy* body = nullptr;          // the rigid body the object is, or moves with
  bool isBody = false;                // the object is the rigid body itself
  bool trigger = false;
  bool dynamic = false;               // a rigid body that is not kinematic
  bool empty = false;                 // a rigid body without solid colliders
  int layer = 0;
};

}  // namespace engine::bullet
