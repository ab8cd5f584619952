// The spending side across whole sessions of the program: the autoplay shops
// between runs, the summary's coin accounting, and the time away paid at the
// next start.
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/time/WallClock.h"

#include "support/GameProcessTest.h"
#include "support/SummaryChecks.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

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

  // When the n-th run (from 1) started and ended, in simulated seconds, from the
  // publisher reports in the data dir.
  std::pair<double, double> RunTimes(const std::string& dataDir, int n) {
    std::ifstream in(root_ / dataDir / "publisher-reports.jsonl");
    std::vector<double> started, finished;
    for (std::string line; std::getline(in, line);) {
      const auto report = nlohmann::json::parse(line);
      if (report["event"] == "run_started") started.push_back(report["time"].get<double>());
      if (report["event"] == "run_finished") finished.push_back(report["time"].get<double>());
    }
    if (static_cast<int>(finished.size()) < n) return {0, 0};
    return {started[static_cast<size_t>(n - 1)], finished[static_cast<size_t>(n - 1)]};
  }

  // The recording `from`, ended at `frames`, as a player quitting then would have left it.
  void CutReplay(const std::string& from, const std::string& to, int64_t frames) {
    std::ifstream in(root_ / from);
    std::string line;
    std::getline(in, line);
    auto header = nlohmann::json::parse(line);
    std::vector<std::string> events;
    while (std::getline(in, line))
      if (!line.empty() && nlohmann::json::parse(line)["frame"].get<int64_t>() < frames) events.push_back(line);
    header["frames"] = frames;
    header["events"] = events.size();
    std::ofstream out(root_ / to);
    out << header.dump() << "\n";
    for (const auto& e : events) out << e << "\n";
  }
};

TEST_F(EconomySessionTest, TheAutoplayShopsBetweenRunsAndEveryCoinIsAccountedFor) {
  ASSERT_EQ(Play("--autoplay --levels 4 --seed 1 --data-dir " + Path("data") + " --summary " + Path("s.json") +
                 " --record " + Path("shop.replay")),
            0);
  const auto s = Summary("s.json");
  ASSERT_EQ(s["runs"].size(), 4u);
  EXPECT_EQ(s["offline_coins"], 0);  // a fresh install has never quit
  game_test::ExpectBalanceIdentity(s);
  game_test::ExpectEveryPurchaseListedOnce(s);
  EXPECT_EQ(s["version"], VOLTCHAIN_VERSION);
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

  // Quit on the menu after the second run's purchase, and quit halfway through the second run:
  // what was spent is kept, in the summary's last account or with the run cut short.
  const auto [start, end] = RunTimes("data", 2);
  ASSERT_GT(end, start);
  ASSERT_GT(s["runs"][1]["spent"].get<int>(), 0) << "the autoplay buys before the second run";
  struct Cut {
    const char* name;
    int64_t frames;
    bool inRun;
  };
  for (const Cut& cut : {Cut{"on the menu", static_cast<int64_t>(start * 60) - 30, false},
                         Cut{"in the run", static_cast<int64_t>((start + end) * 30), true}}) {
    SCOPED_TRACE(cut.name);
    fs::remove_all(root_ / "cut");
    CutReplay("shop.replay", "cut.replay", cut.frames);
    ASSERT_EQ(Play("--replay " + Path("cut.replay") + " --data-dir " + Path("cut") + " --summary " + Path("c.json")),
              0);
    const auto c = Summary("c.json");
    game_test::ExpectBalanceIdentity(c);
    game_test::ExpectEveryPurchaseListedOnce(c);
    ASSERT_EQ(c["runs"].size(), cut.inRun ? 2u : 1u);
    const auto& account = cut.inRun ? c["runs"][1] : c["after_last_run"];
    EXPECT_EQ(account["spent"], s["runs"][1]["spent"]);
    EXPECT_EQ(account["bought"], s["runs"][1]["bought"]);
    if (cut.inRun) {
      EXPECT_EQ(c["runs"][1]["outcome"], "quit");
      EXPECT_FALSE(c["runs"][1].contains("balance_after"));
    }
  }
}

TEST_F(EconomySessionTest, ALostRunPaysNothingThoughItsCounterHadCoins) {
  // The first level, then one whose road ends in a pit after a row of gems.
  fs::copy(fs::path(VOLTCHAIN_SOURCE_DIR) / "content", root_ / "content", fs::copy_options::recursive);
  std::ofstream(root_ / "content/levels/chapters.json") << R"({"chapters": [{"levels": ["first-sparks", "pit"]}]})";
  std::ofstream(root_ / "content/levels/pit.json") << R"({"platforms": [{"points": [[0, 0, 0], [0, 0, 140]]}],
    "pieces": [{"kind": "gem", "at": 20, "count": 6, "spacing": 2},
               {"kind": "fail-area", "at": 60, "length": 40, "width": 20}],
    "finish": {"kind": "plain"}})";
  ASSERT_EQ(Play("--autoplay --levels 3 --content " + Path("content") + " --data-dir " + Path("data") +
                 " --summary " + Path("s.json")),
            0);
  const auto s = Summary("s.json");
  ASSERT_EQ(s["runs"].size(), 3u);
  game_test::ExpectBalanceIdentity(s);
  const auto& won = s["runs"][0];
  EXPECT_EQ(won["outcome"], "won");
  EXPECT_EQ(won["paid"], won["coins"]);
  for (const auto& lost : {s["runs"][1], s["runs"][2]}) {
    EXPECT_EQ(lost["outcome"], "lost");
    EXPECT_GT(lost["coins"].get<int>(), 0) << "the gems before the pit";
    EXPECT_EQ(lost["paid"], 0);
  }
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
  game_test::ExpectBalanceIdentity(s);
}

}  // namespace
