/*
 * Checks how time away from the game turns into coins. A quit stores the wall-clock time under
 * LastLogin, and the next activation of the earnings reads that text and works out the whole hours
 * due. Pay, the panel's collect button or another quit then turns those hours into currency at the
 * rate held by the upgrade. The stored key, the fake clock and the balance are shared by these
 * steps, so a test sets the key before activation.
 */
#include "game/economy/OfflineEarnings.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiGroup.h"
#include "game/economy/Currency.h"
#include "game/economy/Upgrade.h"
#include "game/content/GameConfigs.h"

#include "support/FakeWallClock.h"
#include "support/GameTestSupport.h"

#include <optional>
#include <string>
#include <vector>

using namespace game;
using engine::Preferences;
using namespace std::chrono;

namespace {

// Wires earnings, rate upgrade and currency to one another by hand and gathers log warnings, so a
// test has just the stored time and the balance to set.
class OfflineEarningsTest : public game_test::GameTest {
 protected:
  OfflineEarningsTest() {
    currency.onCurrencyChanged = Channel<EventArchitecture::IntGameEvent>("onCurrencyChanged");
    currency.onCurrencyChangedBy = Channel<EventArchitecture::IntGameEvent>("onCurrencyChangedBy");
    rate.Configs = rate.gameConfigs = &configs;
    rate.currency = &currency;
    earnings.clock = &clock;
    earnings.currency = &currency;
    earnings.upgradeOfflineEarning = &rate;
    // SetSink hands back the sink it replaces, which is kept for the destructor. The lambda
    // captures this, so it must be taken out before the fixture is gone.
    previousSink = engine::Log::SetSink([this](engine::LogLevel level, const std::string& message, const auto*) {
      if (level == engine::LogLevel::Warning) warnings.push_back(message);
    });
  }
  // The quit stores the time: while the clock is still there.
  ~OfflineEarningsTest() override {
    // This body runs before the members are destroyed, so a warning logged by the quit still has
    // its vector. That is why the sink is put back after the quit and not before.
    rt.Quit();
    engine::Log::SetSink(previousSink);
  }

  // The last quit `ago` before the clock's now.
  void QuitAgo(seconds ago) { Preferences::SetString("LastLogin", engine::FormatLocalTime(clock.Now() - ago, 3600)); }

