/*
 * Stores a pose relative to a source object and turns it back into a world pose on each Apply().
 * Capturing and applying are inverses, so applying straight after a capture leaves the object in
 * place. The source is held weakly, and while there is none both do nothing.
 */
#include "engine/camera/FollowConstraint.h"

#include "engine/scene/Scene.h"

namespace engine {

void FollowConstraint::SwitchOn() {
  // Without a source this returns early, yet the constraint still goes on and uses the earlier
  // offset once a source is set.
  CaptureOffset();
  on_ = true;
}

void FollowConstraint::SwitchOnWithOffset(const Vec3& position, const Quat& rotation) {
  SetOffset(position, rotation);
  on_ = true;
}

void FollowConstraint::SetOffset(const Vec3& position, const Quat& rotation) {
  positionOffset_ = position;
  rotationOffset_ = glm::normalize(rotation);
}

void FollowConstraint::CaptureOffset() {
  const SceneObject* source = source_.Get();
  if (!source) return;
  const Transform& s = source->GetTransform();
  const Transform& t = GetTransform();
  const Quat inverse = glm::inverse(s.Rotation());
  positionOffset_ = inverse * (t.Position() - s.Position());
  rotationOffset_ = glm::normalize(inverse * t.Rotation());
}

void FollowConstraint::Apply() {
  const SceneObject* source = source_.Get();
  if (!on_ || !source) return;
  const Transform& s = source->GetTransform();
  Transform& t = GetTransform();
  const Vec3 target = s.Position() + s.Rotation() * positionOffset_;
  Vec3 position = t.Position();
  // Axes are picked after the offset is rotated into world space: target (10, 2, -5) with
  // constrainY off moves x and z and keeps the current height.
  if (constrainX) position.x = target.x;
  if (constrainY) position.y = target.y;
  if (constrainZ) position.z = target.z;
  const Quat rotation = constrainRotation ? glm::normalize(s.Rotation() * rotationOffset_) : t.Rotation();
  t.SetPositionAndRotation(position, rotation);
  // Held to the source on every axis, it is drawn with the source's motion between physics steps.
  if (constrainX && constrainY && constrainZ && constrainRotation)
    Owner().GetScene().Manager().Motion().Follow(t, s);
}

}  // namespace engine
