/*
 * Runs the callbacks of the current level's tutorials, using a stored flag per name so that each
 * shows once until ResetTutorials deletes the flag.
 */
#include "game/flow/TutorialManager.h"

#include "engine/prefs/Preferences.h"
#include "game/flow/LevelSystem.h"

namespace game {

using engine::Preferences;

void TutorialData::Show() {
  // Entries with the same name share one flag, so showing the first silences the rest.
  if (Preferences::GetInt(TutorialName(), 0) == 1) return;
  onTutorialShowed.Invoke();
  Preferences::SetInt(TutorialName(), 1);
}

void TutorialManager::Show() {
  const int current = levelSystem->CurrentLevelIndex();
  for (auto& t : tutorialData)
    if (t.Level() == current) t.Show();
}

void TutorialManager::ResetTutorials() {
  for (auto& t : tutorialData) Preferences::DeleteKey(t.TutorialName());
}

}  // namespace game
