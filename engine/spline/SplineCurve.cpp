#include "engine/spline/SplineCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kCoincident = 1e-10f;  // squared distance below which two points are one
constexpr float kSampleSpacing = 0.25f;
constexpr int kMinSamples = 8;
constexpr int kMaxSamples = 256;

Vec3 BezierPoint(const Vec3& p0, const Vec3& c0, const Vec3& c1, const Vec3& p1, float t) {
  const float u = 1.0f - t;
  return u * u * u * p0 + 3.0f * u * u * t * c0 + 3.0f * u * t * t * c1 + t * t * t * p1;
}

Vec3 BezierDerivative(const Vec3& p0, const Vec3& c0, const Vec3& c1, const Vec3& p1, float t) {
  const float u = 1.0f - t;
  return 3.0f * u * u * (c0 - p0) + 6.0f * u * t * (c1 - c0) + 3.0f * t * t * (p1 - c1);
}

// Centripetal Catmull-Rom handles of point i, written as Bezier handle offsets.
// With a and b the square roots of the chords before and after the point, the
// shared tangent is T = (a^2 (next - p) + b^2 (p - prev)) / (a + b); the handle
// toward the next point is T / 3a and the one toward the previous point -T / 3b.
// A handle toward a missing (or coincident) neighbour is zero; an end point
// provisionally leaves along its chord (FitEndHandle refines that).
void AutoHandles(const std::vector<SplinePoint>& pts, size_t i, Vec3& in, Vec3& out) {
  const Vec3& p = pts[i].position;
  const bool hasPrev = i > 0 && SqrLength(p - pts[i - 1].position) > kCoincident;
  const bool hasNext = i + 1 < pts.size() && SqrLength(pts[i + 1].position - p) > kCoincident;
  in = out = Vec3{0, 0, 0};
  if (hasPrev && hasNext) {
    const Vec3 &prev = pts[i - 1].position, &next = pts[i + 1].position;
    const float a2 = Length(p - prev), b2 = Length(next - p);
    const float a = std::sqrt(a2), b = std::sqrt(b2);
    const Vec3 tangent = (a2 * (next - p) + b2 * (p - prev)) / (a + b);
    out = tangent / (3.0f * a);
    in = -tangent / (3.0f * b);
  } else if (hasNext) {
    out = (pts[i + 1].position - p) / 3.0f;
  } else if (hasPrev) {
    in = (pts[i - 1].position - p) / 3.0f;
  }
}

// The handle of an end point, mirrored from its neighbour's handle across the
// plane halfway between them: the end segment becomes symmetric, so an end on
// a bend leaves along the bend (a circle stays a circle) and a straight end
// stays straight. `neighbourHandle` is the neighbour's handle toward the end.
Vec3 FitEndHandle(const Vec3& end, const Vec3& neighbour, const Vec3& neighbourHandle) {
  const Vec3 u = Normalized(neighbour - end);
  return neighbourHandle - 2.0f * glm::dot(neighbourHandle, u) * u;
}

// Five-point Gauss-Legendre rule for the arc length of [t0, t1].
float ArcLength(const Vec3& p0, const Vec3& c0, const Vec3& c1, const Vec3& p1, float t0, float t1) {
  static constexpr float x[5] = {0.0f, -0.5384693101f, 0.5384693101f, -0.9061798459f, 0.9061798459f};
  static constexpr float w[5] = {0.5688888889f, 0.4786286705f, 0.4786286705f, 0.2369268851f, 0.2369268851f};
  const float half = 0.5f * (t1 - t0), mid = 0.5f * (t0 + t1);
  float sum = 0.0f;
  for (int k = 0; k < 5; ++k) sum += w[k] * Length(BezierDerivative(p0, c0, c1, p1, mid + half * x[k]));
  return sum * half;
}

Color LerpColor(const Color& a, const Color& b, float t) {
  return {LerpUnclamped(a.r, b.r, t), LerpUnclamped(a.g, b.g, t), LerpUnclamped(a.b, b.b, t),
          LerpUnclamped(a.a, b.a, t)};
}

// `up` made perpendicular to `dir`; falls back to another axis when they are parallel.
Vec3 Orthogonal(const Vec3& up, const Vec3& dir) {
  Vec3 u = up - dir * glm::dot(up, dir);
  if (SqrLength(u) < 1e-8f) {
    const Vec3 alt = std::fabs(dir.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{0, 0, -1};
    u = alt - dir * glm::dot(alt, dir);
  }
  return Normalized(u);
}

}  // namespace

