// Progress on disk stays whole: a kill at any commit of winning a level and
// moving on, and odd stored positions and balances, never leave a game that
// pays twice, loses a reward or cannot start.
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "framework/events/TypedGameEvents.h"
#include "game/economy/Currency.h"
#include "game/economy/CoinReward.h"
#include "game/flow/Level.h"
#include "game/flow/LevelSystem.h"
#include "game/ui/SuccessPanel.h"

#include "support/GameTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <vector>

using namespace game;
using ::testing::HasSubstr;

namespace {

// The equality operator lets a test check all five values with one EXPECT_EQ, so a half-saved step
// fails whichever value lags behind. Constants fill the struct by position, so reordering the
// fields changes their meaning.
struct Progress {
  int currency, total, chapter, level, virtualLevel;
  bool operator==(const Progress&) const = default;
};

// GoogleTest finds this function by argument-dependent lookup, so a failed comparison prints named
// values.
void PrintTo(const Progress& p, std::ostream* out) {
  *out << "{currency " << p.currency << ", total " << p.total << ", chapter " << p.chapter << ", level " << p.level
       << ", virtual " << p.virtualLevel << "}";
}

// The game's data assets over the installed store, for one "application run".
struct Assets {
  // The reference has to stay the first member: the initialisers of the two below read it, and
  // members are initialised in declaration order.
  engine::Runtime& rt;
  Currency& currency = rt.Assets().Create<Currency>();
  GameLevelSystem& levels = rt.Assets().Create<GameLevelSystem>();

