#include "game/battery/AdsArea.h"

#include "engine/scene/SceneObject.h"
#include "game/services/AdsHandler.h"

namespace game {

void AdsArea::OnTriggerEnter(engine::Collider& other) {
  if (!other.Owner().CompareTag("Battery")) return;
  if (engine::Collider* area = baseCollider.Get()) {
    if (!area->Enabled()) return;  // several batteries may enter in the step that spent it
    area->SetEnabled(false);
  }
  if (auto* ads = AdsHandler::Instance()) ads->ShowRewardedVideo([] {});
}

}  // namespace game
