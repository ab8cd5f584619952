/*
 * Changes the length of the chain as batteries enter the gate's trigger. Both kinds work from the
 * same value: an increase gate reads it once and shuts its collider, while a decrease gate uses it
 * as a remaining count. The label follows by sampling that value, so code that changes it need not
 * touch the text.
 */
#include "game/battery/BatterySpawnGate.h"

#include <string>

#include "engine/physics/Collider.h"
#include "engine/reactive/FrameStreams.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/battery/Battery.h"
#include "game/battery/BatteryContainer.h"

namespace game {

void BatterySpawnGate::OnActivate() {
  batteryLayer_ = engine::Layers::NameToLayer("Battery");
  engine::streams::EveryValueChanged<int>([this] {
    return value;
  }).Subscribe([this](int v) {
      ShowValue(v);
    }).AddToActivePeriod(*this);
  if (engine::Image* image = gateImage.Get())
    image->SetColor(gateType == GateType::Increase ? increaseColor : decreaseColor);
}

void BatterySpawnGate::ShowValue(int shown) {
  engine::Label* label = valueText.Get();
  if (!label) return;
  if (gateType == GateType::Decrease) {
    // A count of 3 shows as "-3", but a spent gate shows "0" rather than "-0".
    label->SetText(shown > 0 ? "-" + std::to_string(shown) : std::to_string(shown));
  } else if (gateType == GateType::Increase) {
    label->SetText("+" + std::to_string(shown));
  }
}

void BatterySpawnGate::OnTriggerEnter(engine::Collider& other) {
  // Only batteries of the chain: plugged ones have left the battery layer.
  if (other.Owner().Layer() != batteryLayer_) return;
  if (gateType == GateType::Increase) {
    for (int i = 0; i < value; ++i) BatteryContainer::Instance().SpawnBattery();
    // Without this, each following battery, the new ones included, could trigger the gate again.
    if (engine::Collider* c = baseCollider.Get()) c->SetEnabled(false);
    return;
  }
  if (value < 1) return;
  auto* battery = other.Owner().GetComponentInParent<Battery>();
  if (!battery) return;
  battery->OnInDecreaseGate();
  --value;
}

}  // namespace game
