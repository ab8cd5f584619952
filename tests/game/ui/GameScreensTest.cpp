#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRenderer.h"
#include "framework/events/TypedGameEvents.h"
#include "game/economy/Currency.h"
#include "game/economy/CoinReward.h"
#include "game/flow/LevelSystem.h"
#include "game/services/AdsHandler.h"
#include "game/ui/CurrencyMovementHandler.h"
#include "game/ui/CurrencyPopup.h"
#include "game/ui/GameScreens.h"
#include "game/ui/WinCardTiming.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/PayoutFlights.h"
#include "game/ui/SdkOverlay.h"
#include "game/ui/SuccessPanel.h"

#include <string>

#include "support/ChainTest.h"
#include "ScreenFixture.h"

using namespace game;

namespace {

class GameScreensTest : public chain_test::ChainTest {
 protected:
  // The references are filled in before BuildGameScreens receives them, and the assets are
  // activated after the currency has its event channels. The closing step gives the new screens
  // one frame before a test touches them.
  GameScreensTest() {
    rt.AddSubsystem<engine::UiRenderer>();
    currency.onCurrencyChanged = &rt.Assets().Create<EventArchitecture::IntGameEvent>("onCurrencyChanged");
    currency.onCurrencyChangedBy = &rt.Assets().Create<EventArchitecture::IntGameEvent>("onCurrencyChangedBy");
    levels.levels.resize(1);
    // Two level slots without content are enough here, because the tests drive the run through
    // events and never load a level.
    levels.levels[0].levels.assign(2, nullptr);
    rt.Assets().ActivateAll();
    refs.gameConfigs = &chain.configs;
    refs.gameManager = &chain.gameManager;
    refs.levelSystem = &levels;
    refs.currency = &currency;
    refs.onLevelLoaded = &chain.onLevelLoaded;
    refs.onShowExtraBattery = &chain.onShowExtraBattery;
    refs.onGameStart = &chain.onGameStart;
    refs.onGameWon = &chain.onGameWon;
    refs.onGameLost = &chain.onGameLost;
    refs.sdk = &standIn.Use(AdAvailability::Never);
    screens = BuildGameScreens(refs);
    rt.Step();
  }
  ~GameScreensTest() override { rt.Quit(); }

  game_test::StandInSdk standIn;
  AdsHandler& ads = scene.CreateObject("ads").AddComponent<AdsHandler>();
  Currency& currency = rt.Assets().Create<Currency>();
  GameLevelSystem& levels = rt.Assets().Create<GameLevelSystem>();
  ScreenRefs refs;
  GameScreens screens;
};

TEST_F(GameScreensTest, ScreensStartAsTheSceneNeedsThemAndFollowTheRun) {
  EXPECT_TRUE(screens.startScreen->ActiveInHierarchy());
  for (engine::SceneObject* hidden : {screens.successScreen, screens.failScreen, screens.extraBatteryPanel})
    EXPECT_FALSE(hidden->ActiveInHierarchy()) << hidden->Name();
  EXPECT_EQ(&CoinReward::Instance(), screens.coinReward);  // the win screen holds the scene's counter
  EXPECT_EQ(standIn.Get()->Presenter(), static_cast<SdkPresenter*>(screens.sdkOverlay));
  EXPECT_GT(screens.overlay->SortOrder(), screens.canvas->SortOrder());

  chain.StartRun();
  EXPECT_FALSE(screens.startScreen->ActiveInHierarchy());
  chain.onShowExtraBattery.Raise();
  EXPECT_TRUE(screens.extraBatteryPanel->ActiveInHierarchy());
  chain.onGameLost.Raise();
  rt.RunFor(chain.configs.lossBeatDuration + 0.05);
  EXPECT_TRUE(screens.failScreen->ActiveInHierarchy());
}

// The fail screen used to cover the explosion 0.17 s after the hit.
TEST_F(GameScreensTest, ALossPlaysInSlowMotionForABeatBeforeItsScreen) {
  chain.StartRun();
  chain.onGameLost.Raise();
  rt.RunFor(0.1);
  chain.onGameLost.Raise();  // every battery falling into a pit asks again: one beat
  const double beat = chain.configs.lossBeatDuration;
  rt.RunFor(beat - 0.2);
  EXPECT_FALSE(screens.failScreen->ActiveInHierarchy());
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), chain.configs.lossBeatTimeScale);
  rt.RunFor(0.15);
  EXPECT_TRUE(screens.failScreen->ActiveInHierarchy());
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(GameScreensTest, AWonRunPaysItsCoinsIntoTheBalanceShown) {
  int movedOn = 0;
  screens.onClickContinue->Add([&] { ++movedOn; });
  rt.RunFor(2.1);  // past the loading overlay
  chain.StartRun();
  screens.coinReward->IncreaseCurrentLevelReward(12);
  rt.RunFor(CurrencyPopup::kCountSeconds + 0.05);  // a step of more than a few coins counts there
  const auto* counter = screens.currencyPopup->currencyText.Get();
  EXPECT_EQ(counter->Text(), "262");  // the balance and the run's coins

  chain.gameManager.WinGame();
  rt.RunFor(kWinCelebrationSeconds + 2.1);
  auto* next = screens.successPanel->continueButton.Get();
  ASSERT_TRUE(next->CanBePressed());
  next->Click();
  EXPECT_EQ(currency.CurrentCurrency(), 262);
  EXPECT_EQ(movedOn, 1);
}

