#include "game/flow/GameManager.h"

#include "framework/events/GameEventBase.h"
#include "game/economy/CoinReward.h"

namespace game {

void GameManager::StartGame() {
  isGameStarted_ = true;
  isGameEnded_ = false;
  CoinReward::Instance().ResetCurrentLevelReward();
  if (onGameStarted) onGameStarted->Raise();
}

void GameManager::WinGame() { EndGame(onGameWon); }
void GameManager::LoseGame() {
  // A lost run pays nothing: its coins leave the counter shown on screen.
  CoinReward::Instance().ForfeitCurrentLevelReward();
  EndGame(onGameLost);
}

void GameManager::EndGame(EventArchitecture::GameEventBase* outcome) {
  isGameStarted_ = false;
  isGameEnded_ = true;
  if (outcome) outcome->Raise();
  if (onGameEnded) onGameEnded->Raise();
}

}  // namespace game
