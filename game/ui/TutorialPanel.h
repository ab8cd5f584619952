#pragma once
// The hint shown for a moment when a run starts on a level that announced a
// tutorial.
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}
namespace EventArchitecture {
class GameEventBase;
}

namespace game {

class TutorialPanel : public engine::Component {
 public:
  float skipTutorialDuration = 1;
  engine::Weak<engine::SceneObject> content;
  EventArchitecture::GameEventBase* onGameStart = nullptr;
  EventArchitecture::GameEventBase* onFirstTutorialShowed = nullptr;
  bool thisTutorialLevel = false;

  void OnCreate() override;
  std::string TypeName() const override { return "TutorialPanel"; }
};

}  // namespace game
