#include "engine/tween/RotationTween.h"

#include "engine/scene/Transform.h"

#include <cmath>

namespace engine {
namespace {
// Incremental loops pile up whole turns; wrapping keeps the angles small
// enough for float precision. (Cheaper than fmod, which is exact and slow.)
float WrapDegrees(double degrees) { return static_cast<float>(degrees - 360.0 * std::floor(degrees / 360.0)); }
}  // namespace

RotationTween::RotationTween(Transform& target, bool world, const Vec3& euler, RotationPath path, float duration)
    : target_(&target), world_(world), euler_(euler), path_(path) {
  durationOrSpeed = duration;
}

Quat RotationTween::Read() const { return world_ ? target_->Rotation() : target_->LocalRotation(); }

void RotationTween::Write(const Quat& q) const { world_ ? target_->SetRotation(q) : target_->SetLocalRotation(q); }

void RotationTween::Begin() {
  fromQuat_ = Read();
  fromEuler_ = EulerFromQuat(fromQuat_);
  byEuler_ = relative || path_ == RotationPath::Full;
  if (byEuler_) {
    changeEuler_ = relative ? euler_ : euler_ - fromEuler_;
    return;
  }
  // The turn from start to end as one rotation about one axis, in the
  // parent's frame: end = delta * start. The sign flip keeps it at 180° or less.
  Quat delta = glm::normalize(QuatFromEuler(euler_) * glm::inverse(fromQuat_));
  if (delta.w < 0) delta = -delta;
  const float w = Clamp(delta.w, -1.0f, 1.0f);
  angle_ = 2.0f * std::acos(w) * kRad2Deg;
  const float s = std::sqrt(std::fmax(0.0f, 1.0f - w * w));
  axis_ = s > 1e-6f ? Vec3{delta.x, delta.y, delta.z} / s : Vec3{0, 1, 0};
}

double RotationTween::Distance() const { return byEuler_ ? Length(changeEuler_) : angle_; }

void RotationTween::Apply(const TweenProgress& p) {
  const double amount = p.increments + p.eased;
  if (byEuler_) {
    Vec3 e;
    for (int i = 0; i < 3; ++i) e[i] = fromEuler_[i] + WrapDegrees(changeEuler_[i] * amount);
    Write(QuatFromEuler(e));
    return;
  }
  // axis_ is a unit vector already; the transform normalises what it is given.
  Write(glm::angleAxis(WrapDegrees(angle_ * amount) * kDeg2Rad, axis_) * fromQuat_);
}

}  // namespace engine
