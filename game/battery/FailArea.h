#pragma once
// Water or a pit: every battery of the chain that falls in asks for the loss.
#include "engine/scene/Component.h"

namespace game {

class GameManager;

class FailArea : public engine::Component {
 public:
  GameManager* gameManager = nullptr;

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
