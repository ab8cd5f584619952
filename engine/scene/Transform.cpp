/*
 * Keeps a transform's local pose as the truth and derives its world pose from it on demand. Local
 * setters first let StepMotion note the old pose, then write, then mark the node and its
 * descendants stale; world setters convert into the parent's space and go through the local ones.
 * Reads refresh the cache from the nearest up-to-date ancestor down. Parent and child links are
 * edited only in pairs, so both sides agree.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {

// Made during a step, an object's first placement is no motion.
Transform::Transform(SceneObject& owner) : owner_(&owner), motionStep_(Motion().ActiveStep()) {}

Transform::~Transform() { Motion().Destroyed(*this); }

// The constructor already calls this, so the owner's scene must be set before its transform is
// built; SceneObject declares scene_ ahead of transform_ for that. The destructor calls it too, so
// the manager's StepMotion has to outlive the objects.
StepMotion& Transform::Motion() const { return owner_->GetScene().Manager().Motion(); }

// Only the first change in a step is captured; later ones find motionStep_ equal to the step's
// number and leave the starting pose alone.
void Transform::NoteLocalChange() {
  StepMotion& motion = Motion();
  if (motion.ActiveStep() != 0 && motionStep_ != motion.ActiveStep()) motion.Capture(*this);
}

void Transform::MarkTeleported() { Motion().Forget(*this); }

// Relies on two rules: below a stale node everything is stale, and childrenDirty_ means every
// direct child is. If a parent is written, read and written again while its child goes unread, the
// second write stops at childrenDirty_ and does not visit the child.
void Transform::MarkDirty() {
  // Every change counts, even one made while the world pose is still stale.
  ++version_;
  TellWatcher();
  // A dirty node's descendants are dirty already: their world depends on ours.
  if (dirty_) return;
  dirty_ = true;
  // So are the children when none was read since they were marked: a pose
  // written every step does not walk them again (they hold their change version).
  if (childrenDirty_) return;
  for (Transform* c : children_) c->MarkDirty();
  childrenDirty_ = true;
}

// Asking the parent for its matrix refreshes it first, recursively. Under an unrotated root at
// (10,0,0) with scale 2, a child at local (1,0,0) lands at (12,0,0). Rotation is multiplied
// separately, so scale in the matrix cannot distort it.
void Transform::UpdateWorld() const {
  if (!dirty_) return;
  const Mat4 local = TRS(localPosition_, localRotation_, localScale_);
  if (parent_) {
    world_ = parent_->LocalToWorld() * local;
    worldRotation_ = glm::normalize(parent_->Rotation() * localRotation_);
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
  inverseKnown_ = false;
  // This child is clean now, so the parent's next change has to walk its children again.
  if (parent_) parent_->childrenDirty_ = false;
}

void Transform::SetLocalPosition(const Vec3& p) {
  NoteLocalChange();
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
  NoteLocalChange();
  localRotation_ = glm::normalize(q);
  MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
  NoteLocalChange();
  localScale_ = s;
  MarkDirty();
}

// One call for both parts marks the subtree and tells the watcher once instead of twice.
void Transform::SetLocalPositionAndRotation(const Vec3& p, const Quat& q) {
  NoteLocalChange();
  localPosition_ = p;
  localRotation_ = glm::normalize(q);
  MarkDirty();
}

const Mat4& Transform::LocalToWorld() const {
  UpdateWorld();
  return world_;
}

const Mat4& Transform::WorldToLocal() const {
  UpdateWorld();
  if (!inverseKnown_) {
    worldInverse_ = glm::inverse(world_);
    inverseKnown_ = true;
  }
  return worldInverse_;
}

Vec3 Transform::Position() const { return Vec3(LocalToWorld()[3]); }

void Transform::SetPosition(const Vec3& p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quat Transform::Rotation() const {
  UpdateWorld();
  return worldRotation_;
}

void Transform::SetRotation(const Quat& q) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  if (parent_) {
    SetLocalPositionAndRotation(parent_->InverseTransformPoint(p), glm::inverse(parent_->Rotation()) * q);
  } else {
    SetLocalPositionAndRotation(p, q);
  }
}

// Measures the length of each matrix axis, so the result is never negative: a root scaled by -2
// reads 2.
Vec3 Transform::LossyScale() const {
  const Mat4& m = LocalToWorld();
  return {Length(Vec3(m[0])), Length(Vec3(m[1])), Length(Vec3(m[2]))};
}

// The fourth component decides whether the translation applies: 1 for points here, 0 for vectors
// below.
Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(LocalToWorld() * Vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const { return Vec3(WorldToLocal() * Vec4(world, 1.0f)); }

Vec3 Transform::TransformDirection(const Vec3& local) const { return Rotation() * local; }

Vec3 Transform::InverseTransformDirection(const Vec3& world) const { return glm::inverse(Rotation()) * world; }

Vec3 Transform::TransformVector(const Vec3& local) const { return Vec3(LocalToWorld() * Vec4(local, 0.0f)); }

Vec3 Transform::InverseTransformVector(const Vec3& world) const { return Vec3(WorldToLocal() * Vec4(world, 0.0f)); }

// In Self space the delta is turned by the rotation but not scaled, so a length of 3 moves the
// object 3 world units even at scale 2.
void Transform::Translate(const Vec3& delta, Space space) {
  if (space == Space::World) {
    SetPosition(Position() + delta);
  } else {
    SetPosition(Position() + TransformDirection(delta));
  }
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
  const Quat r = QuatFromEuler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    SetLocalRotation(localRotation_ * r);
  } else {
    SetRotation(r * Rotation());
  }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) { owner_->Reparent(parent, worldPositionStays); }

// Does not detach from an earlier parent, so UnlinkParent or removal from the scene's roots must
// come first. An index that is negative or past the end appends.
void Transform::LinkParent(Transform* parent, int index) {
  parent_ = parent;
  if (!parent) return;
  parent->childrenDirty_ = false;  // the newcomer may be clean
  if (index < 0 || index > static_cast<int>(parent->children_.size())) {
    parent->children_.push_back(this);
  } else {
    parent->children_.insert(parent->children_.begin() + index, this);
  }
}

void Transform::UnlinkParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

int Transform::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : owner_->RootSiblings();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == this) return static_cast<int>(i);
  return -1;
}

// The index counts places after this one is taken out: in A, B, C, moving A to 1 gives B, A, C,
// and 99 is clamped to 2, the end. The pose does not depend on the order, so nothing is marked
// dirty.
void Transform::SetSiblingIndex(int index) {
  if (parent_) {
    auto& list = parent_->children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
  } else {
    owner_->SetRootIndex(index);
  }
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// The walk starts at this transform, so it counts as its own child; Reparent relies on that to
// refuse an object as its own parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

}  // namespace engine
