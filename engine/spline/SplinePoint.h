#pragma once
// One control point of a path, and what a path reports at a place along it.
#include "engine/core/Math.h"

namespace engine {

// Tangents are handle offsets from the position: tangentIn points back toward
// the previous point, tangentOut on toward the next (for a smooth point they
// are opposite). A point whose tangents are both zero is a marker point and
// the path finds its own smooth way through it. A zero normal means world up.
struct SplinePoint {
  Vec3 position{0, 0, 0};
  Vec3 tangentIn{0, 0, 0};
  Vec3 tangentOut{0, 0, 0};
  Vec3 normal{0, 0, 0};
  float size = 1.0f;
  Color color = Color::White();

  bool HasTangents() const { return SqrLength(tangentIn) > 0.0f || SqrLength(tangentOut) > 0.0f; }
  bool HasNormal() const { return SqrLength(normal) > 0.0f; }
  bool operator==(const SplinePoint&) const = default;
};

struct SplineSample {
  Vec3 position{0, 0, 0};
  Vec3 direction{0, 0, 1};  // unit tangent, toward the end of the path
  Vec3 up{0, 1, 0};         // unit, perpendicular to direction
  float size = 1.0f;
  Color color = Color::White();

  // Forward along the path, up from the path's normals.
  Quat Rotation() const { return LookRotation(direction, up); }
};

}  // namespace engine
