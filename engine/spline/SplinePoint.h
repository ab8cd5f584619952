#pragma once
// One control point of a path, and what a path reports at a place along it.
#include <optional>

#include "engine/core/Math.h"

namespace engine {

// Tangents are handle offsets from the position: tangentIn points back toward
// the previous point, tangentOut on toward the next (for a smooth point they
// are opposite). A point without tangents is a marker point: the path finds
// its own smooth way through it. A point with only one tangent gets the other
// opposite to it, as long as the path would have made it. A zero normal means
// world up.
struct SplinePoint {
  Vec3 position{0, 0, 0};
  std::optional<Vec3> tangentIn;
  std::optional<Vec3> tangentOut;
  Vec3 normal{0, 0, 0};
  float size = 1.0f;
  Color color = Color::White();

  bool HasTangents() const { return tangentIn.has_value() || tangentOut.has_value(); }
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