void SplineCurve::Build(const std::vector<SplinePoint>& points, const Vec3& defaultUp) {
  points_ = static_cast<int>(points.size());
  segments_.clear();
  distances_.clear();
  params_.clear();
  sampleSegment_.clear();
  auto normalOf = [&](const SplinePoint& p) { return p.HasNormal() ? Normalized(p.normal) : Normalized(defaultUp); };
  if (points.size() == 1) {
    single_ = SplineSample{
        points[0].position, {0, 0, 1}, Orthogonal(normalOf(points[0]), {0, 0, 1}), points[0].size, points[0].color};
  }
  if (points.size() < 2) return;

  std::vector<Vec3> in(points.size()), out(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    const SplinePoint& p = points[i];
    AutoHandles(points, i, in[i], out[i]);
    if (p.tangentIn && p.tangentOut) {
      in[i] = *p.tangentIn;
      out[i] = *p.tangentOut;
    } else if (p.tangentIn) {
      in[i] = *p.tangentIn;
      if (SqrLength(in[i]) > 0.0f) out[i] = -Normalized(in[i]) * engine::Length(out[i]);
    } else if (p.tangentOut) {
      out[i] = *p.tangentOut;
      if (SqrLength(out[i]) > 0.0f) in[i] = -Normalized(out[i]) * engine::Length(in[i]);
    }
  }
  const size_t last = points.size() - 1;
  const auto apart = [&](size_t i, size_t j) {
    return SqrLength(points[i].position - points[j].position) > kCoincident;
  };
  if (last >= 2) {
    if (!points[0].HasTangents() && apart(0, 1)) out[0] = FitEndHandle(points[0].position, points[1].position, in[1]);
    if (!points[last].HasTangents() && apart(last, last - 1))
      in[last] = FitEndHandle(points[last].position, points[last - 1].position, out[last - 1]);
  }

  segments_.reserve(points.size() - 1);
  float total = 0.0f;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const SplinePoint& a = points[i];
    const SplinePoint& b = points[i + 1];
    Segment s{a.position,
              a.position + out[i],
              b.position + in[i + 1],
              b.position,
              normalOf(a),
              normalOf(b),
              a.size,
              b.size,
              a.color,
              b.color,
              static_cast<uint32_t>(distances_.size())};
    const float hull = engine::Length(s.c0 - s.p0) + engine::Length(s.c1 - s.c0) + engine::Length(s.p1 - s.c1);
    const int n = std::clamp(static_cast<int>(std::ceil(hull / kSampleSpacing)), kMinSamples, kMaxSamples);
    const uint32_t index = static_cast<uint32_t>(segments_.size());
    for (int k = 0; k <= n; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(n);
      if (k > 0) total += ArcLength(s.p0, s.c0, s.c1, s.p1, static_cast<float>(k - 1) / static_cast<float>(n), t);
      distances_.push_back(total);
      params_.push_back(t);
      sampleSegment_.push_back(index);
    }
    segments_.push_back(s);
  }
}

SplineSample SplineCurve::AtDistance(float distance) const {
  if (segments_.empty()) return single_;
  const float d = Clamp(distance, 0.0f, Length());
  // Last sample at or before d; its successor belongs to the same segment
  // (boundary samples are repeated, so the search never straddles two).
  auto it = std::upper_bound(distances_.begin(), distances_.end(), d);
  size_t i = it == distances_.begin() ? 0 : static_cast<size_t>(it - distances_.begin()) - 1;
  if (i + 1 >= distances_.size()) return Evaluate(segments_.back(), 1.0f);
  const float span = distances_[i + 1] - distances_[i];
  const float f = span > 0.0f ? (d - distances_[i]) / span : 0.0f;
  return Evaluate(segments_[sampleSegment_[i]], LerpUnclamped(params_[i], params_[i + 1], f));
}

float SplineCurve::DistanceAtPoint(int index) const {
  if (segments_.empty() || index <= 0) return 0.0f;
  if (index >= static_cast<int>(segments_.size())) return Length();
  return distances_[segments_[static_cast<size_t>(index)].firstSample];
}

SplineSample SplineCurve::Evaluate(const Segment& s, float t) const {
  SplineSample out;
  out.position = BezierPoint(s.p0, s.c0, s.c1, s.p1, t);
  Vec3 dir = BezierDerivative(s.p0, s.c0, s.c1, s.p1, t);
  if (SqrLength(dir) < 1e-12f) dir = t < 0.5f ? s.c1 - s.p0 : s.p1 - s.c0;  // a handle that sits on its point
  if (SqrLength(dir) < 1e-12f) dir = s.p1 - s.p0;
  out.direction = SqrLength(dir) > 0.0f ? Normalized(dir) : Vec3{0, 0, 1};
  out.up = Orthogonal(LerpVector(s.n0, s.n1, t), out.direction);
  out.size = LerpUnclamped(s.size0, s.size1, t);
  out.color = LerpColor(s.color0, s.color1, t);
  return out;
}

}  // namespace engine
