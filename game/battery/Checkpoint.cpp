/*
 * Reacts to the first trigger contact with an object tagged "Battery" by setting off the effects,
 * each skipped when its object or service is absent.
 */
#include "game/battery/Checkpoint.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/HapticController.h"
#include "game/services/AdsHandler.h"

namespace game {

void Checkpoint::OnTriggerEnter(engine::Collider& other) {
  if (isRaised || !other.Owner().CompareTag("Battery")) return;
  // Set before the effects, so the following batteries of the chain return at the test above.
  isRaised = true;
  if (auto* ads = AdsHandler::Instance()) ads->ShowInterstitial();
  if (auto* flag = flagAnimation.Get()) flag->Play();
  if (auto* burst = confetti.Get()) burst->SetActive(true);
  if (auto* haptics = HapticController::Instance()) haptics->HeavyImpact();
  if (auto* audio = AudioManager::Instance()) audio->PlayCoinClip();
}

}  // namespace game
