#pragma once
// Chooses where the autoplay steers: looks at the pieces on the road ahead
// and scores a few lanes, toward loose batteries, gems and good gates, away
// from slicers and sliding traps, bad gates, sockets and fail areas.
#include "game/content/LevelData.h"

#include <vector>

namespace game {

class LanePlanner {
 public:
  // `pieces` are the level's; `halfWidth` the lane's limit (the steering clamp).
  LanePlanner(const std::vector<PieceData>& pieces, float halfWidth);

  // The sideways offset to steer to with the chain at road distance `at`.
  float TargetX(float at, float currentX) const;

  // How much a piece is worth meeting (negative: to avoid).
  static float Value(const PieceData& piece);
  // Half the width of what the piece covers across the road.
  static float HalfWidth(const PieceData& piece);

 private:
  struct Spot {
    float at, x, halfWidth, value;
  };
  std::vector<Spot> spots_;
  float halfWidth_;
};

}  // namespace game
