#pragma once
// Marks the start and the end of a run and announces them. The flags change
// before any channel is raised, so every receiver already sees the new state.
// There are no guards: a repeated call performs the whole operation again.
#include "engine/scene/DataAsset.h"

namespace EventArchitecture {
class GameEventBase;
}

namespace game {

class GameManager : public engine::DataAsset {
 public:
  GameManager() : DataAsset("GameManager") {}

  EventArchitecture::GameEventBase* onGameStarted = nullptr;
  EventArchitecture::GameEventBase* onGameWon = nullptr;
  EventArchitecture::GameEventBase* onGameLost = nullptr;
  EventArchitecture::GameEventBase* onGameEnded = nullptr;

  bool IsGameStarted() const { return isGameStarted_; }
  bool IsGameEnded() const { return isGameEnded_; }

  void StartGame();
  void WinGame();
  void LoseGame();

 private:
  void EndGame(EventArchitecture::GameEventBase* outcome);

  bool isGameStarted_ = false;
  bool isGameEnded_ = false;
};

}  // namespace game
