#pragma once
// The curve a level's road follows: the Game scene's start stretch, then every
// platform's points in order: the very points the run's path is built from, so
// the road lies exactly under the chain. Distances are along the curve from
// its first point; a level's own distances (a piece's `at`) count from where
// its first platform begins.
#include "engine/spline/SplineCurve.h"
#include "engine/spline/SplinePoint.h"

#include <vector>

namespace game {

struct LevelData;
struct PlatformData;

// Where something stands along the road: the place, and a rotation facing
// along the road with the road's up.
struct RoadPose {
  engine::Vec3 position{0, 0, 0};
  engine::Quat rotation = engine::kIdentity;
};

// A stretch of the curve, as distances from its start.
struct RoadSpan {
  float from = 0;
  float to = 0;
  float Length() const { return to - from; }
};

class RoadPath {
 public:
  // Platforms closer than this (end to start) are joined by road; further
  // apart, the curve crosses open water between them.
  static constexpr float kJoinDistance = 2.0f;

  explicit RoadPath(const LevelData& level);

  const engine::SplineCurve& Curve() const { return curve_; }
  float Length() const { return curve_.Length(); }
  // Distance of the first platform's first point.
  float LevelStart() const { return levelStart_; }
  // From the first platform's first point to the end of the road.
  float LevelLength() const { return Length() - levelStart_; }

  // Where each platform's road lies, one span per platform in order: from its
  // first point to its last, carried on to the next platform's first point
  // when that is close; the first platform's road also reaches back to the end
  // of the start stretch. Empty spans are platforms of a single point.
  const std::vector<RoadSpan>& PlatformRoads() const { return roads_; }

  engine::SplineSample At(float distance) const { return curve_.AtDistance(distance); }
  // At `at` along the level, `x` to the right of the centre line, `y` above
  // it, turned `yaw` degrees about the road's up.
  RoadPose PoseAt(float at, float x = 0, float y = 0, float yaw = 0) const;

  // The path's control points: the start stretch, then each platform's.
  static std::vector<engine::SplinePoint> ControlPoints(const LevelData& level);
  static std::vector<engine::SplinePoint> PlatformPoints(const PlatformData& platform);

 private:
  engine::SplineCurve curve_;
  float levelStart_ = 0;
  std::vector<RoadSpan> roads_;
};

}  // namespace game
