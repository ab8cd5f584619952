#pragma once
// The fortune wheel's pointer once its rotation is free: it swings about the
// wheel's axis, flicked by every piece that passes under it while the wheel
// turns and springing back when it stops. While the pointer's body is
// frozen it stands still.
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"

namespace engine {
class Rigidbody;
}

namespace game {

class BonusWheel;

class NeedleSwing : public engine::Component {
 public:
  static constexpr float kMaxSwing = 40;   // degrees either way
  static constexpr float kFlick = 320;     // degrees per second a passing piece adds
  static constexpr float kSpring = 120;    // pull back, per second squared per degree
  static constexpr float kDamping = 9;     // per second

  engine::Weak<engine::Rigidbody> body;  // the pointer's: frozen, no swing
  engine::Weak<BonusWheel> wheel;

  float Angle() const { return angle_; }

  void OnUpdate() override;
  std::string TypeName() const override { return "NeedleSwing"; }

 private:
  float angle_ = 0, speed_ = 0;
  float lastSpin_ = 0;
  bool started_ = false;
};

}  // namespace game
