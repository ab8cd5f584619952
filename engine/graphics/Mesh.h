#pragma once
// Triangle geometry on the CPU side. Meshes are shared: several filters may
// show the same one. The renderer uploads a mesh when it first sees it and
// again whenever its version changes, so call MarkChanged after an edit.
//
// Winding: a triangle (a, b, c) faces the side that cross(b - a, c - a)
// points to; the back side is not drawn unless the material is double-sided.
#include "engine/core/Math.h"
#include "engine/graphics/Bounds.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A run of the index list drawn with one material.
struct SubMesh {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

class Mesh {
 public:
  explicit Mesh(std::string name = "Mesh");

  const std::string& Name() const { return name_; }
  // Unique for the process: caches key on it, not on the address.
  uint64_t Id() const { return id_; }
  uint64_t Version() const { return version_; }

  const std::vector<Vec3>& Positions() const { return positions_; }
  // Normals, uvs and colours are optional: empty, or one per position.
  const std::vector<Vec3>& Normals() const { return normals_; }
  const std::vector<Vec2>& Uvs() const { return uvs_; }
  const std::vector<Color>& Colors() const { return colors_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }
  size_t VertexCount() const { return positions_.size(); }
  size_t TriangleCount() const { return indices_.size() / 3; }

  std::vector<Vec3>& MutablePositions() { return positions_; }
  std::vector<Vec3>& MutableNormals() { return normals_; }
  std::vector<Vec2>& MutableUvs() { return uvs_; }
  std::vector<Color>& MutableColors() { return colors_; }
  std::vector<uint32_t>& MutableIndices() { return indices_; }
  // Call after editing through the Mutable accessors. Drops the lighter
  // versions (see SetLighter), which showed the mesh as it was.
  void MarkChanged();

  // With no explicit sub-meshes the whole index list is one.
  size_t SubMeshCount() const { return subMeshes_.empty() ? 1 : subMeshes_.size(); }
  SubMesh GetSubMesh(size_t index) const;
  void SetSubMeshes(std::vector<SubMesh> subMeshes);

  // Appends a vertex and returns its index.
  uint32_t AddVertex(const Vec3& position, const Vec3& normal, const Vec2& uv);
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);

  // Smooth normals from the triangles (area-weighted).
  void RecalculateNormals();
  const Bounds& GetBounds() const;

  // Indices in range, optional arrays empty or matching, sub-meshes inside the
  // index list, triangles complete. The renderer draws only valid meshes.
  bool IsValid() const;

  // A cheaper version of this mesh that the renderer draws instead once the
  // mesh's bounding sphere spans fewer than `belowPixels` of screen height:
  // fewer triangles far away, where nobody sees them. It has the same
  // sub-meshes (so the same materials fit) and may have a lighter one itself.
  void SetLighter(std::shared_ptr<const Mesh> lighter, float belowPixels);
  const Mesh* Lighter() const { return lighter_.get(); }
  float LighterBelowPixels() const { return lighterBelowPixels_; }
  // The mesh to draw for a bounding sphere `pixels` across on screen.
  const Mesh& ForScreenSize(float pixels) const;

 private:
  std::string name_;
  uint64_t id_;
  uint64_t version_ = 1;
  std::vector<Vec3> positions_;
  std::vector<Vec3> normals_;
  std::vector<Vec2> uvs_;
  std::vector<Color> colors_;
  std::vector<uint32_t> indices_;
  std::vector<SubMesh> subMeshes_;
  mutable Bounds bounds_;
  mutable uint64_t boundsVersion_ = 0;
  std::shared_ptr<const Mesh> lighter_;
  float lighterBelowPixels_ = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
