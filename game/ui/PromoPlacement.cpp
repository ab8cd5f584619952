#include "game/ui/PromoPlacement.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void PromoPlacement::OnLateUpdate() {
  current_ = nullptr;
  for (const PromoSpot& spot : spots)
    if (const engine::SceneObject* screen = spot.screen.Get(); screen && screen->ActiveInHierarchy()) {
      current_ = &spot;
      break;
    }
  const bool shown = current_ && current_->anchor;
  if (engine::SceneObject* p = place.Get(); p && p->ActiveSelf() != shown) p->SetActive(shown);
  if (!shown) return;
  auto* rect = Owner().GetComponent<engine::RectTransform>();
  if (!rect) return;
  const engine::Vec2 anchor = *current_->anchor;
  if (rect->AnchorMin() != anchor || rect->AnchorMax() != anchor) rect->SetAnchor(anchor);
  if (rect->Pivot() != anchor) rect->SetPivot(anchor);
  if (rect->AnchoredPosition() != current_->offset) rect->SetAnchoredPosition(current_->offset);
}

}  // namespace game
