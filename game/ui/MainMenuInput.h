#pragma once
// Tap to start: a finger going down on the open screen (not on the UI)
// starts the run, once the level has loaded. Heard only while the component
// is active, so it falls silent with the menu that holds it.
#include "engine/input/FingerFilter.h"
#include "engine/scene/Component.h"

namespace EventArchitecture {
class GameEventBase;
}

namespace game {

class GameManager;

class MainMenuInput : public engine::Component {
 public:
  GameManager* gameManager = nullptr;
  EventArchitecture::GameEventBase* onLevelLoaded = nullptr;
  engine::FingerFilter filter = engine::FingerFilter::IgnoreOverUi();
  bool isLevelLoaded = false;

  void OnActivate() override;
  std::string TypeName() const override { return "MainMenuInput"; }

 private:
  void OnFingerDown();
  bool levelWatched_ = false;
};

}  // namespace game
