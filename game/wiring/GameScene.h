#pragma once
// The "Game" scene: everything that lives for a run. Built in code, in the
// order the components rely on: the hub first (the chain container and the
// run camera read it in their creation step), then the handlers and
// singletons, the path, the chain, the camera, the screens, and last the
// object that asks for the current level once the scene is up.
#include "game/autoplay/AutoPlayer.h"

#include <string>

namespace engine {
class Scene;
}

namespace game {

struct GameAssets;
struct LevelLook;

class LocalPublisherSdk;

struct GameSceneOptions {
  // The stand-in SDK whose visuals the scene shows; none leaves them out.
  LocalPublisherSdk* sdk = nullptr;
  // The player's A/B cohort (Cohort.h), set on ABTestHandler before the first level loads.
  std::string cohort;
  // Set while the screens still owe the player word of a damaged save; they clear it.
  bool* damagedNoticeDue = nullptr;
};

// Returns what the built-in player may look at in the new scene.
AutoplayView BuildGameScene(engine::Scene& scene, const GameAssets& assets, const LevelLook& look,
                    const GameSceneOptions& options);

}  // namespace game
