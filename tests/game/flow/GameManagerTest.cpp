/*
 * Checks what listeners hear when a game starts, is won or is lost: the fixture writes every
 * raised channel into one shared log, so the order across channels can be compared.
 */
#include "game/economy/CoinReward.h"
#include "game/flow/GameManager.h"

#include "support/GameTestSupport.h"

using namespace game;

namespace {

class GameManagerTest : public game_test::GameTest {
 protected:
  GameManagerTest() {
    gm.onGameStarted = Channel("onGameStart");
    gm.onGameWon = Channel("onGameWon");
    gm.onGameLost = Channel("onGameLost");
    gm.onGameEnded = Channel("onGameEnded");
    for (auto [name, ch] : {std::pair{"started", gm.onGameStarted}, {"won", gm.onGameWon}, {"lost", gm.onGameLost},
                            {"ended", gm.onGameEnded}}) {
      // The handler keeps its own copy of the name because it runs after the loop has ended.
      ch->Subscribe([this, n = std::string(name)] { log.push_back(n); });
    }
  }
  GameManager& gm = rt.Assets().Create<GameManager>();
  std::vector<std::string> log;
};

TEST_F(GameManagerTest, EndsRaiseOutcomeThenEndedEveryTime) {
  gm.WinGame();
  gm.WinGame();
  gm.LoseGame();
  EXPECT_EQ(log, (std::vector<std::string>{"won", "ended", "won", "ended", "lost", "ended"}));
  EXPECT_TRUE(gm.IsGameEnded());
  EXPECT_FALSE(gm.IsGameStarted());
}

TEST_F(GameManagerTest, StartResetsTheLevelRewardBeforeAnnouncing) {
  EXPECT_TRUE(CoinReward::IsInstanceNull());
  bool sawStarted = false;
  // Starts at -1 so that the 0 expected below can only come from the listener.
  int sawReward = -1;
  gm.onGameStarted->Subscribe([&] {
    sawStarted = gm.IsGameStarted();
    sawReward = CoinReward::Instance().CurrentLevelReward();
  });
  gm.StartGame();  // creates the counter on demand
  EXPECT_TRUE(sawStarted);
  EXPECT_EQ(sawReward, 0);
  // With 7 earned, resetting only after the raise would show the listener 7 on the second start.
  CoinReward::Instance().IncreaseCurrentLevelReward(7);
  gm.WinGame();
  gm.StartGame();
  EXPECT_EQ(sawReward, 0);
  EXPECT_FALSE(gm.IsGameEnded());
}

}  // namespace
