/*
 * Checks the win and fail screens: when their buttons appear, how the coin reward is counted up,
 * and how clicks combine with advertisements and the fade. Both panels are built hidden and wired
 * in the fixture's constructor, and each test shows the one it needs. The panels' callbacks write
 * to a shared log, which the tests read to learn what ran and when.
 */
#include "engine/time/Clock.h"
#include "engine/tween/TweenAnimation.h"
#include "game/economy/CoinReward.h"
#include "game/ui/FailPanel.h"
#include "game/ui/SuccessPanel.h"

#include "ScreenFixture.h"

#include <string>
#include <vector>

using namespace game;

namespace {

class ResultScreensTest : public game_test::ScreenFixture {
 protected:
  ResultScreensTest() {
    reward.continueButton = &continueButton;
    success.continueButton = &continueButton;
    success.collectedCoinText = &coins;
    success.successFader = &fader;
    // Records the time scale and the fade as they are during the callback, so one log entry proves
    // the order: "time scale 1" without ", fading" means neither the advertisement nor the fade
    // had begun.
    success.onClickContinueButton.Add([this] {
      log.push_back("continue, time scale " + std::to_string(static_cast<int>(engine::Time::TimeScale())) +
                    (fader.IsPlaying() ? ", fading" : ""));
    });
    fader.kind = engine::TweenKind::LocalMoveX;
    fader.endValue = {5, 0, 0, 0};

    fail.restartButton = &restartButton;
    fail.skipLevelButton = &skipButton;
    fail.onRewardComplete.Add([this] { log.push_back("skipped"); });
  }

  engine::SceneObject& successPanel = Hidden("Success");
  // The win screen carries the level's reward panel, as in the game.
  CoinReward& reward = successPanel.AddComponent<CoinReward>();
  SuccessPanel& success = successPanel.AddComponent<SuccessPanel>();
  engine::Button& continueButton = MakeButton("Continue", &successPanel);
  engine::Label& coins = MakeLabel("Coins");
  engine::TweenAnimation& fader = scene.CreateObject("Fader").AddComponent<engine::TweenAnimation>();

  engine::SceneObject& failPanel = Hidden("Fail");
  FailPanel& fail = failPanel.AddComponent<FailPanel>();
  engine::Button& restartButton = MakeButton("Restart", &failPanel);
  engine::Button& skipButton = MakeButton("Skip", &failPanel);
  std::vector<std::string> log;
};

// The hold is bracketed at 1.95 s and 2.05 s. The click at 1.95 s must be lost, not kept for
// later.
TEST_F(ResultScreensTest, ContinueAndRestartStayHiddenForTwoSeconds) {
  successPanel.SetActive(true);
  failPanel.SetActive(true);
  for (engine::Button* b : {&continueButton, &restartButton}) EXPECT_FALSE(b->CanBePressed());
  rt.RunFor(1.95);
  continueButton.Click();
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(restartButton.Owner().ActiveSelf());
  rt.RunFor(0.1);
  for (engine::Button* b : {&continueButton, &restartButton}) EXPECT_TRUE(b->CanBePressed());
  EXPECT_TRUE(skipButton.CanBePressed());  // never held back
}

TEST_F(ResultScreensTest, SuccessCountsUpTheRewardAsItStoodWhenShown) {
  CoinReward::Instance().IncreaseCurrentLevelReward(42);
  successPanel.SetActive(true);
  // Added after the panel is shown, so it must not count: the text and the reward itself both end
  // at 42, not 47.
  CoinReward::Instance().IncreaseCurrentLevelReward(5);
  rt.Step();
  EXPECT_LT(std::stoi(coins.Text()), 42);
  rt.RunFor(CoinReward::kCountSeconds);
  EXPECT_EQ(coins.Text(), "42");
  EXPECT_EQ(CoinReward::Instance().CurrentLevelReward(), 42);
}

TEST_F(ResultScreensTest, ContinueMovesOnThenShowsAnInterstitialAndFades) {
  auto& ads = Ads(AdAvailability::Always);
  rt.RunFor(25);  // the first interstitial may show 25 s after start
  successPanel.SetActive(true);
  // Gets past the two-second hold on the button; an earlier click would do nothing.
  rt.RunFor(2.1);
  continueButton.Click();
  EXPECT_EQ(log, std::vector<std::string>{"continue, time scale 1"});  // before the interstitial and the fade
  EXPECT_EQ(ads.AdsShown(), 1);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
  EXPECT_TRUE(fader.IsPlaying());
}

TEST_F(ResultScreensTest, RestartShowsAnInterstitial) {
  auto& ads = Ads(AdAvailability::Always);
  rt.RunFor(25);
  failPanel.SetActive(true);
  rt.RunFor(2.1);
  restartButton.Click();
  EXPECT_EQ(ads.AdsShown(), 1);
  rt.RunFor(1.1);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(ResultScreensTest, SkipLevelNeedsAFinishedVideo) {
  Ads(AdAvailability::Never);
  failPanel.SetActive(true);
  // No wait is needed here, as this button is not held back like Restart.
  skipButton.Click();
  rt.RunFor(1.5);
  EXPECT_TRUE(log.empty());

  // Swaps the SDK under the same handler and panel, so only the availability of a video differs
  // from the first attempt.
  Ads(AdAvailability::Always);
  skipButton.Click();
  EXPECT_TRUE(log.empty());  // not while the video plays
  rt.RunFor(1.1);
  EXPECT_EQ(log, std::vector<std::string>{"skipped"});
}

}  // namespace
