#pragma once
// The skin rule shared by the chain's batteries and the loose ones on the
// road: mesh by skin index (index 0 for any index outside the mesh list), the
// mesh holder's first child shown only for skin 9, and the fire, zebra or
// default material set. An asset that holds no meshes or no materials for the
// skin leaves the mesh holder as the template made it.
#include "engine/reactive/Observable.h"

namespace engine {
class MeshFilter;
class MeshRenderer;
}  // namespace engine

namespace game {

class GameConfigs;

inline constexpr int kSkinWithExtra = 9;
inline constexpr int kFireSkin = 10;
inline constexpr int kZebraSkin = 11;

void ApplyBatterySkin(engine::MeshFilter* meshFilter, engine::MeshRenderer* meshRenderer, const GameConfigs& configs,
                      int index);

// The equipped skin index, 0 while no skin record is published.
int SelectedSkinIndex();
// The equipped index now, then whenever a once-per-frame sample differs.
engine::Observable<int> SelectedSkinChanges();

}  // namespace game
