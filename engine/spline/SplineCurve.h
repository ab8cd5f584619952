#pragma once
// The geometry of a path: cubic Bezier segments between consecutive points,
// measured by arc length so that a distance along the curve maps to a place
// on it. Building samples the curve densely; evaluation is a binary search
// plus one cubic, cheap enough to run for many followers every frame.
//
// Marker points (no tangents) get centripetal Catmull-Rom handles (alpha 0.5):
// unlike the uniform kind it neither loops nor overshoots where points are
// unevenly spaced, which is how level designers place road markers. The two
// end points get handles that mirror their neighbour's, so an open end
// carries on the bend it is on. Given tangents are kept exactly.
#include <cstdint>
#include <vector>

#include "engine/spline/SplinePoint.h"

namespace engine {

class SplineCurve {
 public:
  // Replaces the curve. `points` are in whatever space the caller wants the
  // samples in; `defaultUp` stands in for points without a normal.
  void Build(const std::vector<SplinePoint>& points, const Vec3& defaultUp = {0, 1, 0});

  float Length() const { return distances_.empty() ? 0.0f : distances_.back(); }
  bool Empty() const { return points_ == 0; }
  int SegmentCount() const { return static_cast<int>(segments_.size()); }
  size_t SampleCount() const { return distances_.size(); }

  // Distances are clamped to [0, Length()], fractions to [0, 1].
  SplineSample AtDistance(float distance) const;
  SplineSample AtFraction(float fraction) const { return AtDistance(Clamp01(fraction) * Length()); }
  // Arc length from the start to control point `index` (clamped to the points).
  float DistanceAtPoint(int index) const;

 private:
  struct Segment {
    Vec3 p0, c0, c1, p1;
    Vec3 n0, n1;
    float size0, size1;
    Color color0, color1;
    uint32_t firstSample;  // index into the sample tables of t = 0
  };

  SplineSample Evaluate(const Segment& s, float t) const;

  int points_ = 0;
  SplineSample single_;  // the whole curve when it has one point
  std::vector<Segment> segments_;
  // One entry per sample, t = 0..1 for each segment (boundaries repeated).
  std::vector<float> distances_;
  std::vector<float> params_;
  std::vector<uint32_t> sampleSegment_;
};

}  // namespace engine
