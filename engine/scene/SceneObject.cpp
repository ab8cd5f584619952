/*
 * Carries out what a scene object does beyond plain getters: taking in components, switching
 * itself on and off, and moving through the hierarchy. Hierarchy, activity and component changes
 * and destroy requests end in a call to the Lifecycle reached through the owning scene, made after
 * the object's own fields are settled. A root is listed in its scene, any other object in its
 * parent's children, and Reparent keeps the two apart.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

#include <cassert>

namespace engine {

SceneObject::SceneObject(std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene) {}

SceneObject::~SceneObject() = default;

// Out of range numbers are clamped: -3 becomes 0 and 40 becomes 31.
void SceneObject::SetLayer(int layer) {
  layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
  transform_.TellWatcher();  // colliders filter by layer
}

SceneObject* SceneObject::Parent() const { return transform_.Parent() ? &transform_.Parent()->Owner() : nullptr; }

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Taken from a pool and placed anew: it appears there, it does not travel.
  if (active) transform_.MarkTeleported();
  scene_->Manager().GetLifecycle().HierarchyChanged(*this);
}

void SceneObject::AttachComponent(std::unique_ptr<Component> c, uint8_t hookMask) {
  c->owner_ = this;
  c->hookMask_ = hookMask;
  componentHooks_ |= hookMask;
  Component& ref = *c;
  components_.push_back(std::move(c));
  // A null answer remembered before this add would otherwise hide the new component from
  // GetComponent.
  ForgetLookups();
  scene_->Manager().GetLifecycle().ComponentAdded(ref);
}

void SceneObject::Destroy() { scene_->Manager().GetLifecycle().RequestDestroy(*this); }

std::string SceneObject::ToString() const { return name_ + " (SceneObject)"; }

const std::vector<Transform*>& SceneObject::RootSiblings() const { return scene_->roots_; }

void SceneObject::SetRootIndex(int index) {
  scene_->RemoveRoot(transform_);
  scene_->AddRoot(transform_, index);
}

// The new parent may lie in another scene, so the whole subtree changes storage before it is
// linked. With no parent, the object becomes a root of the scene it is already in.
void SceneObject::Reparent(Transform* parent, bool worldPositionStays) {
  if (parent == transform_.Parent()) return;
  // Refuse cycles: a transform cannot move under its own descendant.
  if (parent && parent->IsChildOf(transform_)) return;

  // Read before unlinking, since these getters go through the current parent.
  const Vec3 worldPos = transform_.Position();
  const Quat worldRot = transform_.Rotation();
  const Vec3 worldScale = transform_.LossyScale();

  if (transform_.Parent()) {
    transform_.UnlinkParent();
  } else {
    scene_->RemoveRoot(transform_);
  }
  if (parent) {
    Scene& target = parent->Owner().GetScene();
    scene_->MoveTree(*this, target);
    transform_.LinkParent(parent);
  } else {
    scene_->AddRoot(transform_);
  }

  if (worldPositionStays) {
    if (parent) {
      transform_.localPosition_ = parent->InverseTransformPoint(worldPos);
      transform_.localRotation_ = glm::normalize(glm::inverse(parent->Rotation()) * worldRot);
      // Per axis, world 6 under a parent scale of 2 gives local 3; a zero parent axis gives 0
      // instead of a division by zero.
      const Vec3 ps = parent->LossyScale();
      transform_.localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                ps.z != 0 ? worldScale.z / ps.z : 0};
    } else {
      transform_.localPosition_ = worldPos;
      transform_.localRotation_ = worldRot;
      transform_.localScale_ = worldScale;
    }
  }
  // The local pose is in another space now: no motion to draw across the change.
  transform_.MarkTeleported();
  transform_.dirty_ = false;  // force the version bump and the subtree invalidation
  transform_.childrenDirty_ = false;
  transform_.MarkDirty();
  scene_->Manager().GetLifecycle().HierarchyChanged(*this);
}

}  // namespace engine
