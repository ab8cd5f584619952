#include "game/battery/BatterySkin.h"

#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/reactive/FrameStreams.h"
#include "engine/scene/SceneObject.h"
#include "game/economy/SkinData.h"
#include "game/content/GameConfigs.h"

namespace game {

void ApplyBatterySkin(engine::MeshFilter* meshFilter, engine::MeshRenderer* meshRenderer, const GameConfigs& configs,
                      int index) {
  const auto& meshes = configs.Batteries();
  // A stored index from a newer skin list (or a damaged store) must still show a battery.
  if (index < 0 || index >= static_cast<int>(meshes.size())) index = 0;
  if (meshFilter) {
    if (!meshes.empty()) meshFilter->SetSharedMesh(meshes[static_cast<size_t>(index)]);
    engine::Transform& holder = meshFilter->GetTransform();
    if (holder.ChildCount() > 0) holder.GetChild(0)->Owner().SetActive(index == kSkinWithExtra);
  }
  if (meshRenderer) {
    const auto& materials = index == kFireSkin    ? configs.FireSkinMat()
                            : index == kZebraSkin ? configs.ZebraSkinMat()
                                                  : configs.DefaultSkinMat();
    // An asset without skin materials keeps the template's: an empty list would draw nothing.
    if (!materials.empty()) meshRenderer->SetSharedMaterials(materials);
  }
}

int SelectedSkinIndex() {
  if (const SkinDataHandler* handler = SkinDataHandler::Instance())
    if (const SkinData* data = handler->GetSkinData()) return data->CurrentSkinIndex();
  return 0;
}

engine::Observable<int> SelectedSkinChanges() {
  return engine::streams::EveryValueChanged<int>([] { return SelectedSkinIndex(); });
}

}  // namespace game
