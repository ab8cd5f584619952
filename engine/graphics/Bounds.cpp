/*
 * Tests and grows a box axis by axis; points on a face count as inside.
 */
#include "engine/graphics/Bounds.h"

namespace engine {

bool Bounds::Contains(const Vec3& p) const {
  return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
}

// A default box keeps the origin as it grows.
void Bounds::Encapsulate(const Vec3& p) {
  min = glm::min(min, p);
  max = glm::max(max, p);
}

}  // namespace engine
