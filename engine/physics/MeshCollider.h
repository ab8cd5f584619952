#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A triangle mesh for ramps and other static level geometry. It never joins a
// rigid body: it stays static, and moving its object teleports it. Triangles
// whose indices fall outside the vertex list are left out.
class MeshCollider : public Collider {
 public:
  MeshCollider() = default;
  explicit MeshCollider(std::shared_ptr<const CollisionMesh> mesh) : mesh_(std::move(mesh)) {}

  const std::shared_ptr<const CollisionMesh>& Mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<const CollisionMesh> mesh);

  ColliderShape Shape() const override;

 protected:
  bool FollowsRigidbody() const override { return false; }

 private:
  std::shared_ptr<const CollisionMesh> mesh_;
};

}  // namespace engine
