/*
 * Builds triangle geometry and derives normals, bounds and validity from it. Caches depend on the
 * version that MarkChanged raises, the bounds here among them, and the same call drops the chain
 * of lighter meshes. So finish and mark the geometry first, then call SetLighter. AddVertex and
 * AddTriangle only append and leave the marking to the caller.
 */
#include "engine/graphics/Mesh.h"

#include <algorithm>

namespace engine {
namespace {
uint64_t g_nextMeshId = 1;
}

Mesh::Mesh(std::string name) : name_(std::move(name)), id_(g_nextMeshId++) {}

void Mesh::MarkChanged() {
  ++version_;
  // An edited mesh no longer matches the lighter versions made from it.
  lighter_.reset();
  lighterBelowPixels_ = 0;
}

// A null `lighter` ends the chain here. Each mesh shares ownership of the next, so a loop would
// also never be freed.
void Mesh::SetLighter(std::shared_ptr<const Mesh> lighter, float belowPixels) {
  // A chain that comes back to this mesh would never end.
  for (const Mesh* m = lighter.get(); m; m = m->Lighter())
    if (m == this) return;
  lighter_ = std::move(lighter);
  lighterBelowPixels_ = lighter_ ? belowPixels : 0.0f;
}

// With lighter versions below 64 and 24 pixels, a size of 30 gives the first and 10 the second.
// The walk stops at the first limit that is not undercut, so limits should fall along the chain.
const Mesh& Mesh::ForScreenSize(float pixels) const {
  const Mesh* m = this;
  while (m->lighter_ && pixels < m->lighterBelowPixels_) m = m->lighter_.get();
  return *m;
}

SubMesh Mesh::GetSubMesh(size_t index) const {
  if (subMeshes_.empty()) return {0, static_cast<uint32_t>(indices_.size())};
  // An index past the end throws; without sub-meshes the index is ignored.
  return subMeshes_.at(index);
}

void Mesh::SetSubMeshes(std::vector<SubMesh> subMeshes) {
  subMeshes_ = std::move(subMeshes);
  MarkChanged();
}

uint32_t Mesh::AddVertex(const Vec3& position, const Vec3& normal, const Vec2& uv) {
  positions_.push_back(position);
  normals_.push_back(normal);
  uvs_.push_back(uv);
  return static_cast<uint32_t>(positions_.size() - 1);
}

void Mesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
}

void Mesh::RecalculateNormals() {
  normals_.assign(positions_.size(), Vec3(0.0f));
  for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
    const uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
    // Triangles with an index out of range are skipped, since IsValid may not have been asked yet.
    if (a >= positions_.size() || b >= positions_.size() || c >= positions_.size()) continue;
    // Unnormalised: its length is twice the area, which weights the average.
    const Vec3 n = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
    normals_[a] += n;
    normals_[b] += n;
    normals_[c] += n;
  }
  // A vertex that no triangle with an area uses has a zero sum, which cannot be normalised; it
  // points up instead.
  for (Vec3& n : normals_) n = SqrLength(n) > 0 ? glm::normalize(n) : Vec3(0, 1, 0);
  MarkChanged();
}

const Bounds& Mesh::GetBounds() const {
  // The versions start at 1 and 0, so the first call computes the box. Later position edits show
  // only after MarkChanged.
  if (boundsVersion_ != version_) {
    boundsVersion_ = version_;
    if (positions_.empty()) {
      bounds_ = {};
    } else {
      // Starting from a real point keeps the origin out of the box of a mesh that lies elsewhere.
      bounds_ = {positions_.front(), positions_.front()};
      for (const Vec3& p : positions_) bounds_.Encapsulate(p);
    }
  }
  return bounds_;
}

bool Mesh::IsValid() const {
  const size_t n = positions_.size();
  if (!normals_.empty() && normals_.size() != n) return false;
  if (!uvs_.empty() && uvs_.size() != n) return false;
  if (!colors_.empty() && colors_.size() != n) return false;
  if (indices_.size() % 3 != 0) return false;
  if (std::any_of(indices_.begin(), indices_.end(), [n](uint32_t i) { return i >= n; })) return false;
  for (const SubMesh& s : subMeshes_) {
    if (s.indexCount % 3 != 0) return false;
    // Added in 64 bits, because a 32-bit sum could wrap round and pass the test.
    if (static_cast<uint64_t>(s.firstIndex) + s.indexCount > indices_.size()) return false;
  }
  return true;
}

}  // namespace engine
