/*
 * Stores points in local space and derives a world-space curve from them on demand. Edits only set
 * stale_; curve queries go through Curve(), which rebuilds when that flag is set or the
 * transform's version differs from the one last built. World-space setters convert with the pose
 * at the time of the call and then end in SetLocalPoint(), so the point moves with the object from
 * there on.
 */
#include "engine/spline/SplinePath.h"

#include <stdexcept>
#include <string>

#include "engine/scene/Transform.h"

namespace engine {
namespace {
void CheckIndex(int index, size_t size, bool allowEnd) {
  // For an empty list size - 1 wraps to a huge value, hence the separate size test below. With 3
  // points the valid indices are 0 to 2, or 0 to 3 with allowEnd.
  const size_t limit = allowEnd ? size : size - 1;
  if (index < 0 || (size == 0 && !allowEnd) || static_cast<size_t>(index) > limit)
    throw std::out_of_range("spline point index " + std::to_string(index) + " of " + std::to_string(size));
}
}  // namespace

const SplinePoint& SplinePath::LocalPoint(int index) const {
  CheckIndex(index, points_.size(), false);
  return points_[static_cast<size_t>(index)];
}

void SplinePath::SetLocalPoint(int index, const SplinePoint& point) {
  CheckIndex(index, points_.size(), true);
  if (static_cast<size_t>(index) == points_.size()) {
    points_.push_back(point);
  } else {
    points_[static_cast<size_t>(index)] = point;
  }
  MarkStale();
}

void SplinePath::SetLocalPosition(int index, const Vec3& position) {
  CheckIndex(index, points_.size(), false);
  points_[static_cast<size_t>(index)].position = position;
  MarkStale();
}

void SplinePath::AppendLocalPoint(const SplinePoint& point) { SetLocalPoint(PointCount(), point); }

void SplinePath::RemovePoint(int index) {
  CheckIndex(index, points_.size(), false);
  points_.erase(points_.begin() + index);
  MarkStale();
}

void SplinePath::ClearPoints() {
  points_.clear();
  MarkStale();
}

SplinePoint SplinePath::WorldPoint(int index) const { return ToWorld(LocalPoint(index)); }

void SplinePath::SetWorldPoint(int index, const SplinePoint& point) { SetLocalPoint(index, ToLocal(point)); }

void SplinePath::AppendWorldPoint(const SplinePoint& point) { SetWorldPoint(PointCount(), point); }

void SplinePath::AppendWorldPosition(const Vec3& position) {
  SplinePoint p;
  p.position = position;
  AppendWorldPoint(p);
}

SplinePoint SplinePath::ToWorld(const SplinePoint& local) const {
  const Transform& t = GetTransform();
  SplinePoint w = local;
  w.position = t.TransformPoint(local.position);
  // Tangents are offsets from the position, so they take the vector transform and not the point
  // one. An unset tangent stays unset, which keeps marker points markers, and a zero normal stays
  // zero so that the default up still applies.
  if (local.tangentIn) w.tangentIn = t.TransformVector(*local.tangentIn);
  if (local.tangentOut) w.tangentOut = t.TransformVector(*local.tangentOut);
  if (local.HasNormal()) w.normal = Normalized(t.TransformDirection(local.normal));
  return w;
}

SplinePoint SplinePath::ToLocal(const SplinePoint& world) const {
  const Transform& t = GetTransform();
  SplinePoint l = world;
  l.position = t.InverseTransformPoint(world.position);
  if (world.tangentIn) l.tangentIn = t.InverseTransformVector(*world.tangentIn);
  if (world.tangentOut) l.tangentOut = t.InverseTransformVector(*world.tangentOut);
  if (world.HasNormal()) l.normal = Normalized(t.InverseTransformDirection(world.normal));
  return l;
}

void SplinePath::Rebuild() { BuildCurve(); }

void SplinePath::BuildCurve() const {
  const Transform& t = GetTransform();
  t.LocalToWorld();  // settle the pose first, so that its version is final
  std::vector<SplinePoint> world;
  world.reserve(points_.size());
  for (const SplinePoint& p : points_) world.push_back(ToWorld(p));
  // Built from world points so that arc lengths come out in world units even when the object is
  // scaled.
  curve_.Build(world, {0, 1, 0});
  builtPoseVersion_ = t.ChangeVersion();
  stale_ = false;
  ++buildCount_;
}

const SplineCurve& SplinePath::Curve() const {
  // The version comparison catches moves of the object, which do not touch stale_.
  if (stale_ || GetTransform().ChangeVersion() != builtPoseVersion_) BuildCurve();
  return curve_;
}

float SplinePath::Length() const { return Curve().Length(); }

SplineSample SplinePath::SampleAtDistance(float distance) const {
  const SplineCurve& c = Curve();
  // With no points the object's own pose is reported, with size 1 and white.
  if (c.Empty()) {
    const Transform& t = GetTransform();
    return SplineSample{t.Position(), t.Forward(), t.Up(), 1.0f, Color::White()};
  }
  return c.AtDistance(distance);
}

SplineSample SplinePath::Sample(float fraction) const { return SampleAtDistance(Clamp01(fraction) * Length()); }

float SplinePath::DistanceAtPoint(int index) const { return Curve().DistanceAtPoint(index); }

}  // namespace engine
