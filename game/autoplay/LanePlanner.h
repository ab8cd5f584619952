#pragma once
// Chooses where the autoplay steers: looks at the pieces on the road ahead
// and scores a few lanes, toward loose batteries, gems and good gates, away
// from slicers and sliding traps, bad gates, sockets and fail areas.
#include "game/content/LevelData.h"

#include <map>
#include <utility>
#include <vector>

namespace game {

// Where the groups of the socket roads stand now, as the player sees them:
// (the road's index among the level's pieces, the group's number) to the
// sideways offset of the group's centre.
using SocketGroupPlaces = std::map<std::pair<int, int>, float>;

class LanePlanner {
 public:
  // `pieces` are the level's; `halfWidth` the lane's limit (the steering clamp).
  LanePlanner(const std::vector<PieceData>& pieces, float halfWidth, const SocketGroupPlaces& groups = {});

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
