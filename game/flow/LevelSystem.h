#pragma once
// Where the player stands in the chapter table, persisted under "level",
// "chapter" and "virtualLevel". The virtual level only counts progress (it
// never wraps) and is the number the screens show.
#include "engine/scene/DataAsset.h"

#include <vector>

namespace EventArchitecture {
class GameEventBase;
class IntGameEvent;
}  // namespace EventArchitecture

namespace game {

class Level;

// One chapter: its levels in order.
struct SubLevel {
  std::vector<Level*> levels;
};

class LevelSystem : public engine::DataAsset {
 public:
  explicit LevelSystem(std::string name = "LevelSystem") : DataAsset(std::move(name)) {}

  std::vector<SubLevel> levels;
  EventArchitecture::GameEventBase* onLevelsReset = nullptr;
  EventArchitecture::GameEventBase* onChapterReset = nullptr;
  EventArchitecture::IntGameEvent* onLevelPassed = nullptr;
  EventArchitecture::IntGameEvent* onChapterPassed = nullptr;
  int restartChapterIndex = 0;
  int restartLevelIndex = 0;
  // The position before loading (normally 0, 0).
  int currentLevelIndexInChapter = 0;
  int currentChapterIndex = 0;

  Level* Current() const;
  virtual int LevelCountInChapter() const;
  virtual int CurrentChapterIndex() const { return currentChapterIndex; }
  virtual int CurrentLevelIndexInChapter() const { return currentLevelIndexInChapter; }
  virtual int CurrentLevelIndex() const;
  int VirtualLevelIndexForUI() const { return virtualLevelIndexForUI_; }
  int TotalLevelCount() const;

  void ProceedToNextLevel();
  void ProceedToPreviousLevel();
  void SetLevel(int chapter, int level);
  void ResetLevel();
  void ResetChapter();

  void OnActivate() override;

 private:
  // Every change of the position goes through these; the store receives the
  // value as given, memory the value limited to the table.
  void SetLevelIndex(int v);
  void SetChapterIndex(int v);
  void SetVirtualLevel(int v);
  // After loading: a level index past the chapter's end is limited to it.
  void KeepPositionInTable(int storedChapter, int storedLevel);

  int virtualLevelIndexForUI_ = 0;
};

class GameLevelSystem : public LevelSystem {
 public:
  GameLevelSystem() : LevelSystem("GameLevelSystem") {}
};

}  // namespace game
