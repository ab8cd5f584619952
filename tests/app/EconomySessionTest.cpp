// The spending side across whole sessions of the program: the autoplay shops
// between runs, the summary's coin accounting, and the time away paid at the
// next start.
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/time/WallClock.h"

#include "support/GameProcessTest.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace fs = std::filesystem;

namespace {

class EconomySessionTest : public GameProcessTest {
 protected:
  // Opens the save data between two sessions, as a person with a database tool would.
  template <class F>
  void WithSaveData(F f) {
    auto opened = engine::PreferenceStore::Open({root_ / "data", "preferences.db"});
    ASSERT_TRUE(opened) << opened.error;
    auto* previous = engine::Preferences::Install(opened.store.get());
    f();
    engine::Preferences::Install(previous);
  }

  static void ExpectExactAccounting(const nlohmann::json& summary) {
    int balance = summary["starting_balance"].get<int>() + summary["offline_coins"].get<int>();
    for (const auto& run : summary["runs"]) {
      // A won run pays its counter in; chests and video rewards on the menu are won outside the runs.
      const int paid = run["outcome"] == "won" ? run["coins"].get<int>() : 0;
      balance += paid - run["spent"].get<int>() + run["won_outside"].get<int>();
      EXPECT_EQ(run["balance_after"].get<int>(), balance) << run.dump();
    }
  }

};

TEST_F(EconomySessionTest, TheAutoplayShopsBetweenRunsAndEveryCoinIsAccountedFor) {
  ASSERT_EQ(Play("--autoplay --levels 4 --seed 1 --data-dir " + Path("data") + " --summary " + Path("s.json") +
                 " --record " + Path("shop.replay")),
            0);
  const auto s = Summary("s.json");
  ASSERT_EQ(s["runs"].size(), 4u);
  EXPECT_EQ(s["offline_coins"], 0);  // a fresh install has never quit
  ExpectExactAccounting(s);
  int purchases = 0;
  for (const auto& run : s["runs"]) purchases += static_cast<int>(run["bought"].size());
  EXPECT_GE(purchases, 2);
  EXPECT_EQ(s["runs"][0]["batteries_at_start"], 1);
  EXPECT_GE(s["runs"][1]["batteries_at_start"].get<int>(), 2);  // the first purchase is the battery count

  WithSaveData([&] {
    // "price,level,value", the level as the summary reports it.
    for (const auto& [key, name] : {std::pair{"upgradeStartUnitKey", "battery-count"},
                                    std::pair{"upgradeProduceSpeedKey", "battery-power"},
                                    std::pair{"upgradeOfflineEarningKey", "offline-earning"}}) {
      const std::string record = engine::Preferences::GetString(key, "250,1,0");
      const size_t first = record.find(','), second = record.find(',', first + 1);
      ASSERT_NE(second, std::string::npos) << record;
      EXPECT_EQ(record.substr(first + 1, second - first - 1), std::to_string(s["upgrades"][name].get<int>())) << key;
    }
    EXPECT_TRUE(engine::Preferences::HasKey("LastLogin"));  // written by the quit
  });

  // The menu's taps are input like any other: the recording shops the same way again.
  ASSERT_EQ(Play("--replay " + Path("shop.replay") + " --data-dir " + Path("again") + " --summary " + Path("r.json")),
            0);
  auto replayed = Summary("r.json"), original = s;
  replayed.erase("wall_seconds");
  original.erase("wall_seconds");
  EXPECT_EQ(replayed, original);
}

TEST_F(EconomySessionTest, HoursAwayArePaidAtTheNextStartBeforeTheFirstRun) {
  ASSERT_EQ(Play("--autoplay --levels 1 --data-dir " + Path("data")), 0);
  WithSaveData([] {
    using namespace std::chrono;
    const auto quit = engine::ParseLocalTime(engine::Preferences::GetString("LastLogin"));
    ASSERT_TRUE(quit);
    // Pretend the game closed 3 h 20 min ago.
    const auto earlier = *quit - (hours(3) + minutes(20));
    engine::Preferences::SetString("LastLogin", engine::FormatLocalTime(earlier, 0));
  });
  ASSERT_EQ(Play("--autoplay --levels 1 --data-dir " + Path("data") + " --summary " + Path("s.json")), 0);
  const auto s = Summary("s.json");
  EXPECT_EQ(s["offline_coins"], 300);  // three whole hours at the first rate of 100 an hour
  ExpectExactAccounting(s);
}

}  // namespace
