/*
 * Checks the shop upgrades: their level, price and value, and the text record that carries these
 * from run to run. Start activates the three assets, and each then reads its record from
 * Preferences or begins at level 1 for 250. Increase takes the price from the shared currency
 * unless the step is free, moves price, level and value on, and writes the record. The reset
 * channel takes active upgrades back to the start. A test that needs a stored record must write it
 * before Start.
 */
#include "game/economy/Upgrade.h"

#include "engine/core/Log.h"
#include "game/economy/Currency.h"
#include "game/content/GameConfigs.h"

#include "support/GameTestSupport.h"

#include <string>
#include <vector>

using namespace game;
using engine::Preferences;

namespace {

// Gives the three upgrades one config, one currency and one reset channel, so a purchase on any of
// them draws on the same balance.
class UpgradeTest : public game_test::GameTest {
 protected:
  UpgradeTest() {
    currency.onCurrencyChanged = Channel<EventArchitecture::IntGameEvent>("onCurrencyChanged");
    currency.onCurrencyChangedBy = Channel<EventArchitecture::IntGameEvent>("onCurrencyChangedBy");
    for (Upgrade* u : All()) {
      u->Configs = &configs;
      u->currency = &currency;
      u->onLevelReset = reset;
    }
    // The offline upgrade has this config pointer beside the Configs it shares with the others;
    // both are set.
    offline.gameConfigs = &configs;
  }
  std::vector<Upgrade*> All() { return {&count, &power, &offline}; }
  void Start() { rt.Assets().ActivateAll(); }

