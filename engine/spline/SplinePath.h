#pragma once
// A path through an ordered list of points, kept in the object's own space so
// that the path moves with its object. Reads are in world space.
//
// The curve is rebuilt lazily: any change of the points or of the object's
// world pose marks it stale and the next query rebuilds it, so a follower
// never reads an outdated path. Rebuild() does the work at once, for callers
// that want its cost in a known place.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/spline/SplineCurve.h"
#include "engine/spline/SplinePoint.h"

namespace engine {

class SplinePath : public Component {
 public:
  int PointCount() const { return static_cast<int>(points_.size()); }

  // ---- points in the object's space ----
  const std::vector<SplinePoint>& LocalPoints() const { return points_; }
  const SplinePoint& LocalPoint(int index) const;
  // `index` may equal PointCount(): the point is appended.
  void SetLocalPoint(int index, const SplinePoint& point);
  void SetLocalPosition(int index, const Vec3& position);
  void AppendLocalPoint(const SplinePoint& point);
  void RemovePoint(int index);
  void ClearPoints();

  // ---- points in world space (converted through the object's transform) ----
  SplinePoint WorldPoint(int index) const;
  // `index` may equal PointCount(): the point is appended.
  void SetWorldPoint(int index, const SplinePoint& point);
  void AppendWorldPoint(const SplinePoint& point);
  // A marker point at a world position, other properties at their defaults.
  void AppendWorldPosition(const Vec3& position);

  void Rebuild();

  // ---- the curve, in world units ----
  float Length() const;
  // Distances are clamped to [0, Length()], fractions to [0, 1].
  SplineSample SampleAtDistance(float distance) const;
  SplineSample Sample(float fraction) const;
  Vec3 PositionAt(float fraction) const { return Sample(fraction).position; }
  Vec3 DirectionAt(float fraction) const { return Sample(fraction).direction; }
  Vec3 UpAt(float fraction) const { return Sample(fraction).up; }
  // Distance from the start to control point `index`.
  float DistanceAtPoint(int index) const;

  // Grows with every rebuild; lets holders of derived data notice a change.
  uint64_t BuildCount() const { return buildCount_; }

 private:
  void MarkStale() { stale_ = true; }
  const SplineCurve& Curve() const;
  void BuildCurve() const;
  SplinePoint ToWorld(const SplinePoint& local) const;
  SplinePoint ToLocal(const SplinePoint& world) const;

  std::vector<SplinePoint> points_;
  mutable SplineCurve curve_;
  mutable bool stale_ = true;
  mutable uint64_t builtPoseVersion_ = 0;
  mutable uint64_t buildCount_ = 0;
};

}  // namespace engine
