#pragma once
// The level builder makes each piece's look and colliders; the gameplay code
// of a kind attaches its components through this table, so building a level
// and playing it stay in separate places. Finishes register as "finish:<kind>".
#include <functional>
#include <string>

namespace engine {
class SceneObject;
}

namespace game {

struct PieceData;

struct PieceContext {
  engine::SceneObject& levelRoot;
  // The road left from the piece to the road's end (for a finish: its run-out).
  float roadLength = 0;
};

using PieceBehaviour = std::function<void(engine::SceneObject& piece, const PieceData& data, const PieceContext& ctx)>;

void RegisterPieceBehaviour(const std::string& kind, PieceBehaviour behaviour);
// Null when the kind has no gameplay of its own (pure decoration).
const PieceBehaviour* FindPieceBehaviour(const std::string& kind);
void ClearPieceBehaviours();

}  // namespace game
