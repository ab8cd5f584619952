/*
 * Joins a mesh filter to a list of materials by sub-mesh index, and keeps active renderers in a
 * shared list through the slot each one stores.
 */
#include "engine/graphics/MeshRenderer.h"

#include "engine/graphics/MeshFilter.h"
#include "engine/scene/SceneObject.h"

namespace engine {

ActiveList<MeshRenderer> MeshRenderer::active_;

MeshRenderer::~MeshRenderer() {
  active_.Remove(slot_, [](MeshRenderer& r) -> size_t& { return r.slot_; });
}

void MeshRenderer::SetSharedMaterial(MaterialPtr material) {
  materials_.clear();
  materials_.push_back(std::move(material));
}

const Material* MeshRenderer::MaterialFor(size_t subMesh) const {
  if (materials_.empty()) return nullptr;
  // With two materials, sub-mesh 0 gets the first, and sub-meshes 1 and 5 both get the second.
  return materials_[subMesh < materials_.size() ? subMesh : materials_.size() - 1].get();
}

MeshFilter* MeshRenderer::Filter() const {
  MeshFilter* f = filter_.Get();
  // A failed search is repeated on the next call, so a filter added later is still found.
  if (!f) {
    f = Owner().GetComponent<MeshFilter>();
    filter_ = f;
  }
  return f;
}

void MeshRenderer::OnActivate() { active_.Add(this, slot_); }

void MeshRenderer::OnDeactivate() {
  active_.Remove(slot_, [](MeshRenderer& r) -> size_t& { return r.slot_; });
}

}  // namespace engine
