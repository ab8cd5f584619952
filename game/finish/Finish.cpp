/*
 * Turns the first Battery-tagged collider at the line into one camera switch and one finish event;
 * later ones stop at isTrigger_.
 */
#include "game/finish/Finish.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "framework/events/GameEventBase.h"

namespace game {

void Finish::OnTriggerEnter(engine::Collider& other) {
  if (other.Owner().CompareTag("Battery")) OnReachedFinish(other);
}

void Finish::OnReachedFinish(engine::Collider& /*other*/) {
  if (isTrigger_) return;
  // Set before raising, so an entry caused by a listener is not announced again.
  isTrigger_ = true;
  if (engine::SceneObject* camera = finishCamera.Get()) camera->SetActive(true);
  if (onReachedFinish) onReachedFinish->Raise();
}

}  // namespace game
