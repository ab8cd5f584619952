#pragma once
// What the piece builders need from the "Game" scene's wiring. The pieces
// sit below the screens: what they show there goes through these references.
// RegisterChainPieces (game/finish/FinishBuilders.h) registers them all.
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
  // A finish's effects: a spark where a battery is spent, confetti where it pays off.
  std::function<void(const engine::Vec3& at)> spark;
  std::function<void(const engine::Vec3& at)> celebrate;
  // A key taken at a world point flies to the key counter, which counts it. Unset: it just disappears.
  std::function<void(const engine::Vec3& from)> flyKey;
  // A filled toy of this many sockets offers its batteries back on the HUD. Unset offers nothing.
  std::function<void(int sockets)> offerToyBatteries;
};

}  // namespace game
