#pragma once
// Slides the water material's ripples slowly, so the sea never stands still.
// The material is shared: one drifting component moves every water surface.
#include "engine/graphics/Material.h"
#include "engine/scene/Component.h"

namespace game {

class WaterDrift : public engine::Component {
 public:
  engine::MaterialPtr material;
  engine::Vec2 velocity{0.004f, 0.011f};  // texture repeats per second

  void OnUpdate() override;
};

}  // namespace game
