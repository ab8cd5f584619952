#pragma once
// Loads the current level's scene on top of "Game", records what was loaded
// and announces it. Moving to another level, or restarting, reloads "Game"
// as a whole; the fresh scene asks the loader again.
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "engine/scene/DataAsset.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <optional>
#include <string>

namespace EventArchitecture {
class GameEvent;
}

namespace game {

class EnvironmentRoot;
class GameLevel;
class LevelSystem;

inline constexpr const char* kGameSceneName = "Game";
std::string LevelSceneName(int number);  // "Level{n}"

// What one load produced.
class LevelElements {
 public:
  LevelElements(int index, engine::Scene* scene, EnvironmentRoot* root);
  engine::Scene* GetScene() const { return scene_.Get(); }
  EnvironmentRoot* GetEnvironmentRoot() const { return root_.Get(); }
  int LevelIndex() const { return index_; }

 private:
  int index_;
  engine::Weak<engine::Scene> scene_;
  engine::Weak<EnvironmentRoot> root_;
};

namespace LevelExtensions {
LevelElements GetNextLevelElements(engine::Scene& scene, int index);
void LoadLevelAsync(int n, std::function<void(engine::Scene&)> completion);
}  // namespace LevelExtensions

class LevelLoader : public engine::DataAsset {
 public:
  LevelLoader() : DataAsset("LevelLoader") {}

  LevelSystem* levelSystem = nullptr;
  EventArchitecture::GameEvent* onNextLevelLoaded = nullptr;

  void LoadFirstLevel();
  // Moves to the next level and loads it.
  void LoadNextLevel();
  void LoadPreviousLevel();
  // Loads the level the level system stands on (after a win has moved it on).
  void LoadCurrentLevel();
  void RestartLevel();

  GameLevel* CurrentLevel() const { return currentLevel_; }
  // Emits when "Game" is about to reload (next, previous or restart), while the old scene is still there.
  engine::Observable<engine::Unit> Reloading() const { return reloading_.AsObservable(); }
  const std::optional<LevelElements>& CurrentLevelElements() const { return currentLevelElements_; }

 private:
  void LoadLevelAsync(int index, std::function<void(const LevelElements&)> completion);
  void RaiseNextLevelLoaded();

  std::optional<LevelElements> currentLevelElements_;
  engine::Subject<engine::Unit> reloading_;
  GameLevel* currentLevel_ = nullptr;
};

// Loads "Game" when it becomes active; only for scenes outside the build list.
class DefaultSceneLoader : public engine::Component {
 public:
  void OnActivate() override;
};

}  // namespace game
