#pragma once
// Jumps a transform to a position: it travels there along the tween's ease
// while making `jumps` arcs of height `power` above that path, evenly spaced
// in time (each arc a parabola, highest halfway through its jump).
#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Transform;

class JumpTween final : public TweenCore {
 public:
  JumpTween(Transform& target, bool world, const Vec3& to, float power, int jumps, float duration);

  // Height of the arcs, as a fraction of the power, at linear progress t.
  static float Arc(float t, int jumps);

 protected:
  void Begin() override;
  double Distance() const override { return Length(change_); }
  void Apply(const TweenProgress& p) override;

 private:
  Transform* target_;
  bool world_;
  Vec3 to_;
  float power_;
  int jumps_;
  Vec3 from_{0, 0, 0};
  Vec3 change_{0, 0, 0};
};

}  // namespace engine
