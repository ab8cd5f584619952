/*
 * Joins the start stretch and the platforms' points into one spline, then measures on it where
 * each platform's road begins and ends. The constructor finds those distances by control point
 * index, so its counting has to follow the exact order in which ControlPoints lists the points.
 * PoseAt takes distances from the level's start and adds levelStart_ to reach the curve's own.
 */
#include "game/flow/RoadPath.h"

#include "game/content/LevelData.h"
#include "game/flow/StartRoad.h"

namespace game {

std::vector<engine::SplinePoint> RoadPath::PlatformPoints(const PlatformData& platform) {
  std::vector<engine::SplinePoint> out;
  if (!platform.HasSpline()) {
    for (const engine::Vec3& p : platform.points) out.push_back(engine::SplinePoint{.position = p});
    return out;
  }
  for (const SplinePointData& d : platform.spline) {
    engine::SplinePoint p;
    p.position = d.position;
    p.tangentIn = d.inTangent;
    p.tangentOut = d.outTangent;
    p.normal = d.normal;
    p.size = d.size;
    p.color = d.color;
    out.push_back(p);
  }
  return out;
}

std::vector<engine::SplinePoint> RoadPath::ControlPoints(const LevelData& level) {
  std::vector<engine::SplinePoint> out;
  for (const engine::Vec3& p : kStartRoadPoints) out.push_back(engine::SplinePoint{.position = p});
  for (const PlatformData& platform : level.platforms) {
    auto points = PlatformPoints(platform);
    out.insert(out.end(), points.begin(), points.end());
  }
  return out;
}

RoadPath::RoadPath(const LevelData& level) {
  const std::vector<engine::SplinePoint> points = ControlPoints(level);
  curve_.Build(points, {0, 1, 0});

  // Index of each platform's first control point, and one past its last.
  std::vector<int> first, last;
  int index = static_cast<int>(kStartRoadPoints.size());
  for (const PlatformData& platform : level.platforms) {
    // Has to equal the number of points PlatformPoints gives for this platform, or the later
    // indices shift. With two start points, platforms of 3 and 2 points get first 2 and 5, last 4
    // and 6.
    const int count = static_cast<int>(platform.Positions().size());
    first.push_back(index);
    last.push_back(index + count - 1);
    index += count;
  }
  // Without platforms the level starts at the curve's end, so LevelLength() is 0.
  levelStart_ = first.empty() ? Length() : curve_.DistanceAtPoint(first.front());

  for (size_t i = 0; i < first.size(); ++i) {
    RoadSpan span{curve_.DistanceAtPoint(first[i]), curve_.DistanceAtPoint(last[i])};
    if (i == 0) span.from = curve_.DistanceAtPoint(static_cast<int>(kStartRoadPoints.size()) - 1);
    if (i + 1 < first.size()) {
      const engine::Vec3 end = points[static_cast<size_t>(last[i])].position;
      const engine::Vec3 next = points[static_cast<size_t>(first[i + 1])].position;
      // The span then ends exactly where the next one starts; a gap of exactly 2.0 still joins.
      if (engine::Distance(end, next) <= kJoinDistance) span.to = curve_.DistanceAtPoint(first[i + 1]);
    }
    roads_.push_back(span);
  }
}

RoadPose RoadPath::PoseAt(float at, float x, float y, float yaw) const {
  const engine::SplineSample s = At(levelStart_ + at);
  const engine::Quat along = s.Rotation();
  RoadPose pose;
  // The offsets use the road's axes before the yaw, so turning a piece does not move it.
  pose.position = s.position + engine::Right(along) * x + s.up * y;
  pose.rotation = along * engine::AngleAxis(yaw, {0, 1, 0});
  return pose;
}

}  // namespace game
