#pragma once
// The drawing order of a canvas, shared by drawing and hit testing: parents
// before children, earlier siblings before later ones (so later ones are on
// top). Inactive objects are skipped with everything below them, and so are
// subtrees that a scroll view clips away entirely.
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiDrawList.h"

#include <functional>

namespace engine {

class Canvas;
class RectTransform;
class SceneObject;

struct UiNode {
  SceneObject& object;
  RectTransform* rect;  // null for a plain object inside the tree
  UiClipRect clip;      // width 0: not clipped
  float alpha;          // product of the groups above
  bool interactable;    // no group above makes its buttons inert
  bool raycastable;     // no group above lets presses through
};

class UiTraversal {
 public:
  // `worldToClip`: the camera's projection × view for a world-space canvas, null otherwise.
  static void Walk(Canvas& canvas, const Mat4* worldToClip, const std::function<void(const UiNode&)>& visit);
  // The element's corners in screen pixels; false when one is behind the camera.
  static bool ScreenCorners(const RectTransform& rect, const Mat4* worldToClip, Vec2 corners[4]);
};

}  // namespace engine
