#pragma once
// Loses the run when the chain has fallen below the road: off the road's end
// after a jump, or into open water between platforms. Nothing else would end
// such a run, as a chain falling for ever never empties. Watched from the
// start of the run until a finish takes the batteries over.
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"

namespace game {

class BatteryContainer;
class GameManager;

class FallWatch : public engine::Component {
 public:
  // How far below the road (the container rides its surface) the first battery has fallen for good.
  static constexpr float kFallDepth = 4.0f;

  // ---- designer-set ----
  GameManager* gameManager = nullptr;
  engine::Weak<BatteryContainer> batteryContainer;

  void OnFixedStep() override;
  std::string TypeName() const override { return "FallWatch"; }
};

}  // namespace game
