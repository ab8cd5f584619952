#pragma once
// Scrolls the arrows of a ramp or pad: the arrow material's texture offset
// runs from (0, 0) to (0, -1) every 2 s, from each activation on.
#include "engine/graphics/Material.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace game {

class RampAnimation : public engine::Component {
 public:
  engine::MaterialPtr arrowMat;

  void OnActivate() override;
  void OnDeactivate() override;

 private:
  engine::Tween scroll_;
};

}  // namespace game
