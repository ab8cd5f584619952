/*
 * Scrolls a content element by rewriting its anchored position. Measuring is done in the
 * viewport's local space: the content's world corners are brought there, compared with the
 * viewport's own rectangle, and the difference becomes a shift. A drag runs BeginDrag, then Drag
 * for each new point, which moves the content and, when limitDrag is set, pulls it back to the
 * edges.
 */
#include "engine/ui/ScrollView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>

namespace engine {

RectTransform* ScrollView::Viewport() const { return Owner().GetComponent<RectTransform>(); }

Vec2 ScrollView::ContentPosition() const {
  const RectTransform* content = Content();
  return content ? content->AnchoredPosition() : Vec2{0, 0};
}

void ScrollView::SetContentPosition(Vec2 position) {
  if (RectTransform* content = Content()) content->SetAnchoredPosition(position);
}

Vec2 ScrollView::ToViewportSpace(const Vec3& world) const {
  const Vec3 local = GetTransform().InverseTransformPoint(world);
  return {local.x, local.y};
}

Vec2 ScrollView::PositionInViewport(const RectTransform& element) const {
  return ToViewportSpace(element.GetTransform().Position());
}

Rect ScrollView::ContentRectInViewport() const {
  const RectTransform* content = Content();
  if (!content) return {};
  Vec3 corners[4];
  content->GetWorldCorners(corners);
  // Both bounds start at a real corner; starting at zero would stretch the result to the
  // viewport's pivot whenever the content lies off it.
  Vec2 lo = ToViewportSpace(corners[0]), hi = lo;
  for (const Vec3& c : corners) {
    lo = glm::min(lo, ToViewportSpace(c));
    hi = glm::max(hi, ToViewportSpace(c));
  }
  return Rect::FromMinMax(lo, hi);
}

float ScrollView::VerticalNormalizedPosition() const {
  const RectTransform* viewport = Viewport();
  if (!viewport || !Content()) return 1;
  const Rect view = viewport->LocalRect(), content = ContentRectInViewport();
  const float range = content.height - view.height;
  // Content that fits reads as the top, and the division below never meets a zero range.
  if (range <= 0) return 1;
  // With a view 300 high and content 1000 high the range is 700; a top pushed up by 175 gives 1 -
  // 175/700 = 0.75.
  const float scrolled = content.Max().y - view.Max().y;  // how far the top is pushed up
  return Clamp01(1.0f - scrolled / range);
}

void ScrollView::SetVerticalNormalizedPosition(float position) {
  const RectTransform* viewport = Viewport();
  RectTransform* content = Content();
  if (!viewport || !content) return;
  const Rect view = viewport->LocalRect(), rect = ContentRectInViewport();
  const float range = std::max(rect.height - view.height, 0.0f);
  const float want = (1.0f - Clamp01(position)) * range;
  const float scrolled = rect.Max().y - view.Max().y;
  // Adding only the missing distance makes the result independent of the content's anchors and
  // pivot. Position 0.25 over a range of 700 wants 525; from 175 the content moves up 350.
  content->SetAnchoredPosition(content->AnchoredPosition() + Vec2{0, want - scrolled});
}

void ScrollView::RefreshLayout() { LayOutUiTree(Owner()); }

void ScrollView::BeginDrag(Vec2 screen) {
  dragging_ = true;
  lastDrag_ = screen;
}

void ScrollView::Drag(Vec2 screen) {
  RectTransform* content = Content();
  if (!dragging_ || !content) return;
  const Vec2 delta = screen - lastDrag_;
  lastDrag_ = screen;
  // Converted as a vector, not a point, so the viewport's own position does not enter the
  // movement.
  const Vec3 local = GetTransform().InverseTransformVector({delta.x, delta.y, 0});
  const Vec2 move{horizontal ? local.x : 0.0f, vertical ? local.y : 0.0f};
  if (move == Vec2{0, 0}) return;
  content->SetAnchoredPosition(content->AnchoredPosition() + move);
  if (limitDrag) LimitToViewport();
}

// Content larger than the viewport may not leave a gap at either edge;
// smaller content stays at the top (or left).
void ScrollView::LimitToViewport() {
  RectTransform* content = Content();
  const RectTransform* viewport = Viewport();
  if (!content || !viewport) return;
  const Rect view = viewport->LocalRect(), rect = ContentRectInViewport();
  Vec2 shift{0, 0};
  if (vertical) {
    if (rect.height <= view.height) {
      shift.y = view.Max().y - rect.Max().y;
    } else if (rect.Max().y < view.Max().y) {
      // A gap above: a view top at 150 and a content top at 120 shift it up 30. Content taller
      // than the view can leave a gap at one edge only, so one branch is enough.
      shift.y = view.Max().y - rect.Max().y;
    } else if (rect.y > view.y) {
      shift.y = view.y - rect.y;
    }
  }
  if (horizontal) {
    if (rect.width <= view.width) {
      shift.x = view.x - rect.x;
    } else if (rect.x > view.x) {
      shift.x = view.x - rect.x;
    } else if (rect.Max().x < view.Max().x) {
      shift.x = view.Max().x - rect.Max().x;
    }
  }
  if (shift != Vec2{0, 0}) {
    // The viewport's space is the content's parent space: the shift is an anchored-position shift.
    content->SetAnchoredPosition(content->AnchoredPosition() + shift);
  }
}

}  // namespace engine
