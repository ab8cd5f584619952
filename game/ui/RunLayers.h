#pragma once
// The run's own layers (the HUD and the finish's tally) show only while a run
// plays and no screen covers it: before the start tap the menu has its own
// header, after the end each result screen has its own, and a dialog that
// pauses the run (the extra-battery offer) hides them while it is open.
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class SceneObject;
}
namespace EventArchitecture {
class GameEventBase;
}

namespace game {

class RunLayers : public engine::Component {
 public:
  // ---- designer-set ----
  std::vector<engine::Weak<engine::SceneObject>> layers;
  // Screens that hide the layers while they show.
  std::vector<engine::Weak<engine::SceneObject>> covers;
  EventArchitecture::GameEventBase* onGameStart = nullptr;
  EventArchitecture::GameEventBase* onGameEnded = nullptr;

  void OnCreate() override;
  void OnLateUpdate() override { Apply(); }
  std::string TypeName() const override { return "RunLayers"; }

 private:
  void Apply();

  bool running_ = false;
};

}  // namespace game
