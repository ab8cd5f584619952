#pragma once
// The level's look in the "Game" scene: the colour theme of the sky, fog and
// water, the level's water switch and material zone, and the tutorials a
// level announces when it has loaded.
#include "game/art/LevelLook.h"
#include "game/art/WorldBuilder.h"

namespace engine {
class Runtime;
class Scene;
class Camera;
}  // namespace engine

namespace game {

struct GameAssets;
struct LookContent;
class Zoning;

// The zones of `content` over the look's shared materials, as a data asset of `runtime`.
Zoning& CreateZoning(engine::Runtime& runtime, const LookContent& content, const LevelLook& look);

void AddColourTheme(engine::Scene& scene, const GameAssets& assets, const LevelLook& look);
// On every level load: the sea on or off, the level's zone, its tutorials.
void AddLevelLookSwitches(engine::Scene& scene, const GameAssets& assets, const WorldObjects& world);

}  // namespace game
