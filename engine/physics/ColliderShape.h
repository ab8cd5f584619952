#pragma once
// Plain description of a collider's shape in its object's local space,
// before the object's scale. The physics world builds its own shapes from it.
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

enum class Axis { X = 0, Y = 1, Z = 2 };

// Triangles of a static mesh collider: three vertex indices per triangle.
struct CollisionMesh {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;
};

struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 1};    // box: full edge lengths
  float radius = 0.5f;   // sphere, capsule
  float height = 2.0f;   // capsule: end to end, caps included
  Axis axis = Axis::Y;   // capsule: the axis it is long along
  std::shared_ptr<const CollisionMesh> mesh;
};

}  // namespace engine
