/*
 * Keeps a capsule's radius, height, axis and center. Each setter reports a shape change even for
 * an equal value, and Shape passes the values on as stored, without raising the height to the
 * diameter.
 */
#include "engine/physics/CapsuleCollider.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis axis) {
  axis_ = axis;
  ShapeChanged();
}

void CapsuleCollider::SetCenter(const Vec3& center) {
  center_ = center;
  ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.center = center_;
  s.radius = radius_;
  s.height = height_;
  s.axis = axis_;
  return s;
}

}  // namespace engine
