#pragma once
// The chain's tests run on a headless "Game" scene (support/ChainScene.h).
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/time/Clock.h"
#include "game/finish/FinishBuilders.h"
#include "game/content/LevelData.h"
#include "game/level/LevelWiring.h"
#include "game/flow/PieceBehaviours.h"
#include "support/ChainScene.h"
#include "support/GameTestSupport.h"

namespace chain_test {

class ChainTest : public game_test::GameTest {
 protected:
  ChainScene chain{rt, scene};

  // One frame holding exactly one physics step: the chain moves as far per frame as per step.
  void Steps(int count) {
    for (int i = 0; i < count; ++i) rt.Step(engine::Clock::kFixedDelta);
  }
  // A tagged trigger standing in the road at distance z (the chain starts at 0).
  engine::SceneObject& TriggerAt(const std::string& tag, float z, engine::Vec3 size = {6, 2, 1}, float x = 0) {
    engine::SceneObject& o = scene.CreateObject(tag);
    o.SetTag(tag);
    o.GetTransform().SetPosition({x, size.y * 0.5f, z});
    o.AddComponent<engine::BoxCollider>(size).SetTrigger(true);
    return o;
  }
  void Grow(int extra) {
    for (int i = 0; i < extra; ++i) chain.container->SpawnBattery();
  }
  int Count() const { return chain.container->GetBatteryCount(); }
  game::Battery* At(int i) const { return chain.container->GetBatteryByIndex(i); }
};

// The chain with the pieces' builders registered, as the level builder finds them.
class PieceTest : public ChainTest {
 protected:
  PieceTest() {
    game::ChainPieceWiring w;
    w.gameManager = &chain.gameManager;
    w.onGameStart = &chain.onGameStart;
    w.onGameWon = &chain.onGameWon;
    w.onGameLost = &chain.onGameLost;
    w.onGameEnded = &chain.onGameEnded;
    w.onReachedFinish = &chain.onReachedFinish;
    w.onReachedBulbFinish = &chain.onReachedBulbFinish;
    w.onReachedMobFinish = &chain.onReachedMobFinish;
    w.onReachedFortuneFinish = &chain.onReachedFortuneFinish;
    w.onFinishAllSocketsReserved = &chain.onFinishAllSocketsReserved;
    w.onFinishFulled = &chain.onFinishFulled;
    w.onFortuneFinishFulled = &chain.onFortuneFinishFulled;
    w.onStartSpin = &chain.onStartSpin;
    w.payBonus = [this](const engine::Vec3&, int amount) { bonusFlights.push_back(amount); };
    w.addBonus = [this](int amount) { bonusAdded += amount; };
    game::RegisterChainPieces(w);
    game::RegisterWiringPieces();
  }
  ~PieceTest() override { game::ClearPieceBehaviours(); }

  // Builds a piece the way the level builder does: an empty object standing on the road.
  engine::SceneObject& Piece(const std::string& kind, float z, nlohmann::json settings = nlohmann::json::object(),
                             float x = 0, float roadLeft = 0) {
    engine::SceneObject& piece = scene.CreateObject(kind);
    piece.GetTransform().SetPosition({x, 0, z});
    game::PieceData data;
    data.kind = kind;
    data.at = z;
    data.x = x;
    data.settings = game::PieceSettings(std::move(settings));
    const game::PieceBehaviour* build = game::FindPieceBehaviour(kind);
    if (!build) throw std::invalid_argument("no builder for " + kind);
    (*build)(piece, data, game::PieceContext{levelRoot, roadLeft});
    return piece;
  }

  engine::SceneObject& levelRoot = scene.CreateObject("level");
  std::vector<int> bonusFlights;  // a finish's prizes, as flown
  int bonusAdded = 0;             // and as added to the counter at once
};

// Counts the raises of a channel.
struct RaiseCounter {
  explicit RaiseCounter(EventArchitecture::GameEventBase& channel)
      : subscription(channel.Subscribe([this] { ++count; })) {}
  int count = 0;
  engine::ScopedSubscription subscription;
};

}  // namespace chain_test
