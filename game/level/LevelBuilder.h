#pragma once
// Turns a checked level file into its scene "Level{n}": one root object with
// the EnvironmentRoot; under it one object per platform (its PlatformInfo
// with marker point objects or a spline of its own, and its road piece), the
// pieces standing along the road, the finish and the scenery on the water.
// Each piece and the finish get their look and gameplay from the builder
// registered for their kind (PieceBehaviours.h). Building is deterministic
// and cheap: levels are rebuilt on every level load.
#include "game/art/LevelLook.h"

#include <vector>

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace game {

struct LevelData;

// By default the finish line stands this far before the road's end: room
// for the finish's own run-out.
inline constexpr float kFinishRunOut = 45.0f;

void BuildLevelScene(engine::Scene& scene, const LevelData& level, const LevelLook& look);

// Registers "Level1", "Level2", ... for `levels` in play order. The level data
// must outlive the registrations; the look is copied (its materials stay shared).
void RegisterLevelScenes(engine::SceneManager& scenes, const std::vector<const LevelData*>& levels,
                         const LevelLook& look);

}  // namespace game
