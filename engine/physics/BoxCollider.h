/*
 * A box collider given by full size and center in its object's space, by default a unit cube
 * around the object's origin.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  explicit BoxCollider(const Vec3& size = {1, 1, 1}, const Vec3& center = {0, 0, 0}) : size_(size), center_(center) {}

  const Vec3& Size() const { return size_; }
  void SetSize(const Vec3& size);
  const Vec3& Center() const { return center_; }
  void SetCenter(const Vec3& center);

  ColliderShape Shape() const override;

 private:
  Vec3 size_;
  Vec3 center_;
};

}  // namespace engine