  // Each number is the level count of one chapter, so the default {2, 1} makes a chapter of two
  // levels followed by one of a single level.
  explicit Assets(engine::Runtime& runtime, std::vector<int> chapters = {2, 1}) : rt(runtime) {
    currency.onCurrencyChanged = &rt.Assets().Create<EventArchitecture::IntGameEvent>("onCurrencyChanged");
    currency.onCurrencyChangedBy = &rt.Assets().Create<EventArchitecture::IntGameEvent>("onCurrencyChangedBy");
    for (int n : chapters) {
      SubLevel chapter;
      for (int i = 0; i < n; ++i) chapter.levels.push_back(&rt.Assets().Create<GameLevel>("level"));
      levels.levels.push_back(chapter);
    }
    // Activation comes last, when the events and the level table are already filled in.
    rt.Assets().ActivateAll();
  }
  Progress Now() const {
    return {currency.CurrentCurrency(), currency.TotalEarnedCurrency(), levels.CurrentChapterIndex(),
            levels.CurrentLevelIndexInChapter(), levels.VirtualLevelIndexForUI()};
  }
};

// The win screen as the game builds it (the reward hears Continue first, then
// the panel moves on to the next level), a reward of 40, and Continue pressed.
void WinAndContinue(const std::filesystem::path& dir, engine::PreferenceStoreFaults faults) {
  // `opened` owns the store while only a raw pointer is installed. It is declared ahead of the
  // runtime so that the runtime and its assets are destroyed while the store still exists.
  auto opened = engine::PreferenceStore::Open({dir, "preferences.db", std::move(faults)});
  if (!opened) throw std::runtime_error(opened.error);
  engine::Preferences::Install(opened.store.get());
  engine::Runtime rt;
  rt.AddSubsystem<engine::TweenSystem>();
  Assets assets(rt);
  engine::Scene& scene = rt.Scenes().CreateScene("Game");
  engine::SceneObject& panel = scene.CreateObject("SuccessPanel");
  // The panel stays off while its components get their currency, button and callback, and is
  // switched on only once all of that is in place.
  panel.SetActive(false);
  // Both components are given the same button, so a single click has to cover the payment and the
  // move to the next level.
  auto& reward = panel.AddComponent<CoinReward>();
  auto& success = panel.AddComponent<SuccessPanel>();
  auto& button = scene.CreateObject("Continue", &panel.GetTransform()).AddComponent<engine::Button>();
  reward.currency = &assets.currency;
  reward.continueButton = &button;
  success.continueButton = &button;
  success.onClickContinueButton.Add([&assets] { assets.levels.ProceedToNextLevel(); });
  reward.IncreaseCurrentLevelReward(40);
  panel.SetActive(true);
  rt.RunFor(2.1);  // Continue shows after its delay
  button.Click();
  rt.Quit();
}

// Reads the result back through a newly opened store and new assets, without fault hooks, so it
// reports what reached the disk and nothing held in memory by the earlier run.
Progress StoredProgress(const std::filesystem::path& dir) {
  auto opened = engine::PreferenceStore::Open({dir, "preferences.db"});
  if (!opened) throw std::runtime_error(opened.error);
  engine::Preferences::Install(opened.store.get());
  engine::Runtime rt;
  Assets assets(rt);
  assets.levels.Current();  // the position exists
  return assets.Now();
}

// The start expected from an empty directory. Winning adds 40 to both coin counts, 250 + 40 = 290,
// and moves from level 0 to level 1; chapter 0 has two levels, so the chapter stays 0.
constexpr Progress kBefore{250, 250, 0, 0, 0};
constexpr Progress kAfter{290, 290, 0, 1, 1};

TEST(WinToNextLevelTest, AKillAtAnyCommitKeepsAllOfTheStepOrNoneOfIt) {
  // Count the commits Continue makes, then kill a fresh game just before and
  // just after each of them.
  std::vector<int> commits;
  {
    game_test::TempDir dir;
    engine::Log::SetEnabled(false);
    // The first hook is left empty; the second notes the number of each commit as it completes.
    WinAndContinue(dir.Path(), {{}, [&](int commit) { commits.push_back(commit); }});
    engine::Log::SetEnabled(true);
    EXPECT_EQ(StoredProgress(dir.Path()), kAfter);
  }
  // With no commits recorded the kill loop below would run zero times and the test would pass
  // without checking anything.
  ASSERT_FALSE(commits.empty());
  // Commits made before the press (the activation's own writes) are not part of the step.
  game_test::TempDir probe;
  // Keeps the number of the last commit made by just opening a store and activating the assets. If
  // that were 2 and the full run recorded 1, 2 and 3, the step would be commit 3 alone. This
  // relies on both runs numbering their activation commits alike.
  int beforePress = 0;
  {
    engine::PreferenceStoreFaults count;
    count.afterCommit = [&](int c) { beforePress = c; };
    auto opened = engine::PreferenceStore::Open({probe.Path(), "preferences.db", count});
    engine::Preferences::Install(opened.store.get());
    engine::Runtime rt;
    Assets assets(rt);
  }
  std::vector<int> step;
  for (int c : commits)
    if (c > beforePress) step.push_back(c);
  ASSERT_FALSE(step.empty());

  for (int commit : step) {
    for (bool afterIt : {false, true}) {
      SCOPED_TRACE(testing::Message() << "killed " << (afterIt ? "after" : "before") << " commit " << commit);
      game_test::TempDir dir;
      // The kill ends the whole process, so it happens in a child, and the parent lives on to read
      // what was left on disk.
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        engine::Log::SetEnabled(false);
        auto kill = [commit](int c) {
          // _exit skips destructors, exit handlers and stream flushing, so no orderly shutdown can
          // finish the save. Code 0 tells the parent that the chosen commit was reached.
          if (c == commit) ::_exit(0);
        };
        engine::PreferenceStoreFaults faults;
        if (afterIt) {
          faults.afterCommit = kill;
        } else {
          // This hook must return a string, so the kill is wrapped; for every other commit number
          // it simply returns.
          faults.beforeCommit = [kill](int c) {
            kill(c);
            return std::string();
          };
        }
        // An exception must not escape into the child's copy of the test runner. Code 3 means the
        // run threw and code 2 that it ended without meeting the commit.
        try {
          WinAndContinue(dir.Path(), faults);
        } catch (...) {
          ::_exit(3);
        }
        ::_exit(2);  // never reached the commit
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status));
      ASSERT_EQ(WEXITSTATUS(status), 0);
      // Only a kill after the last commit of the step may show the new state. With a single
      // commit, killing before it gives 250 coins on level 0 and killing after it gives 290 on
      // level 1.
      EXPECT_EQ(StoredProgress(dir.Path()), afterIt && commit == step.back() ? kAfter : kBefore);
    }
  }
  EXPECT_EQ(step.size(), 1u) << "paying and moving on are one commit";
}

