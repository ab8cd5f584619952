#pragma once
// A punch of the local scale: out to start + punch, then swinging back and
// forth about the start with shrinking swings, and back to the start at the
// end. `vibrato` is the number of out-and-back oscillations; `elasticity`
// (0-1) is how far each swing passes the start on the way back (0: never).
#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Transform;

class PunchTween final : public TweenCore {
 public:
  PunchTween(Transform& target, const Vec3& punch, float duration, int vibrato, float elasticity);

  // Offset from the start, as a fraction of the punch, at progress t: 0 at
  // both ends, 1 at t = 1 / (4 * vibrato).
  static float Offset(float t, int vibrato, float elasticity);

 protected:
  void Begin() override;
  double Distance() const override { return Length(punch_); }
  void Apply(const TweenProgress& p) override;

 private:
  Transform* target_;
  Vec3 punch_;
  int vibrato_;
  float elasticity_;
  Vec3 from_{1, 1, 1};
};

}  // namespace engine
