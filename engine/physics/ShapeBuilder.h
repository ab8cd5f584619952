#pragma once
// Internal to engine/physics: Bullet shapes from collider descriptions.
#include "engine/physics/ColliderShape.h"

#include <btBulletCollisionCommon.h>

#include <memory>

namespace engine::bullet {

struct BuiltShape {
  // Declared first so the shape that points into it is destroyed before it.
  std::unique_ptr<btTriangleMesh> mesh;
  std::unique_ptr<btCollisionShape> shape;
};

// The shape with the object's scale applied; no shape for a mesh without
// usable triangles.
BuiltShape BuildShape(const ColliderShape& description, const Vec3& scale);

}  // namespace engine::bullet