  game_test::FakeWallClock clock{3600};
  engine::TweenSystem& tweens = rt.AddSubsystem<engine::TweenSystem>();
  GameConfigs& configs = rt.Assets().Create<GameConfigs>();
  Currency& currency = rt.Assets().Create<Currency>();
  UpgradeOfflineEarning& rate = rt.Assets().Create<UpgradeOfflineEarning>();
  OfflineEarnings& earnings = rt.Assets().Create<OfflineEarnings>();
  std::vector<std::string> warnings;
  engine::Log::Sink previousSink;
};

TEST_F(OfflineEarningsTest, WholeHoursAwayPayTheRateOnceAndOnlyAfterMoreThanAnHour) {
  struct Case {
    const char* name;
    std::optional<seconds> away;  // none: never quit before
    std::optional<std::string> stored;  // stored text instead of a time
    int coins;
    // Whether LastLogin is still stored once Pay has run: a payment uses it up, while a time away
    // too short to pay leaves it in place.
    bool keyKept;
    bool warned;
  };
  // The rate is 100 coins an hour. 3 h 50 min counts as 3 hours and gives 300; 48 h is cut to 24
  // and gives 2400; exactly one hour is not yet more than an hour and gives 0.
  const std::vector<Case> cases{
      {"first start ever", std::nullopt, std::nullopt, 0, false, false},
      {"no time at all", seconds(0), std::nullopt, 0, true, false},
      {"59 minutes", minutes(59), std::nullopt, 0, true, false},
      {"exactly an hour", hours(1), std::nullopt, 0, true, false},
      {"3 h", hours(3), std::nullopt, 300, false, false},
      {"3 h 50 min", hours(3) + minutes(50), std::nullopt, 300, false, false},
      {"23 h", hours(23) + minutes(30), std::nullopt, 2300, false, false},
      {"two days: a day at most", hours(48), std::nullopt, 2400, false, false},
      {"since 1970: a day at most", duration_cast<seconds>(clock.Now().time_since_epoch()), std::nullopt, 2400, false,
       false},
      {"clock gone back 2 h", -hours(2), std::nullopt, 0, true, true},
      {"unreadable time", std::nullopt, "Tue Dec 24 21:47", 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one Preferences store and one balance, so both are set afresh before a row is
    // judged.
    Preferences::DeleteKey("LastLogin");
    warnings.clear();
    if (c.away) QuitAgo(*c.away);
    if (c.stored) Preferences::SetString("LastLogin", *c.stored);
    currency.SetCurrency(250);
    rt.Assets().ActivateAll();
    // The direct call makes the earnings read this row's LastLogin, whatever ActivateAll does with
    // assets that are active already.
    earnings.OnActivate();  // as at each start of the game
    const auto paid = earnings.Pay();
    EXPECT_EQ(paid ? paid->coins : 0, c.coins);
    EXPECT_EQ(currency.CurrentCurrency(), 250 + c.coins);
    EXPECT_EQ(Preferences::HasKey("LastLogin"), c.keyKept);
    EXPECT_EQ(!warnings.empty(), c.warned);
    EXPECT_FALSE(earnings.Pay()) << "paid twice";
  }
}

TEST_F(OfflineEarningsTest, QuittingStoresTheTimeOfDayThatTheNextStartCountsFrom) {
  rt.Assets().ActivateAll();
  rt.Quit();
  EXPECT_EQ(Preferences::GetString("LastLogin"), "2026-03-01T13:00:00+01:00");

  // From 13:00 to 18:10 is 5 h 10 min; the ten minutes are dropped.
  clock.Advance(hours(5) + minutes(10));
  earnings.OnActivate();
  EXPECT_EQ(earnings.PendingHours(), 5);
}

// The panel waits for the loading screen, counts up to what is due, and pays it when collected.
TEST_F(OfflineEarningsTest, TheWelcomeBackPanelComesAfterLoadingCountsUpAndPaysOnCollect) {
  // The key has to be stored before ActivateAll, where the earnings read it.
  QuitAgo(hours(3) + minutes(50));
  rt.Assets().ActivateAll();
  currency.SetCurrency(250);
  engine::SceneObject& loading = scene.CreateObject("Loading");
  engine::SceneObject& holder = scene.CreateObject("WelcomeBack");
  engine::SceneObject& panel = scene.CreateObject("Panel", &holder.GetTransform());
  panel.SetActive(false);
  auto& group = panel.AddComponent<engine::UiGroup>();
  auto& description = scene.CreateObject("Description", &panel.GetTransform()).AddComponent<engine::Label>("");
  auto& coins = scene.CreateObject("Coins", &panel.GetTransform()).AddComponent<engine::Label>("");
  auto& collect = scene.CreateObject("Collect", &panel.GetTransform()).AddComponent<engine::Button>();
  // The handler sits on the holder, not on the panel: the panel starts inactive, and the handler
  // has to run to switch it on.
  auto& handler = holder.AddComponent<OfflineEarningHandler>();
  handler.offlineEarnings = &earnings;
  handler.root = &panel;
  handler.description = &description;
  handler.earnedCoinText = &coins;
  handler.collectButton = &collect;
  handler.showAfter = &loading;
  std::vector<int> paid;
  earnings.Paid().Subscribe([&](const OfflinePayment& p) { paid.push_back(p.coins); });

  rt.RunFor(1.0);
  EXPECT_FALSE(panel.ActiveInHierarchy()) << "behind the loading screen it would not be seen";
  loading.SetActive(false);
  rt.Step();
  EXPECT_TRUE(panel.ActiveInHierarchy());
  EXPECT_EQ(description.Text(), "You're offline for 3 hours.");
  rt.RunFor(0.5);
  EXPECT_LT(std::stoi(coins.Text()), 300);  // counting
  rt.RunFor(1.0);
  EXPECT_EQ(coins.Text(), "300");
  EXPECT_TRUE(paid.empty()) << "nothing is paid before the player collects";
  EXPECT_EQ(currency.CurrentCurrency(), 250);

  collect.Click();
  collect.Click();  // a second press while the panel leaves pays nothing more
  EXPECT_EQ(paid, std::vector<int>{300});
  EXPECT_EQ(currency.CurrentCurrency(), 550);
  EXPECT_TRUE(panel.ActiveInHierarchy()) << "the panel fades out, it does not vanish";
  rt.RunFor(OfflineEarningHandler::kExitSeconds + 0.1);
  EXPECT_FALSE(panel.ActiveInHierarchy());
  EXPECT_EQ(group.alpha, 1) << "the next showing starts whole";
}

// Hours shown but not collected when the game quits are paid then, not lost to the new quit time.
TEST_F(OfflineEarningsTest, QuittingBeforeCollectingPaysTheHoursDue) {
  QuitAgo(hours(4));
  currency.SetCurrency(250);
  rt.Assets().ActivateAll();
  ASSERT_EQ(earnings.PendingHours(), 4);
  rt.Quit();
  // 250 + 4 * 100 = 650. The hours due are paid in the same quit that replaces the old LastLogin
  // with the current time.
  EXPECT_EQ(currency.CurrentCurrency(), 650);
  EXPECT_EQ(Preferences::GetString("LastLogin"), "2026-03-01T13:00:00+01:00");
}

}  // namespace
