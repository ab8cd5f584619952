#pragma once
// The Game scene's own stretch of the run's path, ahead of every level: the
// chain waits at its first point, and a level's first platform continues from
// its last. The Game scene's path starts with these points, the start pad is
// laid under them, and the level builder measures piece distances from where
// the level's first platform begins, after them.
#include "engine/core/Math.h"

#include <array>

namespace game {

inline const std::array<engine::Vec3, 2> kStartRoadPoints{{{0, 0, -12}, {0, 0, -4}}};

// How far behind the first start point the start pad reaches: room for a long
// chain of upgrade batteries waiting behind the first one.
inline constexpr float kStartPadRunUp = 30.0f;

}  // namespace game
