#pragma once
// A trap that moves by itself from the moment it is switched on (a crusher
// sliding across the road); its collider's tag does the harm. Only the first
// animation plays; the second is there for a designer to bind elsewhere.
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenAnimation.h"

namespace game {

class AnimativeTrap : public engine::Component {
 public:
  engine::Weak<engine::TweenAnimation> firstAnimation;
  engine::Weak<engine::TweenAnimation> secondAnimation;

  void OnActivate() override;
  std::string TypeName() const override { return "AnimativeTrap"; }
};

}  // namespace game
