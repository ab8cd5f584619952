#pragma once
// Props on the water beside the road: buoys, sand islands with palms and
// rocks, scattered from a seed so a level looks the same on every load, and
// kept clear of every part of the road.
#include "game/art/LevelLook.h"
#include "game/art/RoadMesh.h"

#include <cstdint>
#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

// `centreLine`: the whole road's centre, a frame every few units;
// `clearance`: half the road's full width, curbs included.
void BuildScenery(engine::SceneObject& parent, const std::vector<RoadFrame>& centreLine, float clearance,
                  uint64_t seed, const LevelLook& look);

}  // namespace game
