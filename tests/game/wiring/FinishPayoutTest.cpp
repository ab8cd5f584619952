// Every paying finish kind, played in-process by the built-in player with a
// chain of more than sixty batteries: what the finish's tally shows, what the
// coin counter holds of the finish, what the run reports (the summary's feed)
// and what the win pays into the balance are one number at every frame.
#include "engine/ui/Label.h"
#include "game/battery/BatteryContainer.h"
#include "game/economy/Currency.h"
#include "game/economy/CoinReward.h"
#include "game/finish/FinishPayoff.h"
#include "game/flow/LevelLoader.h"
#include "game/wiring/GameAssets.h"

#include "support/OneLevelContent.h"
#include "support/WiredSession.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

struct PayoutCase {
  const char* name;
  const char* finish;         // the level's "finish" entry
  const char* shipped = "";  // or a level of the shipped campaign, played alone
};

void PrintTo(const PayoutCase& c, std::ostream* out) { *out << c.name; }

int Shown(const engine::Label* label) {
  if (!label || label->Text().size() < 2) return 0;
  return std::stoi(label->Text().substr(1));  // "+N"
}

class FinishPayout : public ::testing::TestWithParam<PayoutCase> {
 protected:
  ~FinishPayout() override { game.reset(); }
  game_test::OneLevelContent content{std::string("payout-") + GetParam().name, GetParam().finish, GetParam().shipped};
  std::unique_ptr<game_test::WiredSession> game;
};

TEST_P(FinishPayout, TallyCounterReportAndPaymentAreOneNumberAtEveryFrame) {
  game_test::WiredSession::Options options;
  options.contentDir = content.Root();
  game = std::make_unique<game_test::WiredSession>(options);
  game::GameAssets& assets = game->Assets();
  const game::GameChannels& c = assets.channels;

  int reported = 0, reportedTally = 0, balanceAtStart = 0, batteries = 0;
  std::optional<int> counterAtFinish;
  std::optional<game::RunPayout> done;  // the counter, what was paid and the balance once the screens are done
  std::vector<double> paidAt;
  game->session->OnFinishBonus([&](int coins) {
    reported += coins;
    paidAt.push_back(game->rt->GetClock().Time());
  });
  game->session->OnFinishTally([&](int coins) { reportedTally = coins; });
  game->session->OnScreensDone([&](const game::RunPayout& payout) { done = payout; });
  bool reloading = false;  // the next level: a new counter
  assets.levelLoader->Reloading().Subscribe([&] { reloading = true; });
  c.onGameStart->Subscribe([&] { balanceAtStart = assets.currency->CurrentCurrency(); });
  for (auto* reached : {c.onReachedFinish, c.onReachedBulbFinish, c.onReachedMobFinish, c.onReachedFortuneFinish})
    reached->Subscribe([&] {
      if (counterAtFinish) return;
      counterAtFinish = game::CoinReward::Instance().CurrentLevelReward();
      batteries = game::BatteryContainer::Instance().GetBatteryCount();
    });
  game->Start();

  std::optional<std::string> firstMismatch;
  for (int frame = 0; frame < 60 * 120 && !done; ++frame) {
    game->rt->Step();
    if (!counterAtFinish || reloading || game::CoinReward::IsInstanceNull() || firstMismatch) continue;
    const auto* payoff = engine::FindFirstObjectOfType<game::FinishPayoff>();
    ASSERT_NE(payoff, nullptr);
    const int tally = Shown(payoff->coinText.Get());
    const int counted = game::CoinReward::Instance().CurrentLevelReward() - *counterAtFinish;
    if (tally != counted || reported != tally || reportedTally != tally)
      firstMismatch = "frame " + std::to_string(frame) + ": tally " + std::to_string(tally) + ", counter " +
                      std::to_string(counted) + ", reported " + std::to_string(reported) + " / " +
                      std::to_string(reportedTally);
  }
  ASSERT_TRUE(done) << "the run's screens never finished";
  EXPECT_FALSE(firstMismatch) << *firstMismatch;
  EXPECT_GE(batteries, 60);
  EXPECT_GT(reported, 0);
  EXPECT_EQ(done->coins - *counterAtFinish, reported);
  EXPECT_EQ(done->paid, done->coins);  // the built-in player takes the plain reward
  EXPECT_EQ(done->balance - balanceAtStart, done->paid);
  const std::string kind = GetParam().name;
  // What each kind asks for: every asked-for coin arrived.
  if (kind == "Bulb") {
    EXPECT_EQ(reported, 10 * batteries);
    // One by one as the chain rides in: a chain of 64 once vanished into the converter in under a second.
    EXPECT_GT(paidAt.back() - paidAt.front(), 3.0);
  }
  if (kind == "Tower") {
    EXPECT_EQ(reported % 10, 0);
    EXPECT_GE(reported, 10 * (batteries - 12));  // every battery past the sockets crosses the pad
  }
  if (kind == "Wheel") {
    EXPECT_TRUE((std::set<int>{30, 80, 20, 120, 50, 60, 100, 40}).count(reported)) << reported;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FinishPayout,
    ::testing::Values(PayoutCase{"Bulb", "", "blade-alley"},
                      PayoutCase{"Crowd", R"({"kind": "mob", "crowd": 40, "gates": 3, "gateStep": 5})"},
                      PayoutCase{"Tower", R"({"kind": "vertical", "sockets": 12, "bonusCoins": 10})"},
                      PayoutCase{"Wheel", R"({"kind": "fortune", "sockets": 16, "prizes": "3,8,2,12,5,2,6,3,10,4"})"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
