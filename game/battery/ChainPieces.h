#pragma once
// Registers the gameplay of every piece kind a level may place, and of the
// finishes, with the level builder's table (game/flow/PieceBehaviours.h).
// The builder hands each one an empty object standing on the road (local +z
// along the road, +x to the right, y = 0 on the surface); the registered code
// adds the piece's look, its tagged colliders and its components.
namespace EventArchitecture {
class GameEventBase;
}

namespace game {

class GameManager;

// What the pieces need from the "Game" scene's wiring.
struct ChainPieceWiring {
  GameManager* gameManager = nullptr;                       // fail areas lose the run through it
  EventArchitecture::GameEventBase* onGameStart = nullptr;  // traps start moving with the run
  EventArchitecture::GameEventBase* onReachedFinish = nullptr;
  EventArchitecture::GameEventBase* onReachedBulbFinish = nullptr;
};

void RegisterChainPieces(const ChainPieceWiring& wiring);

}  // namespace game
