#pragma once
// Starts the run on the finger's press (not its release) on the button.
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
}

namespace game {

class GameManager;

class StartGameButton : public engine::Component {
 public:
  engine::Weak<engine::Button> startButton;
  GameManager* gameManager = nullptr;

  void OnActivate() override;
  std::string TypeName() const override { return "StartGameButton"; }

 private:
  bool subscribed_ = false;
};

}  // namespace game
