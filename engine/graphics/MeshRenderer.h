#pragma once
// Draws its object's MeshFilter mesh with a list of shared materials:
// material i for sub-mesh i, and the last material for any sub-mesh beyond
// the list (so one material paints the whole mesh). Disable the component to
// hide the mesh.
#include "engine/graphics/ActiveList.h"
#include "engine/graphics/Material.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

class MeshFilter;

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(MaterialPtr material) { materials_.push_back(std::move(material)); }
  explicit MeshRenderer(std::vector<MaterialPtr> materials) : materials_(std::move(materials)) {}
  ~MeshRenderer() override;

  const std::vector<MaterialPtr>& SharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<MaterialPtr> materials) { materials_ = std::move(materials); }
  // The first material, or none.
  MaterialPtr SharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }
  void SetSharedMaterial(MaterialPtr material);
  // The material used for sub-mesh `index`, or nullptr when the list is empty.
  const Material* MaterialFor(size_t subMesh) const;

  // The filter on the same object, found once it is active.
  MeshFilter* Filter() const;

  // Renderers active and enabled now, in every runtime; order is not meaningful.
  static const std::vector<MeshRenderer*>& Active() { return active_.Items(); }

 public:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  std::vector<MaterialPtr> materials_;
  mutable Weak<MeshFilter> filter_;
  size_t slot_ = ActiveList<MeshRenderer>::kNone;
  static ActiveList<MeshRenderer> active_;
};

}  // namespace engine
