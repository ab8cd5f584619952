#pragma once
// A gate that adds its value to the level's coins for every battery passing
// it, punching its "x{0}" label each time.
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Label;
}

namespace game {

class MultiplierGate : public engine::Component {
 public:
  engine::Weak<engine::Label> multiplierText;
  int multiplierValue = 2;
  engine::Weak<engine::SceneObject> gemCannonSpawnPoint;

  void OnActivate() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Vec3 defaultScale_{1, 1, 1};
  engine::Tween punch_;
};

}  // namespace game
