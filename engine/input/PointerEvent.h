#pragma once
// A finger (or the mouse's left button acting as one finger) as the window
// layer reports it. Positions are screen pixels, origin bottom-left, y up.
#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
  int64_t id = 0;  // the mouse is finger 0; touch fingers get their own ids
  PointerPhase phase = PointerPhase::Move;
  Vec2 position{0, 0};
};

}  // namespace engine
