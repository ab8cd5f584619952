#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A non-uniform scale grows the sphere by its largest component.
class SphereCollider : public Collider {
 public:
  explicit SphereCollider(float radius = 0.5f, const Vec3& center = {0, 0, 0}) : radius_(radius), center_(center) {}

  float Radius() const { return radius_; }
  void SetRadius(float radius);
  const Vec3& Center() const { return center_; }
  void SetCenter(const Vec3& center);

  ColliderShape Shape() const override;

 private:
  float radius_;
  Vec3 center_;
};

}  // namespace engine
