/*
 * Moves a transform along a straight path and adds parabolic hops to y. Begin records the start
 * and the change in world or local space; Apply then writes the whole position from them,
 * overwriting other moves made meanwhile.
 */
#include "engine/tween/JumpTween.h"

#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

JumpTween::JumpTween(Transform& target, bool world, const Vec3& to, float power, int jumps, float duration)
    : target_(&target), world_(world), to_(to), power_(power), jumps_(std::max(jumps, 1)) {
  durationOrSpeed = duration;
}

float JumpTween::Arc(float t, int jumps) {
  if (t <= 0 || t >= 1) return 0;
  // With two jumps, t = 0.25 gives x = 0.5 and u = 0.5, the peak value 1.
  const float x = t * static_cast<float>(std::max(jumps, 1));
  const float u = x - std::floor(x);
  return 4.0f * u * (1.0f - u);
}

void JumpTween::Begin() {
  from_ = world_ ? target_->Position() : target_->LocalPosition();
  change_ = relative ? to_ : to_ - from_;
}

void JumpTween::Apply(const TweenProgress& p) {
  Vec3 pos = from_ + change_ * static_cast<float>(p.increments + p.eased);
  pos.y += power_ * Arc(p.linear, jumps_);
  world_ ? target_->SetPosition(pos) : target_->SetLocalPosition(pos);
}

}  // namespace engine