// Runs frames until the win screen is up; the seconds that took.
template <class Runtime>
double UntilTheWinScreen(Runtime& rt, const GameScreens& screens) {
  const double from = rt.GetClock().Time();
  for (int frame = 0; frame < 60 * 20 && !screens.successScreen->ActiveInHierarchy(); ++frame) rt.Step();
  return rt.GetClock().Time() - from;
}

// The panel said 382, "Get" offered 1446 and Continue paid 482: coins still
// flying at the win went on counting after the panel had read the reward.
// The win screen covered the wheel's coins as they streamed in: it waits for
// the last coin to land and the counter to stop, then a beat, with every coin.
TEST_F(GameScreensTest, TheWinScreenWaitsForTheCoinsInFlightAndHoldsThemAll) {
  rt.RunFor(2.1);
  chain.StartRun();
  screens.coinReward->IncreaseCurrentLevelReward(30);
  chain.gameManager.WinGame();
  rt.RunFor(kWinCelebrationSeconds - 0.25);
  EXPECT_FALSE(screens.successScreen->ActiveInHierarchy());  // the finish's moment, uncovered
  screens.currencyMovement->AddCoins({0, 1, 5}, 12);
  ASSERT_EQ(screens.currencyMovement->CoinsInFlight(), 12);
  rt.RunFor(0.3);
  EXPECT_FALSE(screens.successScreen->ActiveInHierarchy());  // past the celebration, but coins still fly
  const double waited = UntilTheWinScreen(rt, screens);
  ASSERT_TRUE(screens.successScreen->ActiveInHierarchy());
  EXPECT_GE(waited, WinCardTiming::kBeatSeconds);  // the landing and the count, then the beat
  EXPECT_LT(waited, WinCardTiming::kLongestSeconds);
  EXPECT_EQ(screens.currencyMovement->CoinsInFlight(), 0);
  EXPECT_EQ(screens.coinReward->CurrentLevelReward(), 42);

  const auto* shown = screens.successPanel->collectedCoinText.Get();
  const auto* plain = screens.coinReward->defaultRewardTextField.Get();
  const auto* multiplied = screens.coinReward->adRewardTextField.Get();
  // Every frame of the count: the panel and both buttons show one number.
  bool counted = false;
  for (int frame = 0; frame < 150; ++frame) {
    rt.Step();
    const int amount = std::stoi(shown->Text());
    counted = counted || (amount > 0 && amount < 42);
    EXPECT_EQ(plain->Text(), shown->Text()) << "frame " << frame;
    // The offer is the same amount times a zone's multiplier.
    const int offer = std::stoi(multiplied->Text());
    if (amount > 0) {
      EXPECT_EQ(offer % amount, 0) << "frame " << frame << ": " << offer << " for " << amount;
      EXPECT_TRUE(offer / amount == 2 || offer / amount == 3 || offer / amount == 5) << "frame " << frame;
    }
  }
  EXPECT_TRUE(counted);  // the amount counted up rather than appearing
  EXPECT_EQ(shown->Text(), "42");
  // A coin turning up later changes none of it.
  screens.coinReward->IncreaseCurrentLevelReward(5);
  rt.Step();
  EXPECT_EQ(shown->Text(), "42");
  screens.successPanel->continueButton->Click();
  EXPECT_EQ(currency.CurrentCurrency(), 250 + 42);
  rt.Step();
  EXPECT_EQ(screens.currencyPopup->currencyText->Text(), "292");  // paid once, not shown twice
}

