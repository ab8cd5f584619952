// The menu's spending side, built as the game builds it, over the real chain:
// the rules by progress, the reward-battery offer and the upgrade shop.
#include "engine/input/Input.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"
#include "game/economy/Currency.h"
#include "game/economy/Upgrade.h"
#include "game/ui/UpgradeButton.h"
#include "game/ui/UpgradeContainer.h"
#include "game/feedback/HapticController.h"
#include "game/flow/LevelSystem.h"
#include "game/services/AdsHandler.h"
#include "game/ui/GameScreens.h"
#include "game/ui/MainMenu.h"
#include "game/ui/ScreenParts.h"

#include "support/ChainTest.h"
#include "ScreenFixture.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace game;
using engine::Preferences;

namespace {

class MainMenuTest : public chain_test::ChainTest {
 protected:
  MainMenuTest() {
    rt.AddSubsystem<engine::UiRenderer>();
    rt.AddSubsystem<engine::UiEventSystem>().Attach(chain.input);
    currency.onCurrencyChanged = Channel<EventArchitecture::IntGameEvent>("onCurrencyChanged");
    currency.onCurrencyChangedBy = Channel<EventArchitecture::IntGameEvent>("onCurrencyChangedBy");
    chain.configs.currency = &currency;
    for (Upgrade* u : Upgrades()) {
      u->Configs = &chain.configs;
      u->currency = &currency;
    }
    offline.gameConfigs = &chain.configs;
    levels.levels.resize(1);
    levels.levels[0].levels.assign(3, nullptr);
    haptics.Impacts().Subscribe([this] { ++ticks; });
  }
  ~MainMenuTest() override { rt.Quit(); }

  std::vector<Upgrade*> Upgrades() { return {&count, &power, &offline}; }

  // Starts the game with `completed` levels behind the player and `balance` coins, and shows the menu.
  void Show(int completed, int balance) {
    Preferences::SetInt("virtualLevel", completed);
    Preferences::SetInt("currency", balance);
    rt.Assets().ActivateAll();
    // As a fresh start of the game reads them.
    levels.OnActivate();
    currency.OnActivate();
    for (Upgrade* u : Upgrades()) u->Load();
    ScreenRefs refs;
    refs.gameConfigs = &chain.configs;
    refs.levelSystem = &levels;
    refs.currency = &currency;
    refs.onLevelLoaded = &chain.onLevelLoaded;
    refs.upgradeBatteryCount = &count;
    refs.upgradeBatteryPower = &power;
    refs.upgradeOfflineEarning = &offline;
    engine::Canvas& canvas = engine::CreateCanvas("Menu");
    engine::SceneObject& holder = canvas.Owner();
    holder.SetActive(false);
    menu = &holder.AddComponent<MainMenu>();
    menu->gameLevelSystem = &levels;
    menu->onLevelLoaded = &chain.onLevelLoaded;
    screens::BuildMenuShop(canvas.GetRectTransform(), refs, out, *menu);
    screens::BuildRewardBatteryButton(canvas.GetRectTransform(), refs, out, *menu);
    holder.SetActive(true);
    chain.onLevelLoaded.Raise();
    Steps(2);
  }
  UpgradeButton& Card(int i) { return *out.upgradeButtons.at(static_cast<size_t>(i)); }
  static bool Shown(const engine::SceneObject* o) { return o && o->ActiveInHierarchy(); }
  static bool Shown(engine::SceneObject* o, const char* child) {
    for (auto* t : o->GetTransform().Children())
      if (t->Owner().Name() == child) return t->Owner().ActiveSelf();
    return false;
  }

