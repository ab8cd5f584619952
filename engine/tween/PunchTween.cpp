#include "engine/tween/PunchTween.h"

#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

PunchTween::PunchTween(Transform& target, const Vec3& punch, float duration, int vibrato, float elasticity)
    : target_(&target), punch_(punch), vibrato_(std::max(vibrato, 1)), elasticity_(Clamp01(elasticity)) {
  durationOrSpeed = duration;
}

float PunchTween::Offset(float t, int vibrato, float elasticity) {
  if (t <= 0 || t >= 1) return 0;
  // 2n half swings of equal length; swing j is a sine arch whose height falls
  // linearly from 1, pointing outwards on even swings and back on odd ones.
  const int halves = 2 * std::max(vibrato, 1);
  const float x = t * static_cast<float>(halves);
  const int j = std::min(static_cast<int>(x), halves - 1);
  const float u = x - static_cast<float>(j);
  const float height = 1.0f - static_cast<float>(j) / static_cast<float>(halves);
  const float side = j % 2 == 0 ? 1.0f : -Clamp01(elasticity);
  return side * height * std::sin(std::numbers::pi_v<float> * u);
}

void PunchTween::Begin() { from_ = target_->LocalScale(); }

void PunchTween::Apply(const TweenProgress& p) {
  target_->SetLocalScale(from_ + punch_ * Offset(p.eased, vibrato_, elasticity_));
}

}  // namespace engine
