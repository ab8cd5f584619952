#pragma once
// The floating "+1, +2, +3 ..." counter shown where batteries join the
// chain. Batteries collected in quick succession count up on one label that
// rises again each time; once it has risen and shrunk away the next
// collection starts again at +1. The label stands on a world-space canvas,
// turns to face the camera and rides with the chain (the object it was
// played for), a little beside and above where the battery joined: low
// enough not to cover the next gate's number ahead.
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Label;
}

namespace game {

class CollectFX : public engine::Component {
 public:
  static constexpr float kRaise = 0.9f;  // above the collection point, in world units
  static constexpr float kAside = 1.3f;  // to its right
  static constexpr float kRise = 0.9f;
  static constexpr float kRiseSeconds = 0.5f;
  static constexpr float kShrinkSeconds = 0.5f;

  engine::Weak<engine::Label> count;
  int countIndex = 0;
  engine::Tween tween;

  // `rideWith` carries the label along (the chain's container); none leaves it where it is.
  void Play(const engine::Vec3& origin, engine::SceneObject* rideWith = nullptr);

  void OnLateUpdate() override;
  std::string TypeName() const override { return "CollectFX"; }

 private:
  engine::Weak<engine::SceneObject> rideWith_;
  engine::Vec3 anchor_{0, 0, 0};  // in rideWith_'s space
};

}  // namespace game
