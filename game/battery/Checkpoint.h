#pragma once
// A flag beside the road. The first battery of the chain to pass raises it:
// an interstitial advertisement, the flag running up its pole, confetti, a
// heavy haptic and the coin sound. It fires once per level.
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenAnimation.h"

namespace engine {
class SceneObject;
}

namespace game {

class Checkpoint : public engine::Component {
 public:
  engine::Weak<engine::TweenAnimation> flagAnimation;
  engine::Weak<engine::SceneObject> confetti;  // inactive until the flag goes up
  bool isRaised = false;

  void OnTriggerEnter(engine::Collider& other) override;
  std::string TypeName() const override { return "Checkpoint"; }
};

}  // namespace game
