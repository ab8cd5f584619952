#pragma once
// The twelve battery skins: one mesh per skin index (its colours in the
// vertices, so skins 0-9 share one material set) and the fire, zebra and
// default material sets. Meshes stand upright along y with the positive
// terminal on top, about 0.5 across and 1 long; sub-meshes are 0 the body,
// 1 the band and top, 2 the terminal. Each mesh carries lighter versions of
// itself that the renderer draws once the battery is small on screen.
#include <vector>

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"

namespace game {

class GameConfigs;

struct BatterySkins {
  std::vector<engine::MeshPtr> meshes;
  std::vector<engine::MaterialPtr> defaultSkinMat;
  std::vector<engine::MaterialPtr> fireSkinMat;
  std::vector<engine::MaterialPtr> zebraSkinMat;
  // The extra piece skin 9 shows: a golden crown of rings around the band.
  engine::MeshPtr crownMesh;
  engine::MaterialPtr crownMaterial;
  // The soft dark blob under each battery: a disc lying flat, about 1 across.
  engine::MeshPtr shadowMesh;
  engine::MaterialPtr shadowMaterial;

  // Made once per process; meshes and materials are shared by every battery.
  static const BatterySkins& Shared();
  // Fills the tuning asset's skin fields.
  void ApplyTo(GameConfigs& configs) const;
};

BatterySkins MakeBatterySkins();

}  // namespace game
