#pragma once
// Builds a level's designer wiring (WiringKinds.h) into components of the
// framework: each raiser of a piece becomes its raiser component on the
// piece's object, each action an entry of the raiser's callback list. The
// level's channels live on its root and die with the level; every action
// holds what it acts on weakly, so a delayed invocation that comes after the
// level was unloaded does nothing.
#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

struct LevelData;

// The builders of the "trigger-volume" and "sign" kinds.
void RegisterWiringPieces();

// `pieces[i]` is the object built for `level.pieces[i]` (null when none was).
void BuildLevelWiring(engine::SceneObject& root, const LevelData& level,
                      const std::vector<engine::SceneObject*>& pieces);

}  // namespace game
