/*
 * Subscribes to scene loads and finger input on each activation, tying every subscription to the
 * active period, and passes matching notifications to the callback lists. A tap is recognised in
 * two halves that share finger_: the press stores the finger's id and the release checks it, both
 * using the same ray test.
 */
#include "framework/events/SceneRaisers.h"

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace EventArchitecture {

void SceneLoaded::OnActivate() {
  engine::Runtime::Current()
      .Scenes()
      .SceneLoaded()
      .Subscribe([this](const engine::SceneLoadedEvent& e) {
        if (e.mode == engine::LoadSceneMode::Additive && e.scene) onHappened.Invoke(*e.scene, e.mode);
      })
      .AddToActivePeriod(*this);
}

void OnClick::OnActivate() {
  engine::Input* input = engine::Input::Find();
  if (!input) return;
  // Forgets a press left over from an earlier active period; -1 means no press is pending.
  finger_ = -1;
  input->FingerDown()
      .Subscribe([this](const engine::Finger& f) {
        // Only the press is tested against the UI. A second finger pressed on the object replaces
        // the first, whose release is then ignored.
        if (!f.startedOverUi && Hits(f.position)) finger_ = f.id;
      })
      .AddToActivePeriod(*this);
  input->FingerUp()
      .Subscribe([this](const engine::Finger& f) {
        if (f.id != finger_) return;
        // Cleared before the hit test, so a release away from the object also ends the press.
        finger_ = -1;
        if (Hits(f.position)) onClicked.Invoke();
      })
      .AddToActivePeriod(*this);
}

// Only the collider the ray reports counts, so another object's collider in front blocks the tap.
// Without a main camera or physics world nothing is hit.
bool OnClick::Hits(const engine::Vec2& screenPoint) const {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera || !engine::PhysicsWorld::Current()) return false;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(camera->ScreenPointToRay(screenPoint), engine::Physics::kInfinity,
                                engine::Physics::kAllLayers, hit))
    return false;
  const engine::Collider* collider = hit.collider.Get();
  if (!collider) return false;
  // A collider of this object, or one of a rigid body this object carries.
  if (&collider->Owner() == &Owner()) return true;
  // Lets a collider on another object count when the body it is attached to sits on this one.
  const engine::Rigidbody* body = collider->AttachedRigidbody();
  return body && &body->Owner() == &Owner();
}

}  // namespace EventArchitecture
