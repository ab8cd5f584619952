// Every session of the program ends: on a quit signal, in a window or
// headless, with what was played saved; on replays whatever their file says;
// and on content the check accepts, however slow its tuning.
#include "engine/prefs/PreferenceStore.h"

#include "support/SummaryChecks.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the game
// inherits the test's environment, DISPLAY included.
extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

class SessionEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep parallel tests out of each other's folders.
    root_ = fs::temp_directory_path() / ("vc-end-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An earlier process with the same id may have left files behind.
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override {
    // Still positive only when a started game was never collected. Killing and then reaping it
    // stops it from writing into the folder about to be removed.
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    fs::remove_all(root_);
  }

  // Starts the game with `args`; its output goes to out.txt in the test's
  // folder. `asNobody`: run by root, the game runs as user "nobody".
  void Start(const std::vector<std::string>& args, bool asNobody = false) {
    std::vector<std::string> words{VOLTCHAIN_EXE};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    if (asNobody && ::geteuid() == 0) {
      const std::string out = Path("out.txt");
      pid_ = ::fork();
      ASSERT_GE(pid_, 0);
      if (pid_ == 0) {
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        constexpr uid_t kNobody = 65534;
        if (fd < 0 || ::dup2(fd, 1) < 0 || ::dup2(fd, 2) < 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
          ::_exit(126);
        ::execve(VOLTCHAIN_EXE, argv.data(), environ);
        ::_exit(127);
      }
      return;
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const std::string out = Path("out.txt");
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    ASSERT_EQ(posix_spawn(&pid_, VOLTCHAIN_EXE, &files, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);
  }
  // The exit code, or -1 when it has not ended within `limit` (or died of a signal).
  int Wait(std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(50ms);
    }
    return -1;
  }
  bool AppearsWithin(const std::string& name, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
      if (fs::exists(root_ / name)) return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }
  // Whether the game has SIGINT and SIGTERM blocked ("SigBlk" in /proc).
  bool QuitSignalsBlocked() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("SigBlk:", 0) == 0) {
        const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
        const unsigned long long quit = (1ull << (SIGINT - 1)) | (1ull << (SIGTERM - 1));
        return (mask & quit) == quit;
      }
    return false;
  }
  std::string Output() const {
    std::ifstream in(root_ / "out.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string Path(const std::string& name) const { return (root_ / name).string(); }
  void Write(const std::string& name, const std::string& text) {
    fs::create_directories((root_ / name).parent_path());
    std::ofstream(root_ / name) << text;
  }

  fs::path root_;
  pid_t pid_ = -1;
};

// A long autoplay session is stopped once its first frame is on screen; it
// must quit through the normal path: summary and recording written.
TEST_F(SessionEndTest, QuitSignalsEndHeadlessAndWindowedSessionsCleanly) {
  struct Case {
    int signal;
    bool headless;
  };
  for (const Case c : {Case{SIGTERM, true}, Case{SIGINT, true}, Case{SIGTERM, false}}) {
    if (!c.headless && !std::getenv("DISPLAY")) {
      ADD_FAILURE() << "no display for the windowed case (the suite runs under xvfb-run)";
      continue;
    }
    SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.headless ? " headless" : " windowed"));
    fs::remove_all(root_ / "data");
    for (const char* f : {"shot.png", "s.json", "r.replay"}) fs::remove(root_ / f);
    std::vector<std::string> args{"--autoplay",   "--levels",          "1000",          "--data-dir",
                                  Path("data"),   "--screenshot",      Path("shot.png"), "--screenshot-at",
                                  "0.5",          "--summary",         Path("s.json"),  "--record",
                                  Path("r.replay")};
    if (c.headless) args.insert(args.begin(), "--headless");
    Start(args);
    ASSERT_TRUE(AppearsWithin("shot.png", 60s)) << Output();
    ASSERT_EQ(::kill(pid_, c.signal), 0);
    EXPECT_EQ(Wait(30s), 0) << Output();
    EXPECT_NE(Output().find(std::string("SIG") + sigabbrev_np(c.signal) + " received"), std::string::npos)
        << Output();
    std::ifstream summary(root_ / "s.json");
    const auto written = nlohmann::json::parse(summary, nullptr, false);
    ASSERT_TRUE(written.contains("runs")) << "summary not written";
    game_test::ExpectBalanceIdentity(written);
    EXPECT_TRUE(fs::exists(root_ / "r.replay")) << "recording not written";
    auto store = engine::PreferenceStore::Open({root_ / "data", "preferences.db"});
    ASSERT_TRUE(store.store) << store.error;
    EXPECT_TRUE(store.store->HasKey("LastLogin")) << "the quit time was not saved";
  }
}

