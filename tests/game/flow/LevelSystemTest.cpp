/*
 * Checks how the level system walks through chapters, wraps at the end and keeps its place in the
 * preferences. Make builds chapters of the given sizes and activates the assets last, so a test
 * with stored values sets them before calling it. The place is read in three ways: within the
 * chapter, as an absolute index over all chapters, and as a virtual index that does not wrap with
 * the other two.
 */
#include "game/flow/Level.h"
#include "game/flow/LevelSystem.h"

#include "support/GameTestSupport.h"

using namespace game;
using engine::Preferences;

namespace {

class LevelSystemTest : public game_test::GameTest {
 protected:
  // Chapters of `sizes` levels; activated after the stored values are set.
  GameLevelSystem& Make(std::vector<int> sizes, int restartChapter, int restartLevel) {
    auto& ls = rt.Assets().Create<GameLevelSystem>();
    for (int n : sizes) {
      SubLevel chapter;
      for (int i = 0; i < n; ++i) chapter.levels.push_back(&rt.Assets().Create<GameLevel>("level"));
      ls.levels.push_back(chapter);
    }
    ls.restartChapterIndex = restartChapter;
    ls.restartLevelIndex = restartLevel;
    ls.onLevelPassed = Channel<EventArchitecture::IntGameEvent>("onLevelPassed");
    ls.onChapterPassed = Channel<EventArchitecture::IntGameEvent>("onChapterPassed");
    // Both channels write to one list, so the order between them can be compared.
    ls.onLevelPassed->Subscribe([this](const int& v) { raised.push_back("level " + std::to_string(v)); });
    ls.onChapterPassed->Subscribe([this](const int& v) { raised.push_back("chapter " + std::to_string(v)); });
    // Activation limits the stored place by the chapter sizes, so the chapters have to be filled
    // in by now.
    rt.Assets().ActivateAll();
    return ls;
  }
  std::vector<std::string> raised;
};

TEST_F(LevelSystemTest, TwoChaptersWrapToTheRestartPoint) {
  // Five levels in all. After the last one, (1, 1), play resumes at the restart point (0, 1): the
  // absolute index drops from 4 to 1 while the virtual one goes on to 5.
  auto& ls = Make({3, 2}, 0, 1);
  struct Step {
    int chapter, level, absolute, virtualLevel;
  };
  const std::vector<Step> expected = {{0, 0, 0, 0}, {0, 1, 1, 1}, {0, 2, 2, 2}, {1, 0, 3, 3},
                                      {1, 1, 4, 4}, {0, 1, 1, 5}, {0, 2, 2, 6}, {1, 0, 3, 7}};
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ls.CurrentChapterIndex(), expected[i].chapter);
    EXPECT_EQ(ls.CurrentLevelIndexInChapter(), expected[i].level);
    EXPECT_EQ(ls.CurrentLevelIndex(), expected[i].absolute);
    EXPECT_EQ(ls.VirtualLevelIndexForUI(), expected[i].virtualLevel);
    if (i == 2 || i == 4) raised.clear();
    ls.ProceedToNextLevel();
    if (i == 2) {
      // The values name the place just entered, not the one left, and the level is raised before
      // the chapter.
      EXPECT_EQ(raised, (std::vector<std::string>{"level 0", "chapter 1"}));
    }
    if (i == 4) {
      EXPECT_EQ(raised, (std::vector<std::string>{"level 1", "chapter 0"}));
    }
  }
  EXPECT_EQ(Preferences::GetInt("virtualLevel"), 8);
}

TEST_F(LevelSystemTest, ReceiversStillReadTheOldVirtualLevel) {
  auto& ls = Make({2}, 0, 0);
  int seen = -1;
  // Runs inside ProceedToNextLevel, before the virtual index is increased.
  ls.onLevelPassed->Subscribe([&](const int&) { seen = ls.VirtualLevelIndexForUI(); });
  ls.ProceedToNextLevel();
  EXPECT_EQ(seen, 0);
  EXPECT_EQ(ls.VirtualLevelIndexForUI(), 1);
}

TEST_F(LevelSystemTest, StoredValuesAreLimitedInMemoryOnly) {
  Preferences::SetInt("level", 7);
  Preferences::SetInt("chapter", 2);
  auto& ls = Make({5, 3, 10}, 0, 0);
  // The level was limited against chapter 0 (5 levels), read before the chapter.
  EXPECT_EQ(ls.CurrentChapterIndex(), 2);
  // The stored 7 is cut to 4, the last index of chapter 0, although chapter 2 with its ten levels
  // would have room for it.
  EXPECT_EQ(ls.CurrentLevelIndexInChapter(), 4);
  EXPECT_EQ(Preferences::GetInt("level"), 7);
}

TEST_F(LevelSystemTest, SteppingBackAndJumping) {
  auto& ls = Make({3, 2, 4}, 1, 1);
  ls.ProceedToPreviousLevel();  // from (0,0): to the restart point
  EXPECT_EQ(ls.CurrentChapterIndex(), 1);
  EXPECT_EQ(ls.CurrentLevelIndexInChapter(), 1);
  // The virtual index has no floor and drops below zero.
  EXPECT_EQ(ls.VirtualLevelIndexForUI(), -1);
  ls.SetLevel(2, 0);
  ls.ProceedToPreviousLevel();  // to the last level of the previous chapter
  EXPECT_EQ(ls.CurrentChapterIndex(), 1);
  EXPECT_EQ(ls.CurrentLevelIndexInChapter(), 1);
  ls.SetLevel(1, 1);
  // A jump sets the virtual index to the absolute one: three levels of chapter 0 plus 1 gives 4,
  // whatever it was before.
  EXPECT_EQ(ls.VirtualLevelIndexForUI(), 4);
}

TEST_F(LevelSystemTest, PositionSurvivesARestart) {
  {
    auto& ls = Make({3}, 0, 0);
    ls.ProceedToNextLevel();
    ls.ProceedToNextLevel();
  }
  // Reopened preferences and a new runtime leave the stored values as the only link to the first
  // system.
  prefs.Reopen();
  engine::Runtime fresh;
  auto& ls = fresh.Assets().Create<GameLevelSystem>();
  ls.levels.resize(1);
  for (int i = 0; i < 3; ++i) ls.levels[0].levels.push_back(&fresh.Assets().Create<GameLevel>("l"));
  fresh.Assets().ActivateAll();
  EXPECT_EQ(ls.CurrentLevelIndex(), 2);
  EXPECT_EQ(ls.VirtualLevelIndexForUI(), 2);
}

}  // namespace
