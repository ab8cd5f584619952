#pragma once
// Keeps its object at a fixed offset (position and rotation, in the source's
// space) from a source object, re-applied every late update. Switched off,
// the object stays where it is and others may move it freely (tweens, the
// finish camera moves); switching on again captures the offset anew unless
// one is given.
//
// Each world axis of the position can be left free, so that other code can
// own it (the run camera sets its own height while the constraint carries it
// along the road).
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class FollowConstraint : public Component {
 public:
  bool constrainX = true;
  bool constrainY = true;
  bool constrainZ = true;
  bool constrainRotation = true;

  void SetSource(SceneObject* source) { source_ = source; }
  SceneObject* Source() const { return source_.Get(); }

  // Switches on, keeping the object where it is relative to the source now.
  void SwitchOn();
  // Switches on with the given offset (position and rotation in the source's space).
  void SwitchOnWithOffset(const Vec3& position, const Quat& rotation);
  void SwitchOff() { on_ = false; }
  bool IsOn() const { return on_; }

  void SetOffset(const Vec3& position, const Quat& rotation);
  // The offset from the source's current pose to the object's.
  void CaptureOffset();
  const Vec3& PositionOffset() const { return positionOffset_; }
  const Quat& RotationOffset() const { return rotationOffset_; }

  // Puts the object at its offset now (does nothing while off or without a source).
  void Apply();

  void OnLateUpdate() override { Apply(); }

 private:
  Weak<SceneObject> source_;
  bool on_ = false;
  Vec3 positionOffset_{0, 0, 0};
  Quat rotationOffset_ = kIdentity;
};

}  // namespace engine