  GameConfigs& configs = rt.Assets().Create<GameConfigs>();
  Currency& currency = rt.Assets().Create<Currency>();
  EventArchitecture::GameEvent* reset = Channel("onLevelsReset");
  UpgradeBatteryCount& count = rt.Assets().Create<UpgradeBatteryCount>();
  UpgradeBatteryPower& power = rt.Assets().Create<UpgradeBatteryPower>();
  UpgradeOfflineEarning& offline = rt.Assets().Create<UpgradeOfflineEarning>();
};

TEST_F(UpgradeTest, AFreshInstallOffersLevelOneAtTheBasePrice) {
  Start();
  for (Upgrade* u : All()) {
    EXPECT_EQ(u->CurrentLevel(), 1) << u->ShopName();
    EXPECT_EQ(u->RequiredUpgradeCurrency(), 250) << u->ShopName();
  }
  EXPECT_EQ(count.CurrentValue(), 0);
  EXPECT_EQ(power.CurrentValue(), 0);
  EXPECT_EQ(offline.CurrentValue(), 100);  // the first offline rate, before anything is bought
}

TEST_F(UpgradeTest, EachLevelCostsItsLevelTimesTheBaseMoreThanTheOneBefore) {
  Start();
  // The paid steps add up to 12000, so the balance cannot run short in the middle of the table.
  currency.SetCurrency(100000);
  struct Step {
    int level, price;
    bool free;
  };
  // B = 250: levels 1..7 cost 1, 2, 4, 7, 11, 16, 22 times B; a free level advances the price the same way.
  const std::vector<Step> steps{{1, 250, false},  {2, 500, false},  {3, 1000, true},   {4, 1750, false},
                                {5, 2750, true},  {6, 4000, false}, {7, 5500, false}};
  for (const Step& s : steps) {
    // Leaving level L adds L * 250 to the price: 1000 at level 3 becomes 1750 at level 4. An
    // unexpected level ends the test, as the rows after it would compare against the wrong price.
    ASSERT_EQ(count.CurrentLevel(), s.level);
    EXPECT_EQ(count.RequiredUpgradeCurrency(), s.price) << "level " << s.level;
    const int before = currency.CurrentCurrency();
    count.Increase(1, s.free);
    EXPECT_EQ(currency.CurrentCurrency(), before - (s.free ? 0 : s.price)) << "level " << s.level;
  }
  EXPECT_EQ(count.CurrentValue(), 7);
}

TEST_F(UpgradeTest, TheRecordIsPriceLevelValueAndReadsBackAfterARestart) {
  Start();
  currency.SetCurrency(300);
  count.Increase(1, false);
  EXPECT_EQ(currency.CurrentCurrency(), 50);
  EXPECT_EQ(Preferences::GetString("upgradeStartUnitKey"), "500,2,1");
  // The offline value starts from its first rate of 100, so 25 more gives 125.
  offline.Increase(25, true);
  EXPECT_EQ(Preferences::GetString("upgradeOfflineEarningKey"), "500,2,125");
  offline.SetCurrentValue(0.1f);
  offline.Save();
  EXPECT_EQ(Preferences::GetString("upgradeOfflineEarningKey"), "500,2,0.1");

  rt.Quit();
  prefs.Reopen();
  count.Load();
  offline.Load();
  EXPECT_EQ(count.CurrentLevel(), 2);
  EXPECT_EQ(count.RequiredUpgradeCurrency(), 500);
  EXPECT_EQ(count.CurrentValue(), 1);
  EXPECT_FLOAT_EQ(offline.CurrentValue(), 0.1f);
}

TEST_F(UpgradeTest, RecordTextsThatDoNotReadAsThreeNumbersAreRefused) {
  struct Case {
    const char* text;
    bool reads;
  };
  // A record is exactly three comma-separated numbers without spaces or trailing text. Price and
  // level are whole, the value may have a fraction, and a minus sign is accepted. 99999999999 is
  // too large for a 32-bit int and is refused.
  for (const Case& c : {Case{"500,2,1", true}, Case{"250,1,0.5", true}, Case{"-250,1,-3", true}, Case{"", false},
                        Case{"500,2", false}, Case{"500,2,1,4", false}, Case{"500, 2,1", false},
                        Case{"five,2,1", false}, Case{"500,2.5,1", false}, Case{"500,2,1x", false},
                        Case{"99999999999,2,1", false}}) {
    EXPECT_EQ(UpgradeRecord::Parse(c.text).has_value(), c.reads) << '"' << c.text << '"';
  }
}

TEST_F(UpgradeTest, ADamagedRecordStartsOverButIsKeptAsideAndReported) {
  Preferences::SetString("upgradeProduceSpeedKey", "1750;4;3");
  std::vector<std::string> warnings;
  // The sink has to be in place before Start, since the record is read during activation. It
  // writes to a local vector, so it is taken out before the ASSERT below can leave the test early.
  auto previous = engine::Log::SetSink([&](engine::LogLevel level, const std::string& message, const auto*) {
    if (level == engine::LogLevel::Warning) warnings.push_back(message);
  });
  Start();
  engine::Log::SetSink(previous);

  EXPECT_EQ(power.CurrentLevel(), 1);
  EXPECT_EQ(power.RequiredUpgradeCurrency(), 250);
  EXPECT_EQ(Preferences::GetString(power.DamagedRecordKey()), "1750;4;3");
  EXPECT_EQ(Preferences::GetString("upgradeProduceSpeedKey"), "1750;4;3");  // untouched until the next purchase
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("1750;4;3"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find(power.DamagedRecordKey()), std::string::npos) << warnings[0];
}

TEST_F(UpgradeTest, BatteryPowerJumpsToItsMaximumInMemoryOnly) {
  Start();
  currency.SetCurrency(1000);
  power.Increase(configs.BatteryPowerIncreaseValue(), false);
  EXPECT_EQ(power.CurrentValue(), 50);
  // The record says 1 while memory holds 50, so for this upgrade the stored third number cannot be
  // used to check CurrentValue, or the reverse.
  EXPECT_EQ(Preferences::GetString("upgradeProduceSpeedKey"), "500,2,1");
}

TEST_F(UpgradeTest, AnOfflineRecordWithNoValueReadsAsTheFirstRate) {
  Preferences::SetString("upgradeOfflineEarningKey", "750,3,0");
  Start();
  // Just the value 0 is replaced by the first rate; level 3 from the record stays.
  EXPECT_EQ(offline.CurrentLevel(), 3);
  EXPECT_EQ(offline.CurrentValue(), 100);
}

TEST_F(UpgradeTest, TheLevelResetChannelTakesEveryUpgradeBackToLevelOneAndSaves) {
  Start();
  currency.SetCurrency(5000);
  for (Upgrade* u : All()) {
    u->Increase(1, false);
    u->Increase(1, false);
  }
  reset->Raise();
  for (Upgrade* u : All()) {
    EXPECT_EQ(u->CurrentLevel(), 1) << u->ShopName();
    EXPECT_EQ(u->RequiredUpgradeCurrency(), 250) << u->ShopName();
    // The offline upgrade stores 0 here as well, a value that reads back as 100.
    EXPECT_EQ(Preferences::GetString(u->PrefKey()), "250,1,0") << u->ShopName();
  }
  // Deactivated upgrades no longer hear it.
  rt.Quit();
  // Set after the quit, level 5 would fall back to 1 if the upgrade were still listening.
  count.SetCurrentLevel(5);
  reset->Raise();
  EXPECT_EQ(count.CurrentLevel(), 5);
}

}  // namespace
