/*
 * Passes each contact with a "Battery" object on as a loss request, without remembering earlier
 * ones; an unset manager disables it.
 */
#include "game/battery/FailArea.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/GameManager.h"

namespace game {

void FailArea::OnTriggerEnter(engine::Collider& other) {
  if (gameManager && other.Owner().CompareTag("Battery")) gameManager->LoseGame();
}

}  // namespace game
