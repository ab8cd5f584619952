#include "game/art/WaterDrift.h"

#include "engine/time/Clock.h"

#include <cmath>

namespace game {

void WaterDrift::OnUpdate() {
  if (!material) return;
  engine::Vec2 o = material->TextureOffset() + velocity * engine::Time::DeltaTime();
  // Whole repeats look the same; keeping the offset small keeps it precise.
  o -= engine::Vec2{std::floor(o.x), std::floor(o.y)};
  material->SetTextureOffset(o);
}

}  // namespace game