class SaveProgressTest : public game_test::GameTest {};

TEST_F(SaveProgressTest, AStoredPositionOutsideTheTableIsLimitedWithALineEvenWithTheLogOff) {
  struct Case {
    int chapter, level;
    int wantChapter, wantLevel;
  };
  // Chapters of 3 and 1 levels. The level is limited against chapter 0 first
  // (as it always was), then against the chapter it lands in.
  const Case cases[] = {{1, 1, 1, 0}, {99, 99, 1, 0}, {1, 2, 1, 0}, {-5, -5, 0, 0}, {0, 2, 0, 2}, {7, 0, 1, 0}};
  // For {99, 99} the level is first cut to 2, the last of chapter 0, then the chapter to 1, whose
  // only level cuts 2 down to 0. {0, 2} is the one pair already inside the table.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stored chapter " << c.chapter << " level " << c.level);
    // The position is stored before the assets are built, because their activation is what picks
    // it up.
    engine::Preferences::SetInt("chapter", c.chapter);
    engine::Preferences::SetInt("level", c.level);
    std::vector<std::string> lines;
    auto previous =
        engine::Log::SetSink([&](engine::LogLevel, const std::string& m, const auto*) { lines.push_back(m); });
    // The log is off just while the assets activate, so a line caught by the sink got through in
    // spite of that.
    engine::Log::SetEnabled(false);
    engine::Runtime run;
    Assets assets(run, {3, 1});
    engine::Log::SetEnabled(true);
    engine::Log::SetSink(std::move(previous));
    EXPECT_EQ(assets.levels.CurrentChapterIndex(), c.wantChapter);
    EXPECT_EQ(assets.levels.CurrentLevelIndexInChapter(), c.wantLevel);
    EXPECT_NO_THROW(assets.levels.Current());
    const bool limited = c.wantChapter != c.chapter || c.wantLevel != c.level;
    if (limited) {
      EXPECT_THAT(lines, testing::Contains(HasSubstr("not in the level table")));
    } else {
      EXPECT_THAT(lines, testing::Not(testing::Contains(HasSubstr("not in the level table"))));
    }
    run.Quit();
  }
}

TEST_F(SaveProgressTest, CoinsAndLevelsStopAtTheEndsOfTheRangeInsteadOfWrapping) {
  // Five below the limit, so adding 100 would overshoot by 95 in both counts.
  engine::Preferences::SetInt("currency", INT_MAX - 5);
  engine::Preferences::SetInt("totalCurrency", INT_MAX - 5);
  engine::Preferences::SetInt("virtualLevel", INT_MAX);
  Assets assets(rt, {2});
  assets.currency.AddCurrency(100);
  EXPECT_EQ(assets.currency.CurrentCurrency(), INT_MAX);
  EXPECT_EQ(assets.currency.TotalEarnedCurrency(), INT_MAX);
  // A change of -100 times 1e10 is -1e12, far outside int, and even unmultiplied it would pass
  // INT_MIN from five above it.
  assets.currency.SetMultiplier(1e10f);
  assets.currency.SetCurrency(INT_MIN + 5);
  assets.currency.AddCurrency(-100);
  EXPECT_EQ(assets.currency.CurrentCurrency(), INT_MIN);
  assets.levels.ProceedToNextLevel();
  EXPECT_EQ(assets.levels.VirtualLevelIndexForUI(), INT_MAX);
  // The stored value is checked as well as the one in memory, since the next start reads the
  // stored one.
  EXPECT_EQ(engine::Preferences::GetInt("virtualLevel"), INT_MAX);
  auto& reward = scene.CreateObject("Reward").AddComponent<CoinReward>();
  reward.IncreaseCurrentLevelReward(INT_MAX);
  reward.IncreaseCurrentLevelReward(1);
  EXPECT_EQ(reward.CurrentLevelReward(), INT_MAX);
}

}  // namespace
