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
  // counter and tells the run what it paid as they land. Unset pays nothing.
  std::function<void(const engine::Vec3& from, int amount)> payBonus;
  // The same for coins added to the counter at once (the crowd finish's gates).
  std::function<void(int amount)> addBonus;
  // A key taken at a world point flies to the key counter, which counts it. Unset: it just disappears.
  std::function<void(const engine::Vec3& from)> flyKey;
  // A filled toy of this many sockets offers its batteries back on the HUD. Unset offers nothing.
  std::function<void(int sockets)> offerToyBatteries;
};

}  // namespace game
