/*
 * Keeps the place in a table of chapters and levels, plus a running level number that moves
 * separately, and writes all three to Preferences. The setters limit the chapter and level held in
 * memory but save the value they were given. A level is limited against the chapter current at
 * that moment, so code that changes both sets the chapter first; OnActivate goes the other way
 * round and lets KeepPositionInTable settle the result.
 */
#include "game/flow/LevelSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/prefs/Preferences.h"
#include "framework/events/GameEventBase.h"
#include "framework/events/TypedGameEvents.h"

#include <algorithm>

namespace game {

using engine::Preferences;

namespace {
// Limits v to a valid index: with a count of 5, 7 becomes 4 and -2 becomes 0. A count of 0 gives
// 0, which is then not a valid index.
int Limit(int v, int count) { return std::clamp(v, 0, std::max(0, count - 1)); }
}  // namespace

// The at() calls throw when the table or the current chapter is empty, so there must be a level to
// return.
Level* LevelSystem::Current() const {
  const auto& chapter = levels.at(static_cast<size_t>(CurrentChapterIndex()));
  return chapter.levels.at(static_cast<size_t>(CurrentLevelIndexInChapter()));
}

int LevelSystem::LevelCountInChapter() const {
  const int c = currentChapterIndex;
  if (c < 0 || c >= static_cast<int>(levels.size())) return 0;
  return static_cast<int>(levels[static_cast<size_t>(c)].levels.size());
}

// Adds up the chapters before the current one: with chapters of 10 and 8 levels, chapter 1 level 3
// gives 13.
int LevelSystem::CurrentLevelIndex() const {
  int index = 0;
  for (int c = 0; c < CurrentChapterIndex() && c < static_cast<int>(levels.size()); ++c) {
    index += static_cast<int>(levels[static_cast<size_t>(c)].levels.size());
  }
  return index + CurrentLevelIndexInChapter();
}

int LevelSystem::TotalLevelCount() const {
  int n = 0;
  for (const auto& c : levels) n += static_cast<int>(c.levels.size());
  return n;
}

void LevelSystem::SetLevelIndex(int v) {
  currentLevelIndexInChapter = Limit(v, LevelCountInChapter());
  Preferences::SetInt("level", v);
}

void LevelSystem::SetChapterIndex(int v) {
  currentChapterIndex = Limit(v, static_cast<int>(levels.size()));
  Preferences::SetInt("chapter", v);
}

void LevelSystem::SetVirtualLevel(int v) {
  virtualLevelIndexForUI_ = v;
  Preferences::SetInt("virtualLevel", v);
}

void LevelSystem::OnActivate() {
  Preferences::Transaction save;
  // The level is limited against the chapter current before the chapter is read.
  const int storedLevel = Preferences::GetInt("level", 0);
  // Both values are read before either setter runs, since the setters write to the same keys.
  const int storedChapter = Preferences::GetInt("chapter", 0);
  SetLevelIndex(storedLevel);
  SetChapterIndex(storedChapter);
  SetVirtualLevel(Preferences::GetInt("virtualLevel", 0));
  KeepPositionInTable(storedChapter, storedLevel);
}

void LevelSystem::KeepPositionInTable(int storedChapter, int storedLevel) {
  // A stored position from a killed game, a damaged file or a shorter table
  // may name a level the table does not have; the nearest one that exists is
  // played instead. (A level the first chapter is too short for but the
  // stored one has is limited against the first, as it always was: no word.)
  if (levels.empty()) return;
  const int count = LevelCountInChapter();
  // This fails when the stored chapter is shorter than the first. With chapters of 10 and 4 levels
  // and 1/7 stored, level 7 passes the first limit, fails here against 4, and is mended to 3 and
  // saved.
  const bool levelFits = count > 0 && currentLevelIndexInChapter < count;
  if (levelFits && storedChapter == currentChapterIndex && storedLevel >= 0) return;
  const int limited = Limit(currentLevelIndexInChapter, count);
  engine::Log::AlertMended(
      "the saved position chapter {} level {} is not in the level table; continuing at chapter {} level {}",
      storedChapter, storedLevel, currentChapterIndex, limited);
  if (!levelFits) SetLevelIndex(limited);
}

void LevelSystem::ProceedToNextLevel() {
  // The three keys of the position are saved as one.
  Preferences::Transaction save;
  const int i = CurrentLevelIndexInChapter();
  if (i == LevelCountInChapter() - 1) {
    if (CurrentChapterIndex() == static_cast<int>(levels.size()) - 1) {
      // The chapter goes first, as SetLevelIndex limits the level by the length of the chapter
      // then current.
      SetChapterIndex(restartChapterIndex);
      SetLevelIndex(restartLevelIndex);
    } else {
      SetChapterIndex(CurrentChapterIndex() + 1);
      SetLevelIndex(0);
    }
    // Both channels are raised after the move, so they carry the new level and chapter, not the
    // ones just passed.
    if (onLevelPassed) onLevelPassed->Raise(CurrentLevelIndexInChapter());
    if (onChapterPassed) onChapterPassed->Raise(CurrentChapterIndex());
  } else {
    SetLevelIndex(i + 1);
    if (onLevelPassed) onLevelPassed->Raise(CurrentLevelIndexInChapter());
  }
  // Goes on counting when the table starts over, and changes after the channels above, so their
  // listeners still find the old number.
  SetVirtualLevel(engine::SaturatingAdd(virtualLevelIndexForUI_, 1));
}

void LevelSystem::ProceedToPreviousLevel() {
  Preferences::Transaction save;
  if (CurrentLevelIndexInChapter() != 0) {
    SetLevelIndex(CurrentLevelIndexInChapter() - 1);
  } else if (CurrentChapterIndex() != 0) {
    SetChapterIndex(CurrentChapterIndex() - 1);
    // The count is read after the chapter has changed, so this is the last level of the chapter
    // before.
    SetLevelIndex(LevelCountInChapter() - 1);
  } else {
    SetChapterIndex(restartChapterIndex);
    SetLevelIndex(restartLevelIndex);
  }
  SetVirtualLevel(engine::SaturatingAdd(virtualLevelIndexForUI_, -1));
}

void LevelSystem::SetLevel(int chapter, int level) {
  Preferences::Transaction save;
  SetChapterIndex(chapter);
  SetLevelIndex(level);
  // A direct jump sets the running number to the absolute index, dropping what earlier rounds
  // through the table had added.
  SetVirtualLevel(CurrentLevelIndex());
}

// Goes back to the first level of the current chapter; the chapter itself stays.
void LevelSystem::ResetLevel() {
  Preferences::Transaction save;
  SetLevelIndex(0);
  SetVirtualLevel(0);
  if (onLevelsReset) onLevelsReset->Raise();
}

void LevelSystem::ResetChapter() {
  SetChapterIndex(0);
  if (onChapterReset) onChapterReset->Raise();
}

}  // namespace game
