#pragma once
// Holds the mesh its object shows. The mesh is shared.
#include "engine/graphics/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshFilter : public Component {
 public:
  MeshFilter() = default;
  explicit MeshFilter(MeshPtr mesh) : mesh_(std::move(mesh)) {}

  const MeshPtr& SharedMesh() const { return mesh_; }
  void SetSharedMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }

 private:
  MeshPtr mesh_;
};

}  // namespace engine
