/*
 * Each late update finds the first active screen in spots, shows or hides the place by whether
 * that spot has an anchor, and moves the owner's rect there.
 */
#include "game/ui/PromoPlacement.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void PromoPlacement::OnLateUpdate() {
  const PromoSpot* current = nullptr;
  for (const PromoSpot& spot : spots)
    if (const engine::SceneObject* screen = spot.screen.Get(); screen && screen->ActiveInHierarchy()) {
      // An active screen without an anchor ends the search too, so a screen further down cannot
      // bring the widget back.
      current = &spot;
      break;
    }
  const bool shown = current && current->anchor;
  if (engine::SceneObject* p = place.Get(); p && p->ActiveSelf() != shown) p->SetActive(shown);
  if (!shown) return;
  auto* rect = Owner().GetComponent<engine::RectTransform>();
  if (!rect) return;
  const engine::Vec2 anchor = *current->anchor;
  if (rect->AnchorMin() != anchor || rect->AnchorMax() != anchor) rect->SetAnchor(anchor);
  if (rect->Pivot() != anchor) rect->SetPivot(anchor);
  if (rect->AnchoredPosition() != current->offset) rect->SetAnchoredPosition(current->offset);
}

}  // namespace game
