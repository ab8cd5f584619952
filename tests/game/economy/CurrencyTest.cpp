/*
 * Checks the purse's arithmetic and the order in which it announces and stores a change. The
 * fixture subscribes to the purse's channels and writes each event to a log together with the
 * balance or stored value at that moment, so one comparison of the log proves the whole sequence.
 */
#include "game/economy/Currency.h"

#include "support/GameTestSupport.h"

using namespace game;
using engine::Preferences;

namespace {

class CurrencyTest : public game_test::GameTest {
 protected:
  CurrencyTest() {
    currency.onCurrencyChanged = Channel<EventArchitecture::IntGameEvent>("onCurrencyChanged");
    currency.onCurrencyChangedBy = Channel<EventArchitecture::IntGameEvent>("onCurrencyChangedBy");
    currency.onCurrencyReset = Channel("onCurrencyReset");
    currency.onCurrencyChangedBy->Subscribe([this](const int& d) {
      log.push_back("by " + std::to_string(d) + " at " + std::to_string(currency.CurrentCurrency()));
    });
    currency.onCurrencyChanged->Subscribe([this](const int& v) {
      log.push_back("now " + std::to_string(v) + " stored " + std::to_string(Preferences::GetInt("currency", -1)));
    });
    currency.onCurrencyReset->Subscribe([this] { log.push_back("reset"); });
    rt.Assets().ActivateAll();
  }
  Currency& currency = rt.Assets().Create<Currency>();
  std::vector<std::string> log;
};

TEST_F(CurrencyTest, FreshInstallStartsAt250) {
  EXPECT_EQ(currency.CurrentCurrency(), 250);
  EXPECT_EQ(currency.TotalEarnedCurrency(), 250);
}

TEST_F(CurrencyTest, ChangedByComesBeforeTheChangeWhichComesBeforeTheStore) {
  currency.AddCurrency(10);
  // The first listener still sees the old 250, and the second runs before anything is stored,
  // hence the -1 default.
  EXPECT_EQ(log, (std::vector<std::string>{"by 10 at 250", "now 260 stored -1"}));
  EXPECT_EQ(Preferences::GetInt("currency"), 260);
  log.clear();
  currency.ResetCurrency();
  // A reset announces the new balance but no difference.
  EXPECT_EQ(log, (std::vector<std::string>{"now 0 stored 260", "reset"}));
}

TEST_F(CurrencyTest, MultiplierTruncatesTowardZeroAndTheTotalCountsOnlyEarnings) {
  currency.SetMultiplier(1.5f);
  struct Case {
    int add, balance, total;
  };
  // With 1.5, adding 3 gives 4.5, cut to 4, while the total grows by the plain 3. Taking 3 removes
  // 4, not 5, and leaves the total alone.
  for (const Case& c : {Case{3, 254, 253}, Case{-3, 250, 253}, Case{0, 250, 253}, Case{-300, -200, 253}}) {
    currency.AddCurrency(c.add);
    EXPECT_EQ(currency.CurrentCurrency(), c.balance) << c.add;
    EXPECT_EQ(currency.TotalEarnedCurrency(), c.total) << c.add;
  }
  EXPECT_EQ(Preferences::GetInt("totalCurrency"), 253);
  EXPECT_EQ(Preferences::GetInt("currency"), -200);  // nothing refuses a negative balance
}

}  // namespace
