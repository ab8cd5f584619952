#pragma once
// One entry of the chapter table. The scene it plays is always derived from
// its position ("Level" + absolute index + 1), not from sceneNameToLoad.
#include "engine/core/Random.h"
#include "engine/scene/DataAsset.h"
#include "engine/scene/Prefab.h"

#include <string>
#include <vector>

namespace game {

struct LevelData;

class Level : public engine::DataAsset {
 public:
  using DataAsset::DataAsset;
  std::string sceneNameToLoad;
  const std::string& SceneNameToLoad() const { return sceneNameToLoad; }
};

class GameLevel : public Level {
 public:
  using Level::Level;

  std::vector<engine::Prefab> straightRoads;
  std::vector<engine::Prefab> turningRoads;
  engine::Prefab finishBackgroundRoad;
  engine::Prefab finish;
  bool isWaterActive = true;
  // The checked level file this entry was made from.
  const LevelData* data = nullptr;

  const std::vector<engine::Prefab>& StraightRoads() const { return straightRoads; }
  const engine::Prefab* GetRandomTurningRoad() const;
  const engine::Prefab& FinishBackgroundRoad() const { return finishBackgroundRoad; }
  const engine::Prefab& Finish() const { return finish; }
  bool IsWaterActive() const { return isWaterActive; }
  const LevelData* Data() const { return data; }
};

}  // namespace game
