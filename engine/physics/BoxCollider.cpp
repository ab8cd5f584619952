/*
 * Keeps the box's size and center; each setter reports a shape change, and Shape describes the box
 * from the current values.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetSize(const Vec3& size) {
  size_ = size;
  ShapeChanged();
}

void BoxCollider::SetCenter(const Vec3& center) {
  center_ = center;
  ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = center_;
  s.size = size_;
  return s;
}

}  // namespace engine
