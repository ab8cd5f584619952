/*
 * Subscribes to the selected skin on the first frame and applies each index received; AddTo ties
 * the subscription to this component, whose pointer the callback captures.
 */
#include "game/battery/CollectableBattery.h"

#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/battery/ActiveConfigs.h"
#include "game/battery/BatterySkin.h"

namespace game {

void CollectableBattery::OnFirstFrame() {
  SelectedSkinChanges()
      .Subscribe([this](int index) { ApplyBatterySkin(meshFilter.Get(), meshRenderer.Get(), ActiveConfigs(), index); })
      .AddTo(*this);
}

}  // namespace game