  game_test::StandInSdk standIn;
  engine::SceneObject& services = scene.CreateObject("Services");
  AdsHandler& ads = services.AddComponent<AdsHandler>();
  HapticController& haptics = services.AddComponent<HapticController>();
  Currency& currency = rt.Assets().Create<Currency>();
  GameLevelSystem& levels = rt.Assets().Create<GameLevelSystem>();
  UpgradeBatteryCount& count = rt.Assets().Create<UpgradeBatteryCount>();
  UpgradeBatteryPower& power = rt.Assets().Create<UpgradeBatteryPower>();
  UpgradeOfflineEarning& offline = rt.Assets().Create<UpgradeOfflineEarning>();
  MainMenu* menu = nullptr;
  GameScreens out;
  int ticks = 0;
};

TEST_F(MainMenuTest, FeaturesArriveOneByOneAsLevelsAreCompleted) {
  struct Case {
    int completed;
    bool shop, count, power, offline, rewardBatteries, offlineArea;
  };
  for (const Case& c : {Case{0, false, false, false, false, false, false}, Case{1, true, true, false, false, false, false},
                        Case{2, true, true, true, false, false, false}, Case{3, true, true, true, true, false, true},
                        Case{4, true, true, true, true, true, true}, Case{12, true, true, true, true, true, true}}) {
    SCOPED_TRACE("completed " + std::to_string(c.completed));
    Show(c.completed, 250);
    EXPECT_EQ(Shown(&out.upgradeShop->Owner()), c.shop);
    EXPECT_EQ(Card(0).Owner().ActiveSelf(), c.count);
    EXPECT_EQ(Card(1).Owner().ActiveSelf(), c.power);
    EXPECT_EQ(Card(2).Owner().ActiveSelf(), c.offline);
    EXPECT_EQ(Shown(&out.rewardBatteryButton->Owner()), c.rewardBatteries);
    EXPECT_EQ(Shown(out.offlineEarningArea), c.offlineArea);
    out.upgradeShop->Owner().GetTransform().Parent()->Owner().SetActive(false);  // the next scene's menu
  }
}

TEST_F(MainMenuTest, FiveBatteriesForAVideoOnceAndNothingWithoutAVideo) {
  Show(4, 250);
  standIn.Use(AdAvailability::Never);
  out.rewardBatteryButton->Click();
  rt.RunFor(2);
  EXPECT_EQ(Count(), 1);
  EXPECT_TRUE(Shown(&out.rewardBatteryButton->Owner()));  // the offer stays

  standIn.Use(AdAvailability::Always);
  out.rewardBatteryButton->Click();
  rt.RunFor(2);
  EXPECT_EQ(Count(), 6);
  EXPECT_FALSE(Shown(&out.rewardBatteryButton->Owner()));
  for (const Battery* b : chain.container->Batteries()) EXPECT_TRUE(b->IsRotateDisabled());
}

TEST_F(MainMenuTest, ACardPulsesWhenAffordableIsShutBelowItsPriceAndOffersAVideoOnEvenLevels) {
  Preferences::SetString("upgradeProduceSpeedKey", "500,2,1");  // level 2 of battery power
  Show(4, 250);
  UpgradeButton& batteries = Card(0);  // level 1, 250: just affordable
  UpgradeButton& power = Card(1);      // level 2, 500: out of reach, even level
  UpgradeButton& offlineCard = Card(2);  // level 1, 250: just affordable
  EXPECT_TRUE(batteries.Button()->Interactable());
  EXPECT_FALSE(Shown(&batteries.Owner(), "Fader"));
  EXPECT_TRUE(power.IsRewardedActive());
  EXPECT_TRUE(Shown(&power.Owner(), "Rewarded"));
  EXPECT_FALSE(Shown(&power.Owner(), "Price"));
  EXPECT_EQ(power.rewardedPriceText->Text(), "500") << "the free level still says what it would cost";

  // Over a second the affordable cards swell and settle back; the one offering a video keeps still.
  auto largest = [&](UpgradeButton& card) {
    float most = 0;
    for (int frame = 0; frame < 60; ++frame) {
      rt.Step();
      most = std::max(most, card.GetTransform().LocalScale().x);
    }
    return most;
  };
  EXPECT_GT(largest(batteries), 1.03f);
  EXPECT_FLOAT_EQ(largest(power), 1.0f);

  // Buying with exactly the price leaves 0: the bought card is now at level 2 (a video),
  // the other one at level 1 is shut.
  batteries.Button()->Click();
  Steps(2);
  EXPECT_EQ(currency.CurrentCurrency(), 0);
  EXPECT_EQ(count.CurrentLevel(), 2);
  EXPECT_TRUE(batteries.IsRewardedActive());
  EXPECT_FALSE(offlineCard.Button()->Interactable());
  EXPECT_TRUE(Shown(&offlineCard.Owner(), "Fader"));
  EXPECT_FLOAT_EQ(largest(offlineCard), 1.0f) << "a shut card stops pulsing";

  // A press on a shut card charges nothing and changes nothing; only the haptic answers.
  const int before = ticks;
  offlineCard.Button()->Click();
  EXPECT_EQ(ticks, before);  // a shut button does not take the press at all
  EXPECT_EQ(offline.CurrentLevel(), 1);
}

TEST_F(MainMenuTest, AClickOnACardBuysItAsAFingerWould) {
  Show(1, 300);
  const engine::Vec2 at = Card(0).Owner().GetComponent<engine::RectTransform>()->GetScreenRect().Center();
  chain.input.Queue({0, engine::PointerPhase::Down, at});
  Steps(1);
  EXPECT_EQ(count.CurrentLevel(), 1);  // a click is a press and a release on the card
  chain.input.Queue({0, engine::PointerPhase::Up, at});
  Steps(1);
  EXPECT_EQ(count.CurrentLevel(), 2);
  EXPECT_EQ(currency.CurrentCurrency(), 50);
}

TEST_F(MainMenuTest, AVideoGrantsAFreeLevelAndPowerMovesTheBatteriesToTheNextOwnedModel) {
  Preferences::SetString("upgradeProduceSpeedKey", "500,2,1");
  Preferences::SetInt("4", 1);  // skin 4 owned, 1 to 3 not
  Show(4, 100);
  standIn.Use(AdAvailability::Always);
  UpgradeButton& power = Card(1);
  ASSERT_TRUE(power.IsRewardedActive());
  ASSERT_EQ(chain.skinData.CurrentSkinIndex(), 0);
  const int before = ticks;
  power.Button()->Click();
  EXPECT_EQ(ticks - before, 2);  // the selection haptic, twice for battery power
  rt.RunFor(2);
  EXPECT_EQ(power.IsRewardedActive(), false);
  EXPECT_EQ(this->power.CurrentLevel(), 3);
  EXPECT_EQ(this->power.RequiredUpgradeCurrency(), 1000);
  EXPECT_EQ(currency.CurrentCurrency(), 100);
  EXPECT_EQ(chain.skinData.CurrentSkinIndex(), 4) << "past the skins not owned";
  EXPECT_EQ(Preferences::GetInt("Skin"), 4);
  // Shaded with its new price showing, and still clickable until the balance changes.
  EXPECT_TRUE(Shown(&power.Owner(), "Fader"));
  EXPECT_TRUE(Shown(&power.Owner(), "Price"));
  EXPECT_TRUE(power.Button()->CanBePressed());
  const int ticksBefore = ticks;
  power.Button()->Click();  // 100 coins do not buy the next level
  EXPECT_EQ(ticks - ticksBefore, 1);
  EXPECT_EQ(this->power.CurrentLevel(), 3);
  EXPECT_EQ(currency.CurrentCurrency(), 100);
}

}  // namespace
