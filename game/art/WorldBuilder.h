#pragma once
// The Game scene's world, which outlives every level loaded on top of it:
// the sea, the light and the fog, and the start pad under the chain's start.
// The sky is the main camera's background (see the camera rig builder).
#include "game/art/LevelLook.h"

namespace engine {
class Scene;
class SceneObject;
class DirectionalLight;
}  // namespace engine

namespace game {

struct WorldObjects {
  engine::SceneObject* root = nullptr;
  // Deactivate for a level without water (GameLevel::IsWaterActive).
  engine::SceneObject* water = nullptr;
  engine::DirectionalLight* sun = nullptr;
  engine::SceneObject* startPad = nullptr;
  // The shared water material; colour themes set its "_WaterColor".
  engine::MaterialPtr waterMaterial;
};

// Also sets the ambient light and the fog of RenderSettings::Current().
WorldObjects BuildWorld(engine::Scene& scene, const LevelLook& look);

}  // namespace game
