#pragma once
// Moves a row of gates sideways on an endless conveyor: every frame each gate
// steps toward +x and jumps back to the spawn point once past the despawn point.
#include <vector>

#include "engine/core/Weak.h"
#include "engine/scene/Component.h"

namespace game {

class GameConfigs;

class GateAnimator : public engine::Component {
 public:
  std::vector<engine::Weak<engine::SceneObject>> gates;
  engine::Weak<engine::SceneObject> spawnPoint;
  engine::Weak<engine::SceneObject> despawnPoint;
  GameConfigs* gameConfigs = nullptr;

  void OnUpdate() override;
};

}  // namespace game
