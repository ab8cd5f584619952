/*
 * Places the child rectangles in one pass, with a running offset measured down from the element's
 * top edge, and then derives the element's own height from where that offset ended. Setters are
 * called only for values that differ, so a settled list is not written to again.
 */
#include "engine/ui/VerticalLayout.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void VerticalLayout::Arrange() {
  auto* self = Owner().GetComponent<RectTransform>();
  if (!self) return;
  float offset = paddingTop;
  int placed = 0;
  for (Transform* t : GetTransform().Children()) {
    SceneObject& child = t->Owner();
    auto* rect = child.GetComponent<RectTransform>();
    if (!rect || !child.ActiveSelf()) continue;
    // Spacing goes between placed rows only, so skipped children leave no gap.
    if (placed++ > 0) offset += spacing;
    const Vec2 anchorMax = stretchChildrenWidth ? Vec2{1, 1} : Vec2{0, 1};
    if (rect->AnchorMin() != Vec2{0, 1} || rect->AnchorMax() != anchorMax) rect->SetAnchors({0, 1}, anchorMax);
    Vec2 delta = rect->SizeDelta();
    if (stretchChildrenWidth && delta.x != -(paddingLeft + paddingRight)) {
      // With stretched anchors the size is relative to the parent: paddings 10 and 20 give -30, so
      // a parent 300 wide yields a row of 270.
      delta.x = -(paddingLeft + paddingRight);
      rect->SetSizeDelta(delta);
    }
    const Vec2 size = rect->Size();
    const Vec2 pivot = rect->Pivot();
    // Anchored at the parent's top (and left edge, or stretched across it):
    // the pivot sits its share of the row below the row's top.
    const float x = stretchChildrenWidth ? paddingLeft - pivot.x * (paddingLeft + paddingRight)
                                         : paddingLeft + pivot.x * size.x;
    // Y points up, hence the minus. Offset 10, height 40 and pivot 0.5 give -10 - 20 = -30.
    const float y = -offset - (1.0f - pivot.y) * size.y;
    if (rect->AnchoredPosition() != Vec2{x, y}) rect->SetAnchoredPosition({x, y});
    offset += size.y;
  }
  if (fitHeightToChildren) {
    // With no rows placed this is just the top and bottom padding.
    const float height = offset + paddingBottom;
    const Vec2 size = self->Size();
    if (size.y != height) self->SetSize({size.x, height});
  }
}

}  // namespace engine
