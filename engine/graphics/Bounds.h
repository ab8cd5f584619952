#pragma once
// An axis-aligned box, for meshes and culling.
#include "engine/core/Math.h"

namespace engine {

struct Bounds {
  Vec3 min{0, 0, 0};
  Vec3 max{0, 0, 0};

  Vec3 Center() const { return (min + max) * 0.5f; }
  Vec3 Size() const { return max - min; }
  Vec3 Extents() const { return (max - min) * 0.5f; }
  bool Contains(const Vec3& p) const;
  void Encapsulate(const Vec3& p);
};

}  // namespace engine
