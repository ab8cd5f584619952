// What the session reports once a won run's screens are done: the coins its
// result screen paid, a video's multiple included, and the balance after them.
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/economy/Currency.h"
#include "game/economy/CoinReward.h"
#include "game/ui/Leaderboard.h"

#include "support/WiredSession.h"

namespace {

TEST(RunPayout, TheMultipliedRewardOfAVideoIsPaidForTheRunItBelongsTo) {
  game_test::WiredSession game({});
  std::optional<game::RunPayout> payout;
  game.session->OnScreensDone([&](const game::RunPayout& p) { payout = p; });
  game.Start();
  const int before = game.Assets().currency->CurrentCurrency();

  // The built-in player wins the first level; the reward button is pressed as the panel opens.
  int adReward = 0;
  for (int i = 0; i < 60 * 120 && !adReward; ++i) {
    game.rt->Step();
    auto* reward = engine::FindFirstObjectOfType<game::CoinReward>();
    engine::Button* button = reward ? reward->rewardButton.Get() : nullptr;
    if (!button || !button->Owner().ActiveInHierarchy() || !reward->IsClosed()) continue;
    button->Click();
    adReward = reward->AdReward();
    ASSERT_GT(reward->CurrentLevelReward(), 0);
    EXPECT_GT(adReward, reward->CurrentLevelReward()) << "a multiple of the count";
  }
  ASSERT_GT(adReward, 0) << "the success panel never opened";
  std::optional<int> boardTotal;
  for (int i = 0; i < 60 * 60 && !payout; ++i) {
    game.rt->Step();
    const game::PersonManager* board = game::PersonManager::Instance();
    if (board && board->Owner().ActiveInHierarchy() && !boardTotal) boardTotal = board->Total();
  }
  ASSERT_TRUE(payout) << "the run's screens never finished";
  ASSERT_TRUE(boardTotal) << "the leaderboard never showed";
  EXPECT_EQ(*boardTotal, game.Assets().currency->TotalEarnedCurrency()) << "the climb ends on the total the video paid into";
  EXPECT_EQ(payout->paid, adReward);
  EXPECT_EQ(payout->balance, before + adReward);
}

}  // namespace
