#pragma once
// Position, rotation and scale of a scene object, and its place in the
// hierarchy. World values are cached and recomputed lazily after a change of
// the object or any of its ancestors.
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

class SceneObject;
class StepMotion;
class Transform;

enum class Space { Self, World };

// Hears whenever a watched transform's change version grows, and when its
// object's layer is set: the physics world keeps the moved ones on a list
// instead of looking at every collider before each query.
class TransformWatcher {
 public:
  virtual void TransformChanged(const Transform& t) = 0;

 protected:
  ~TransformWatcher() = default;
};

class Transform {
 public:
  explicit Transform(SceneObject& owner);
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& Owner() const { return *owner_; }

  const Vec3& LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vec3& p);
  const Quat& LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quat& q);
  Vec3 LocalEulerAngles() const { return EulerFromQuat(localRotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }
  const Vec3& LocalScale() const { return localScale_; }
  void SetLocalScale(const Vec3& s);
  void SetLocalPositionAndRotation(const Vec3& p, const Quat& q);

  Vec3 Position() const;
  void SetPosition(const Vec3& p);
  Quat Rotation() const;
  void SetRotation(const Quat& q);
  Vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
  void SetPositionAndRotation(const Vec3& p, const Quat& q);
  Vec3 LossyScale() const;

  const Mat4& LocalToWorld() const;
  // Kept until the world pose changes: children placed in world space every
  // step (a chain under a resting parent) invert it once, not once per write.
  const Mat4& WorldToLocal() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  // Directions are rotated only; vectors are rotated and scaled.
  Vec3 TransformDirection(const Vec3& local) const;
  Vec3 InverseTransformDirection(const Vec3& world) const;
  Vec3 TransformVector(const Vec3& local) const;
  Vec3 InverseTransformVector(const Vec3& world) const;

  Vec3 Forward() const { return engine::Forward(Rotation()); }
  Vec3 Right() const { return engine::Right(Rotation()); }
  Vec3 Up() const { return engine::Up(Rotation()); }

  void Translate(const Vec3& delta, Space space = Space::Self);
  void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);

  Transform* Parent() const { return parent_; }
  // Moves this transform under `parent` (nullptr: to its scene's root).
  // With worldPositionStays the world pose is kept; otherwise the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  size_t ChildCount() const { return children_.size(); }
  Transform* GetChild(size_t index) const { return children_.at(index); }
  const std::vector<Transform*>& Children() const { return children_; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  Transform& Root();
  bool IsChildOf(const Transform& ancestor) const;

  // Grows whenever the world pose may have changed; lets the physics world
  // notice that code moved an object.
  uint64_t ChangeVersion() const { return version_; }
  // One watcher at a time; null for none.
  void SetWatcher(TransformWatcher* watcher) { watcher_ = watcher; }

  // The last move was a jump, not motion: drawn where it is now rather than
  // between the physics steps (see StepMotion).
  void MarkTeleported();

 private:
  friend class SceneObject;
  friend class Scene;
  friend class StepMotion;
  StepMotion& Motion() const;
  // Before every change of the local pose.
  void NoteLocalChange();
  void MarkDirty();
  void TellWatcher() const {
    if (watcher_) watcher_->TransformChanged(*this);
  }
  void UpdateWorld() const;
  void LinkParent(Transform* parent, int index = -1);
  void UnlinkParent();

  SceneObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_ = kIdentity;
  Vec3 localScale_{1, 1, 1};

  mutable Mat4 world_{1.0f};
  mutable Quat worldRotation_ = kIdentity;
  mutable Mat4 worldInverse_{1.0f};
  mutable bool dirty_ = false;
  mutable bool inverseKnown_ = true;
  // Every child is dirty (none read since this node last marked them).
  bool childrenDirty_ = false;
  uint64_t version_ = 0;
  TransformWatcher* watcher_ = nullptr;
  // StepMotion's bookkeeping: the step this transform was last noted in, and
  // where its move and follow link are kept (-1: none).
  uint32_t motionStep_ = 0;
  int32_t moveSlot_ = -1;
  int32_t linkSlot_ = -1;
};

}  // namespace engine
