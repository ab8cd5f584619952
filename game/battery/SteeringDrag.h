#pragma once
// The finger's sideways movement as steering reads it. The tuning is made for
// a phone: drags count in pixels of a 1080-pixel-wide portrait screen, so the
// same drag across the same share of the window steers the same whatever the
// window's size. Frames and physics steps do not line up (60 frames, 50 steps
// a second), so the drag of a frame that has no step of its own is kept for
// the next step instead of being lost.
#include "engine/core/Math.h"

#include <cstdint>

namespace game {

inline constexpr float kReferenceScreenWidth = 1080.0f;

// `pixels` of a screen `screenWidth` wide, in pixels of the reference screen.
engine::Vec2 ToReferencePixels(engine::Vec2 pixels, int screenWidth);

class SteeringDrag {
 public:
  // The drag of frame `frame`; only its first report counts, so the frame's
  // physics step and its update may both report it.
  void AddFrame(int64_t frame, engine::Vec2 drag);
  // The drag gathered since the last step, which then starts again from zero.
  engine::Vec2 Take();
  void Clear() { gathered_ = {0, 0}; }

 private:
  engine::Vec2 gathered_{0, 0};
  int64_t lastFrame_ = -1;
};

}  // namespace game
