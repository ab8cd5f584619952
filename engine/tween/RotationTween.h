#pragma once
// Turns a transform to (or, when relative, by) Euler angles in degrees.
#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Transform;

enum class RotationPath {
  // The shortest turn between the start and end orientations (never more than 180°).
  Shortest,
  // Each Euler angle moves from its start value (read back in [0, 360)) to the
  // end value as a number: (0, 0, 0) to (0, 360, 0) is a full turn.
  Full,
};

class RotationTween final : public TweenCore {
 public:
  RotationTween(Transform& target, bool world, const Vec3& euler, RotationPath path, float duration);

 protected:
  // Relative tweens add the end value to the start's Euler angles (the Full path).
  void Begin() override;
  double Distance() const override;
  void Apply(const TweenProgress& p) override;

 private:
  Quat Read() const;
  void Write(const Quat& q) const;

  Transform* target_;
  bool world_;
  Vec3 euler_;
  RotationPath path_;
  bool byEuler_ = false;
  Quat fromQuat_ = kIdentity;
  Vec3 fromEuler_{0, 0, 0};
  Vec3 changeEuler_{0, 0, 0};
  Vec3 axis_{0, 1, 0};
  float angle_ = 0;
};

}  // namespace engine