TEST_F(GameScreensTest, PressingTheRewardMidCountPaysTheWholeShownAmount) {
  rt.RunFor(2.1);
  chain.StartRun();
  screens.coinReward->IncreaseCurrentLevelReward(40);
  chain.gameManager.WinGame();
  UntilTheWinScreen(rt, screens);
  rt.StepFrames(6);  // still counting
  ASSERT_NE(screens.successPanel->collectedCoinText->Text(), "40");
  screens.coinReward->rewardButton->Click();
  const int offered = std::stoi(screens.coinReward->adRewardTextField->Text());
  EXPECT_EQ(screens.coinReward->AdReward(), offered);
  EXPECT_EQ(offered % 40, 0);
  EXPECT_GE(offered, 80);
  rt.Step();
  EXPECT_EQ(screens.successPanel->collectedCoinText->Text(), "40");
}

TEST_F(GameScreensTest, AfterALossTheCounterDropsTheRunsCoins) {
  rt.RunFor(2.1);
  chain.StartRun();
  screens.coinReward->IncreaseCurrentLevelReward(60);
  rt.RunFor(CurrencyPopup::kCountSeconds + 0.05);
  const auto* counter = screens.currencyPopup->currencyText.Get();
  EXPECT_EQ(counter->Text(), "310");
  chain.gameManager.LoseGame();
  // The run's 60 coins had raised the counter from 250 to 310. Four frames after the loss it must
  // be strictly between the two, which rules out both a frozen and an instantly reset counter.
  rt.StepFrames(4);
  const int counting = std::stoi(counter->Text());
  EXPECT_LT(counting, 310);  // counting down, not cut
  EXPECT_GT(counting, 250);
  rt.RunFor(1.0);
  EXPECT_EQ(counter->Text(), "250");
  EXPECT_EQ(currency.CurrentCurrency(), 250);
  // Were the counter still following the run's reward, these coins would show as 253.
  screens.coinReward->IncreaseCurrentLevelReward(3);  // a coin still landing
  rt.Step();
  EXPECT_EQ(counter->Text(), "250");
}

// A payout between runs (a video, a chest, the hours away) is in the balance
// at once; the counter shows it arriving with coins that fly in, counting in
// share by share, and ends on the balance. The run's own coins, and the
// level paying them, count in place.
TEST_F(GameScreensTest, APayoutBetweenRunsFliesInAndCountsInAsItLands) {
  rt.RunFor(2.1);
  const auto* counter = screens.currencyPopup->currencyText.Get();
  const PayoutFlights* flights = screens.currencyPopup->payouts.Get();
  ASSERT_NE(flights, nullptr);
  ASSERT_EQ(counter->Text(), "250");
  currency.AddCurrency(300);
  rt.RunFor(0.1);
  EXPECT_GT(flights->FlightsInAir(), 0u);
  EXPECT_EQ(counter->Text(), "250") << "nothing has landed yet";
  rt.RunFor(0.8);
  const int landing = std::stoi(counter->Text());
  EXPECT_GT(landing, 250);
  EXPECT_LT(landing, 550);
  rt.RunFor(1.5);
  EXPECT_EQ(counter->Text(), "550");
  EXPECT_EQ(flights->FlightsInAir(), 0u);

  chain.StartRun();
  screens.coinReward->IncreaseCurrentLevelReward(40);
  chain.gameManager.WinGame();
  rt.RunFor(2.1);
  screens.successPanel->continueButton->Click();
  rt.Step();
  EXPECT_EQ(flights->FlightsInAir(), 0u);
  EXPECT_EQ(counter->Text(), "590");
}

}  // namespace
