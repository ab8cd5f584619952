/*
 * Scales drag to the reference width and sums it until a physics step takes it.
 */
#include "game/battery/SteeringDrag.h"

namespace game {

engine::Vec2 ToReferencePixels(engine::Vec2 pixels, int screenWidth) {
  // Avoids dividing by zero; otherwise 54 pixels on a 540-wide screen become 108.
  if (screenWidth <= 0) return pixels;
  return pixels * (kReferenceScreenWidth / static_cast<float>(screenWidth));
}

void SteeringDrag::AddFrame(int64_t frame, engine::Vec2 drag) {
  if (frame == lastFrame_) return;
  lastFrame_ = frame;
  gathered_ += drag;
}

engine::Vec2 SteeringDrag::Take() {
  const engine::Vec2 out = gathered_;
  gathered_ = {0, 0};
  return out;
}

}  // namespace game
