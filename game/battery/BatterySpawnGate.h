#pragma once
// A gate the chain runs through: an increase gate adds `value` batteries once;
// a decrease gate destroys the next `value` batteries that enter it, counting
// its label down to 0.
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider;
class Image;
class Label;
}  // namespace engine

namespace game {

enum class GateType { Increase = 0, Decrease = 1 };

class BatterySpawnGate : public engine::Component {
 public:
  engine::Color increaseColor{0.15f, 0.55f, 1.0f, 0.6f};
  engine::Color decreaseColor{1.0f, 0.25f, 0.2f, 0.6f};
  engine::Weak<engine::Image> gateImage;
  GateType gateType = GateType::Increase;
  engine::Weak<engine::Label> valueText;
  engine::Weak<engine::Collider> baseCollider;
  int value = 0;

  int BatteryLayer() const { return batteryLayer_; }

  void OnActivate() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void ShowValue(int shown);

  int batteryLayer_ = -1;
};

}  // namespace game
