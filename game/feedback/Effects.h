#pragma once
// Builds the effects of the "Game" scene: the spawner, the collect counter
// and the four pooled effect templates. Register `poolItems` with the
// scene's PoolingSystem before its first frame (it builds its stock then).
#include "game/feedback/PoolingSystem.h"

#include <vector>

namespace game {

class CollectFX;
class VFXSpawner;

struct Effects {
  VFXSpawner* spawner = nullptr;
  CollectFX* collectFX = nullptr;
  std::vector<PoolingItems> poolItems;
};

// `amount` copies of each effect are made at the start; the pool grows past it when allowed.
Effects BuildEffects(int amount = 8);

}  // namespace game
