#pragma once
// A finger currently on the screen, as the Input subsystem tracks it.
// Positions are screen pixels, origin bottom-left, y up.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

struct Finger {
  int64_t id = 0;
  Vec2 position{0, 0};
  Vec2 startPosition{0, 0};
  // Where it was when this frame began (its down position in its first frame).
  Vec2 lastPosition{0, 0};
  // Movement since the previous frame: position - lastPosition.
  Vec2 screenDelta{0, 0};
  // Decided once, when the finger went down, by the UI's over-UI test.
  bool startedOverUi = false;
  int64_t downFrame = 0;
};

}  // namespace engine
