#pragma once
// A stretch of road under a video screen: the first battery of the chain to
// enter it starts a rewarded video, which grants nothing. It fires once.
#include "engine/core/Weak.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"

namespace game {

class AdsArea : public engine::Component {
 public:
  engine::Weak<engine::Collider> baseCollider;

  void OnTriggerEnter(engine::Collider& other) override;
  std::string TypeName() const override { return "AdsArea"; }
};

}  // namespace game
