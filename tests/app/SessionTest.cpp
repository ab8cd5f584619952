// Whole sessions of the program, headless with the autoplay: what a player
// and a maintainer rely on across runs of the executable.
#include "support/GameProcessTest.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using SessionTest = GameProcessTest;

TEST_F(SessionTest, SameSeedGivesTheSameSummaryAndARecordingReplaysIt) {
  ASSERT_EQ(Play("--autoplay --levels 1 --seed 7 --data-dir " + Path("a") + " --summary " + Path("a.json") +
                 " --record " + Path("run.replay")),
            0);
  ASSERT_EQ(Play("--autoplay --levels 1 --seed 7 --data-dir " + Path("b") + " --summary " + Path("b.json")), 0);
  ASSERT_EQ(Play("--replay " + Path("run.replay") + " --data-dir " + Path("c") + " --summary " + Path("c.json")), 0);
  auto a = Summary("a.json"), b = Summary("b.json"), c = Summary("c.json");
  for (auto* s : {&a, &b, &c}) s->erase("wall_seconds");
  ASSERT_EQ(a["runs"].size(), 1u);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, c);
  EXPECT_EQ(a["runs"][0]["outcome"], "won");
  // A won run pays its counter into the balance (250 on a fresh install).
  EXPECT_EQ(a["runs"][0]["balance_after"], 250 + a["runs"][0]["coins"].get<int>());
}

TEST_F(SessionTest, TheSocketRoadsShuffleFromTheSeedAndReplayTheirShuffle) {
  // The second level's socket road puts its lanes where the seed says: seeds
  // 1 and 3 lay them so that the built-in player takes different groups.
  ASSERT_EQ(Play("--autoplay --levels 2 --seed 1 --data-dir " + Path("one") + " --summary " + Path("one.json")), 0);
  ASSERT_EQ(Play("--autoplay --levels 2 --seed 3 --data-dir " + Path("two") + " --summary " + Path("two.json") +
                 " --record " + Path("two.replay")),
            0);
  ASSERT_EQ(Play("--replay " + Path("two.replay") + " --data-dir " + Path("again") + " --summary " +
                 Path("again.json")),
            0);
  auto one = Summary("one.json"), two = Summary("two.json"), again = Summary("again.json");
  EXPECT_EQ(one["runs"][0], two["runs"][0]);  // the first level has nothing shuffled
  EXPECT_NE(one["runs"][1], two["runs"][1]);
  two.erase("wall_seconds");
  again.erase("wall_seconds");
  EXPECT_EQ(two, again);
}

TEST_F(SessionTest, ProgressAndCoinsSurviveARestart) {
  ASSERT_EQ(Play("--autoplay --levels 1 --data-dir " + Path("data") + " --summary " + Path("first.json")), 0);
  ASSERT_EQ(Play("--autoplay --levels 1 --data-dir " + Path("data") + " --summary " + Path("second.json")), 0);
  const auto first = Summary("first.json")["runs"][0];
  const auto second = Summary("second.json")["runs"][0];
  ASSERT_EQ(first["outcome"], "won");
  EXPECT_EQ(second["level"], first["level"].get<int>() + 1);
  // Every coin is accounted for: menu purchases, wins outside the run, and the run's own coins.
  const int paid = second["outcome"] == "won" ? second["coins"].get<int>() : 0;
  const int offline = Summary("second.json")["offline_coins"].get<int>();
  EXPECT_EQ(second["balance_after"], first["balance_after"].get<int>() + offline - second["spent"].get<int>() +
                                         second["won_outside"].get<int>() + paid);
}

TEST_F(SessionTest, EachRunNamesThePiecesItsChainTouchedAndTheFinishItReached) {
  ASSERT_EQ(Play("--autoplay --levels 1 --seed 3 --data-dir " + Path("data") + " --summary " + Path("s.json")), 0);
  const auto run = Summary("s.json")["runs"][0];
  ASSERT_EQ(run["outcome"], "won");
  EXPECT_EQ(run["finish"], "plain");
  const auto met = run["pieces_met"].get<std::set<std::string>>();
  // The first level lays its loose batteries and gems in every lane, and a volume across the road.
  for (const char* kind : {"collectable", "gem", "trigger-volume"}) EXPECT_TRUE(met.count(kind)) << kind << run.dump();
  EXPECT_FALSE(met.count("finish:plain")) << "the finish is named on its own";
}

TEST_F(SessionTest, DamagedReplayAndSaveDataAreReportedNotFatal) {
  std::ofstream(root_ / "bad.replay") << "not a replay";
  EXPECT_EQ(Play("--replay " + Path("bad.replay") + " --data-dir " + Path("d")), 1);
  EXPECT_NE(Output().find("cannot replay"), std::string::npos) << Output();

  fs::create_directories(root_ / "damaged");
  std::ofstream(root_ / "damaged" / "preferences.db") << "garbage, not a database";
  EXPECT_EQ(Play("--data-dir " + Path("damaged")), 0);
  // Mended, so a warning, and said once.
  const std::string said = Output();
  const size_t notice = said.find("voltchain: warning: the preferences file");
  ASSERT_NE(notice, std::string::npos) << said;
  EXPECT_EQ(said.find("was not a usable Voltchain store", said.find("usable Voltchain store", notice) + 1),
            std::string::npos) << "said twice:\n" << said;
  EXPECT_EQ(said.find("error:"), std::string::npos) << said;
  bool movedAside = false;
  for (const auto& e : fs::directory_iterator(root_ / "damaged"))
    movedAside |= e.path().filename().string().find("preferences.db.damaged-") == 0;
  EXPECT_TRUE(movedAside);
}

// Where all is well the terminal shows the runs and nothing else: no start-up
// trace, and in a window on a machine without a sound card no sound driver's
// complaints (the game falls back to silence quietly). A window may say that it
// fell behind real time.
TEST_F(SessionTest, APlainStartPrintsNothingButItsRunLines) {
  struct Case {
    const char* name;
    bool windowed;
  };
  for (const Case c : {Case{"headless", false}, Case{"windowed", true}}) {
    SCOPED_TRACE(c.name);
    if (c.windowed && !std::getenv("DISPLAY")) {
      ADD_FAILURE() << "no display for the windowed case (the suite runs under xvfb-run)";
      continue;
    }
    fs::remove_all(root_ / "data");
    // The sound driver is the game's own choice here, as on a player's machine.
    const std::string command = std::string("env -u SDL_AUDIODRIVER ") + VOLTCHAIN_EXE +
                                (c.windowed ? "" : " --headless") + " --autoplay --levels 1 --data-dir " +
                                Path("data") + " > " + Path("out.txt") + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Output();
    std::istringstream lines(Output());
    int runs = 0;
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with("run ")) {
        ++runs;
        continue;
      }
      const bool slow = c.windowed && (line.find("fell behind real time") != std::string::npos ||
                                       line.starts_with("voltchain: pacing:"));
      EXPECT_TRUE(slow) << "unexpected line: " << line;
    }
    EXPECT_EQ(runs, 1) << Output();
  }
}

}  // namespace
