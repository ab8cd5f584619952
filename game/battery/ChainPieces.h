#pragma once
// Registers the gameplay of every piece kind a level may place, and of the
// finishes, with the level builder's table (game/flow/PieceBehaviours.h).
// The builder hands each one an empty object standing on the road (local +z
// along the road, +x to the right, y = 0 on the surface); the registered code
// adds the piece's look, its tagged colliders and its components.
#include <functional>

#include "engine/core/Math.h"

namespace EventArchitecture {
class GameEventBase;
}

namespace game {

class GameManager;

// What the pieces need from the "Game" scene's wiring.
struct ChainPieceWiring {
  GameManager* gameManager = nullptr;                       // fail areas lose the run through it
  EventArchitecture::GameEventBase* onGameStart = nullptr;  // traps start moving with the run
  // The run's end, as the finishes' cameras hear it.
  EventArchitecture::GameEventBase* onGameWon = nullptr;
  EventArchitecture::GameEventBase* onGameLost = nullptr;
  EventArchitecture::GameEventBase* onGameEnded = nullptr;
  EventArchitecture::GameEventBase* onReachedFinish = nullptr;
  EventArchitecture::GameEventBase* onReachedBulbFinish = nullptr;
  // The finishes beyond the plain and bulb ones.
  EventArchitecture::GameEventBase* onReachedMobFinish = nullptr;
  EventArchitecture::GameEventBase* onReachedFortuneFinish = nullptr;
  EventArchitecture::GameEventBase* onFinishAllSocketsReserved = nullptr;
  EventArchitecture::GameEventBase* onFinishFulled = nullptr;
  EventArchitecture::GameEventBase* onFortuneFinishFulled = nullptr;
  EventArchitecture::GameEventBase* onStartSpin = nullptr;
  // A finish's own prize: flies `amount` coins from a world point to the coin
  // counter and tells the run what the counter took as they land. Unset pays nothing.
  std::function<void(const engine::Vec3& from, int amount)> payBonus;
  // Tells the run what the counter took at once of a finish's prize (the crowd finish's gates).
  std::function<void(int amount)> addBonus;
};

void RegisterChainPieces(const ChainPieceWiring& wiring);

}  // namespace game
