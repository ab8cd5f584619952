/*
 * Picks a random entry of turningRoads as a pointer into the list, null when empty.
 */
#include "game/flow/Level.h"

namespace game {

const engine::Prefab* GameLevel::GetRandomTurningRoad() const {
  if (turningRoads.empty()) return nullptr;
  return &turningRoads[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(turningRoads.size())))];
}

}  // namespace game
