#pragma once
// The floating "+1, +2, +3 ..." counter shown where batteries join the
// chain. Batteries collected in quick succession count up on one label that
// rises again each time; once it has risen and shrunk away the next
// collection starts again at +1. The label stands on a world-space canvas
// and turns to face the camera.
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
  static constexpr float kRaise = 0.75f;  // above the collection point, in local units
  static constexpr float kRise = 3.0f;
  static constexpr float kRiseSeconds = 0.5f;
  static constexpr float kShrinkSeconds = 0.5f;

  engine::Weak<engine::Label> count;
  int countIndex = 0;
  engine::Tween tween;

  void Play(const engine::Vec3& origin);

  void OnLateUpdate() override;
  std::string TypeName() const override { return "CollectFX"; }
};

}  // namespace game
