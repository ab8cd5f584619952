#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A cylinder with round caps along `axis`; `height` runs end to end and is
// never less than the diameter. The radius scales with the larger of the two
// other scale components.
class CapsuleCollider : public Collider {
 public:
  explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, Axis axis = Axis::Y,
                           const Vec3& center = {0, 0, 0})
      : radius_(radius), height_(height), axis_(axis), center_(center) {}

  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  Axis Direction() const { return axis_; }
  void SetDirection(Axis axis);
  const Vec3& Center() const { return center_; }
  void SetCenter(const Vec3& center);

  ColliderShape Shape() const override;

 private:
  float radius_;
  float height_;
  Axis axis_;
  Vec3 center_;
};

}  // namespace engine
