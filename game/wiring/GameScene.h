#pragma once
// The "Game" scene: everything that lives for a run. Built in code, in the
// order the components rely on: the hub first (the chain container and the
// run camera read it in their creation step), then the handlers and
// singletons, the path, the chain, the camera, the screens, and last the
// object that asks for the current level once the scene is up.
#include <functional>

namespace engine {
class Scene;
}

namespace game {

struct GameAssets;
struct LevelLook;

struct GameSceneOptions {
  bool autoplay = false;
};

void BuildGameScene(engine::Scene& scene, const GameAssets& assets, const LevelLook& look,
                    const GameSceneOptions& options);

}  // namespace game
