#pragma once
// One-time tutorial callbacks for given levels, remembered in the store under
// "tutorial_" + name once shown.
#include "engine/scene/DataAsset.h"
#include "framework/events/CallbackList.h"

#include <string>
#include <vector>

namespace game {

class LevelSystem;

struct TutorialData {
  int level = 0;  // absolute level index (wraps with the restart point)
  std::string tutorialName;
  EventArchitecture::CallbackList<> onTutorialShowed;

  int Level() const { return level; }
  std::string TutorialName() const { return "tutorial_" + tutorialName; }
  void Show();
};

class TutorialManager : public engine::DataAsset {
 public:
  TutorialManager() : DataAsset("TutorialManager") {}

  LevelSystem* levelSystem = nullptr;
  std::vector<TutorialData> tutorialData;

  void Show();
  void ResetTutorials();
};

}  // namespace game
