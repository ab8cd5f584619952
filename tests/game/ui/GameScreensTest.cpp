#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRenderer.h"
#include "framework/events/TypedGameEvents.h"
#include "game/economy/Currency.h"
#include "game/finish/CoinReward.h"
#include "game/flow/LevelSystem.h"
#include "game/services/AdsHandler.h"
#include "game/ui/CurrencyPopup.h"
#include "game/ui/GameScreens.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/SdkOverlay.h"
#include "game/ui/SuccessPanel.h"

#include "support/ChainTest.h"
#include "ScreenFixture.h"

using namespace game;

namespace {

class GameScreensTest : public chain_test::ChainTest {
 protected:
  GameScreensTest() {
    rt.AddSubsystem<engine::UiRenderer>();
    currency.onCurrencyChanged = &rt.Assets().Create<EventArchitecture::IntGameEvent>("onCurrencyChanged");
    currency.onCurrencyChangedBy = &rt.Assets().Create<EventArchitecture::IntGameEvent>("onCurrencyChangedBy");
    levels.levels.resize(1);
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
  EXPECT_TRUE(screens.failScreen->ActiveInHierarchy());
}

TEST_F(GameScreensTest, AWonRunPaysItsCoinsIntoTheBalanceShown) {
  int movedOn = 0;
  screens.onClickContinue->Add([&] { ++movedOn; });
  rt.RunFor(2.1);  // past the loading overlay
  chain.StartRun();
  screens.coinReward->IncreaseCurrentLevelReward(12);
  rt.Step();
  const auto* counter = screens.currencyPopup->currencyText.Get();
  EXPECT_EQ(counter->Text(), "262");  // the balance and the run's coins

  chain.gameManager.WinGame();
  rt.RunFor(2.1);
  auto* next = screens.successPanel->continueButton.Get();
  ASSERT_TRUE(next->CanBePressed());
  next->Click();
  EXPECT_EQ(currency.CurrentCurrency(), 262);
  EXPECT_EQ(movedOn, 1);
}

}  // namespace