// A quit sent while the game is still starting (opening the save data,
// reading the content, building the scenes) waits for its first frame:
// nothing is lost, and the summary is written as for any quit.
TEST_F(SessionEndTest, AQuitSignalWhileTheGameStartsIsTakenByTheFirstFrame) {
  Start({"--headless", "--autoplay", "--levels", "1000", "--data-dir", Path("data"), "--summary", Path("s.json")});
  // The earliest moment it can be heard: the game has blocked the signal.
  const auto until = std::chrono::steady_clock::now() + 30s;
  while (!QuitSignalsBlocked() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
  ASSERT_TRUE(QuitSignalsBlocked()) << Output();
  ASSERT_EQ(::kill(pid_, SIGTERM), 0);
  EXPECT_EQ(Wait(60s), 0) << Output();
  EXPECT_NE(Output().find("SIGTERM received"), std::string::npos) << Output();
  EXPECT_TRUE(fs::exists(root_ / "s.json")) << Output();
}

// A save file that cannot be written: the game plays on, says that progress
// is not saved, and ends with 1, not as if all was well.
TEST_F(SessionEndTest, ProgressThatCouldNotBeSavedEndsTheSessionWithOne) {
  const fs::path data = root_ / "data";
  {
    auto made = engine::PreferenceStore::Open({data, "preferences.db"});
    ASSERT_TRUE(made) << made.error;
    made.store->SetInt("currency", 1000);
  }
  // Read-only to the game; as root it plays as "nobody", for whom permissions bind.
  fs::permissions(data, fs::perms::all);
  fs::permissions(data / "preferences.db", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  for (const char* side : {"preferences.db.lock", "preferences.db.commits"}) fs::remove(data / side);
  Start({"--headless", "--autoplay", "--levels", "1", "--data-dir", data.string()}, /*asNobody=*/true);
  EXPECT_EQ(Wait(120s), 1) << Output();
  EXPECT_NE(Output().find("is read-only"), std::string::npos) << Output();
  EXPECT_NE(Output().find("could not be saved"), std::string::npos) << Output();
}

// Stopped after some runs, wherever it stands then: the summary still adds up to its closing balance.
TEST_F(SessionEndTest, ASessionStoppedBetweenOrInRunsAccountsForEveryCoin) {
  Start({"--headless", "--autoplay", "--levels", "1000", "--data-dir", Path("data"), "--summary", Path("s.json")});
  const auto until = std::chrono::steady_clock::now() + 240s;
  while (Output().find("run 2:") == std::string::npos && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(20ms);
  ASSERT_NE(Output().find("run 2:"), std::string::npos) << Output();
  ASSERT_EQ(::kill(pid_, SIGTERM), 0);
  ASSERT_EQ(Wait(30s), 0) << Output();
  std::ifstream in(root_ / "s.json");
  const auto summary = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(summary.contains("runs")) << Output();
  EXPECT_GE(summary["runs"].size(), 2u);
  game_test::ExpectBalanceIdentity(summary);
  game_test::ExpectEveryPurchaseListedOnce(summary);
}

// Builds a replay as one header line followed by one line per event. `frames` and `options` are
// pasted in as raw text, so a case can state values that a real recording would not.
std::string ReplayFile(const std::string& frames, const std::string& options, const std::string& events = "") {
  // The event count is taken from the newlines, so it agrees with the lines that follow: the
  // two-line press below gives "events":2. Each event must therefore end in a newline.
  std::string text = R"({"format":"voltchain-replay","version":")" VOLTCHAIN_VERSION R"(","seed":1,"frames":)" +
                     frames + R"(,"options":{)" + options + R"(},"events":)" +
                     std::to_string(std::count(events.begin(), events.end(), '\n')) + "}\n";
  return text + events;
}

TEST_F(SessionEndTest, ReplaysEndWhateverTheirFileSays) {
  struct Case {
    const char* name;
    std::string file;
    int exitCode;
    const char* said;  // in the output; empty for nothing in particular
  };
  // One tap: down on frame 5 and up on frame 6, at the same point.
  const std::string press = R"({"frame":5,"id":0,"phase":"down","x":270,"y":300})"
                            "\n"
                            R"({"frame":6,"id":0,"phase":"up","x":270,"y":300})"
                            "\n";
  // Three groups: option values that must be refused by name or reason with exit code 1,
  // recordings of no frame or one frame that end normally, and huge frame counts. The last must
  // end because the input has run out, since playing a billion frames would not fit the time
  // limit.
  for (const Case& c : {
           Case{"levels not a number", ReplayFile("100", R"("--levels":"abc")"), 1, "its --levels \"abc\""},
           Case{"levels empty", ReplayFile("100", R"("--levels":"")"), 1, "its --levels \"\""},
           Case{"levels beyond int", ReplayFile("100", R"("--levels":"2147483648")"), 1, "is not a whole number"},
           Case{"unknown cohort", ReplayFile("100", R"("--cohort":"Nope")"), 1, "its --cohort \"Nope\""},
           Case{"no frames", ReplayFile("0", R"("--levels":"1")"), 0, ""},
           Case{"one frame", ReplayFile("1", ""), 0, ""},
           Case{"a billion frames, no events", ReplayFile("1000000000", R"("--levels":"3")"), 0,
                "the replay's input ended"},
           Case{"a billion frames after one press", ReplayFile("1000000000", R"("--levels":"3")", press), 0,
                "the replay's input ended"},
       }) {
    SCOPED_TRACE(c.name);
    Write("r.replay", c.file);
    // The data folder is shared by the cases and not cleared between them.
    Start({"--headless", "--replay", Path("r.replay"), "--data-dir", Path("data")});
    // A session that hangs returns -1, which matches neither expected code.
    EXPECT_EQ(Wait(120s), c.exitCode) << Output();
    EXPECT_NE(Output().find(c.said), std::string::npos) << Output();
  }
}

TEST_F(SessionEndTest, AReplayOnOtherSaveDataSaysSoAtStart) {
  const std::vector<std::string> record{"--headless", "--autoplay",   "--levels", "1",
                                        "--data-dir", Path("data"), "--record", Path("r.replay")};
  // Records from an empty data folder, and playing that run also changes the folder. The two
  // replays below differ only in which folder they start from.
  Start(record);
  ASSERT_EQ(Wait(120s), 0) << Output();
  const char* warning = "differs from the save data";
  // On a fresh copy of the recording's starting point (no save data) it repeats silently.
  Start({"--headless", "--replay", Path("r.replay"), "--data-dir", Path("fresh")});
  ASSERT_EQ(Wait(120s), 0) << Output();
  EXPECT_EQ(Output().find(warning), std::string::npos) << Output();
  // The recording's own data dir has moved on by the run it recorded.
  Start({"--headless", "--replay", Path("r.replay"), "--data-dir", Path("data")});
  ASSERT_EQ(Wait(120s), 0) << Output();
  // Kept in a variable so that both checks look at the same text.
  const std::string out = Output();
  // An assertion, because the position compared next means nothing when the warning is absent.
  ASSERT_NE(out.find(warning), std::string::npos) << out;
  EXPECT_LT(out.find(warning), out.find("run 1:")) << "the warning comes before the first run\n" << out;
}

TEST_F(SessionEndTest, ARunThatCannotReachItsEndIsLostAndTheSessionEnds) {
  // The slowest tuning the check accepts on the longest straight road it accepts: a run of hours.
  fs::copy(fs::path(VOLTCHAIN_SOURCE_DIR) / "content", root_ / "content", fs::copy_options::recursive);
  // At 0.1 units a second, the 4900 units of road below take 49000 seconds, about 13.6 hours, so
  // the run cannot finish in ordinary play.
  Write("content/config/game-configs.json", R"({"forwardSpeed": 0.1, "minSpeed": 0.1, "FastForwardSpeed": 0.1})");
  // Replaces the shipped list with a single level, whose name must match the file long.json
  // written next.
  Write("content/levels/chapters.json", R"({"chapters": [{"levels": ["long"]}]})");
  Write("content/levels/long.json",
        R"({"platforms": [{"points": [[0, 0, 0], [0, 0, 4900]]}], "finish": {"kind": "plain"}})");
  Start({"--headless", "--autoplay", "--levels", "1", "--content", Path("content"), "--data-dir", Path("data"),
         "--summary", Path("s.json")});
  // Running out of road time is a lost run and not an error, so the program still exits with 0.
  EXPECT_EQ(Wait(240s), 0) << Output();
  EXPECT_NE(Output().find("it counts as lost"), std::string::npos) << Output();
  std::ifstream in(root_ / "s.json");
  const auto summary = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(summary.contains("runs")) << Output();
  // Checked before indexing: the lost run must be in the summary, and no second run may follow it.
  ASSERT_EQ(summary["runs"].size(), 1u);
  EXPECT_EQ(summary["runs"][0]["outcome"], "lost");
}

}  // namespace
