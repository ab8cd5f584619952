/*
 * Turns the level system's position into a loaded scene and tells listeners about it.
 * LoadFirstLevel adopts the level scene if it is already there, or else loads it additively; both
 * ways end in RaiseNextLevelLoaded, which fills in the current level and platforms before raising
 * the channel. The next, previous and restart calls only move the position, if at all, and reload
 * the "Game" scene.
 */
#include "game/flow/LevelLoader.h"

#include "engine/runtime/Runtime.h"
#include "framework/events/GameEvent.h"
#include "game/flow/Environment.h"
#include "game/flow/Level.h"
#include "game/flow/LevelSystem.h"

#include <fmt/format.h>

namespace game {

using engine::LoadSceneMode;
using engine::Runtime;

std::string LevelSceneName(int number) { return fmt::format("Level{}", number); }

LevelElements::LevelElements(int index, engine::Scene* scene, EnvironmentRoot* root)
    : index_(index), scene_(scene), root_(root) {}

// The first root object carrying an EnvironmentRoot wins; without one the elements hold a null
// root, which RaiseNextLevelLoaded checks for.
LevelElements LevelExtensions::GetNextLevelElements(engine::Scene& scene, int index) {
  EnvironmentRoot* root = nullptr;
  for (engine::SceneObject* o : scene.RootObjects()) {
    if ((root = o->GetComponent<EnvironmentRoot>())) break;
  }
  return LevelElements(index, &scene, root);
}

void LevelExtensions::LoadLevelAsync(int n, std::function<void(engine::Scene&)> completion) {
  const std::string name = LevelSceneName(n);
  // The scene is looked up again by name once loaded; if it is not found, the completion is not
  // called.
  Runtime::Current().Scenes().LoadScene(name, LoadSceneMode::Additive).OnCompleted([name, completion] {
    if (engine::Scene* s = Runtime::Current().Scenes().GetSceneByName(name)) completion(*s);
  });
}

void LevelLoader::LoadCurrentLevel() {
  reloading_.OnNext(engine::Unit{});
  Runtime::Current().Scenes().LoadScene(kGameSceneName, LoadSceneMode::Single);
}

void LevelLoader::LoadFirstLevel() {
  // The index counts from 0 over the whole table and scene names count from 1, so index 4 plays
  // "Level5".
  const int index = levelSystem->CurrentLevelIndex();
  if (engine::Scene* loaded = Runtime::Current().Scenes().GetSceneByName(LevelSceneName(index + 1))) {
    currentLevelElements_ = LevelExtensions::GetNextLevelElements(*loaded, index);
    RaiseNextLevelLoaded();
    return;
  }
  LoadLevelAsync(index + 1, [this](const LevelElements& elements) {
    currentLevelElements_ = elements;
    RaiseNextLevelLoaded();
  });
}

// Level n needs n + 1 entries in the build list: with 11 entries, 10 is the last level that loads
// and 11 becomes 1.
void LevelLoader::LoadLevelAsync(int n, std::function<void(const LevelElements&)> completion) {
  auto& scenes = Runtime::Current().Scenes();
  // A level past the last built scene falls back to the first level.
  if (scenes.BuildListCount() < n + 1) n = 1;
  // LoadFirstLevel has already dealt with a loaded scene of the number it asked for, so this
  // matters after the fall back to level 1.
  if (scenes.GetSceneByName(LevelSceneName(n))) scenes.UnloadScene(n);
  LevelExtensions::LoadLevelAsync(n, [n, completion](engine::Scene& scene) {
    completion(LevelExtensions::GetNextLevelElements(scene, n));
  });
}

void LevelLoader::RaiseNextLevelLoaded() {
  currentLevel_ = dynamic_cast<GameLevel*>(levelSystem->Current());
  // Listeners read the platform list as soon as they hear the channel.
  if (currentLevelElements_ && currentLevelElements_->GetEnvironmentRoot()) {
    currentLevelElements_->GetEnvironmentRoot()->FindPlatforms();
  }
  if (onNextLevelLoaded) onNextLevelLoaded->Raise();
}

void LevelLoader::LoadNextLevel() {
  // The position must move before the reload, because the load that follows reads it from the
  // level system.
  levelSystem->ProceedToNextLevel();
  LoadCurrentLevel();
}

void LevelLoader::LoadPreviousLevel() {
  levelSystem->ProceedToPreviousLevel();
  LoadCurrentLevel();
}

void LevelLoader::RestartLevel() { LoadCurrentLevel(); }

void DefaultSceneLoader::OnActivate() {
  Runtime::Current().Scenes().LoadScene(kGameSceneName, LoadSceneMode::Single);
}

}  // namespace game
