/*
 * Walks a canvas depth first, calling the visitor on a node before its children. The inherited
 * clip, alpha and flags travel in a State passed by value, so a change made for one branch reaches
 * its descendants but never its siblings. ScreenCorners turns rectangles into pixels, both for the
 * scroll clips here and for callers.
 */
#include "engine/ui/UiTraversal.h"

#include "engine/core/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiGroup.h"

#include <algorithm>

namespace engine {
namespace {

struct State {
  Rect clip;
  bool clipped = false;
  float alpha = 1;
  bool interactable = true;
  bool raycastable = true;
};

void Visit(SceneObject& o, State state, const Mat4* worldToClip, const std::function<void(const UiNode&)>& visit) {
  if (!o.ActiveInHierarchy()) return;
  if (auto* group = o.GetComponent<UiGroup>(); group && group->Enabled()) {
    // Nested groups multiply, so 0.5 inside 0.5 gives 0.25. The two flags can only turn false on
    // the way down; an inner group cannot restore them.
    state.alpha *= group->alpha;
    state.interactable = state.interactable && group->interactable;
    state.raycastable = state.raycastable && group->blocksRaycasts;
  }
  RectTransform* rect = o.GetComponent<RectTransform>();
  const UiClipRect clip = state.clipped ? UiClipRect{state.clip.x, state.clip.y, state.clip.width, state.clip.height}
                                        : UiClipRect{};
  // Visited before its own scroll view narrows the clip, so a viewport's own graphic is cut only
  // by the scroll views above it.
  visit(UiNode{o, rect, clip, state.alpha, state.interactable, state.raycastable});

  if (auto* scroll = o.GetComponent<ScrollView>(); scroll && scroll->Enabled() && rect) {
    Vec2 c[4];
    if (!UiTraversal::ScreenCorners(*rect, worldToClip, c)) return;
    Vec2 lo = c[0], hi = c[0];
    for (const Vec2& p : c) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    const Rect view = Rect::FromMinMax(lo, hi);
    // Nested viewports show only their overlap: x from 0 to 100 and from 50 to 200 leaves 50 to
    // 100.
    state.clip = state.clipped ? state.clip.Intersect(view) : view;
    state.clipped = true;
    // Nothing inside can show (and a zero width would read as "not clipped").
    if (state.clip.IsEmpty()) return;
  }
  for (Transform* child : o.GetTransform().Children()) Visit(child->Owner(), state, worldToClip, visit);
}

}  // namespace

bool UiTraversal::ScreenCorners(const RectTransform& rect, const Mat4* worldToClip, Vec2 corners[4]) {
  Vec3 world[4];
  rect.GetWorldCorners(world);
  for (int i = 0; i < 4; ++i) {
    // Without a matrix the world units already are screen pixels.
    if (!worldToClip) {
      corners[i] = {world[i].x, world[i].y};
      continue;
    }
    const Vec4 clip = *worldToClip * Vec4(world[i], 1.0f);
    // Dividing by a w near zero or below would blow the point up or mirror it. One such corner
    // rejects the whole rectangle, and `corners` may then be partly filled.
    if (clip.w <= 1e-4f) return false;
    // Maps -1..1 to pixels: x/w of 0.5 on a width of 800 gives 0.75 * 800 = 600.
    corners[i] = {(clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(Screen::Width()),
                  (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(Screen::Height())};
  }
  return true;
}

void UiTraversal::Walk(Canvas& canvas, const Mat4* worldToClip, const std::function<void(const UiNode&)>& visit) {
  Visit(canvas.Owner(), State{}, worldToClip, visit);
}

}  // namespace engine
