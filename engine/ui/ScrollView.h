#pragma once
// A viewport that shows part of a larger content element and clips the
// rest. The content (a child of the viewport) moves by dragging inside the
// viewport, or by setting its position from code; a finger that starts a
// drag does not also click the button it started on.
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

#include <string>

namespace engine {

class RectTransform;

class ScrollView : public Component {
 public:
  RectTransform* Viewport() const;
  RectTransform* Content() const { return content_.Get(); }
  void SetContent(RectTransform* content) { content_ = content; }

  bool vertical = true;
  bool horizontal = false;
  // Drags stop where the content's edge meets the viewport's; positions set from code are not limited.
  bool limitDrag = true;

  // The content's anchored position.
  Vec2 ContentPosition() const;
  void SetContentPosition(Vec2 position);
  // 1 shows the top of the content, 0 its bottom (content taller than the viewport).
  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float position);

  // A world point in the viewport's local space (x, y).
  Vec2 ToViewportSpace(const Vec3& world) const;
  // An element's pivot in the viewport's local space.
  Vec2 PositionInViewport(const RectTransform& element) const;
  // The content's rectangle in the viewport's local space.
  Rect ContentRectInViewport() const;
  // Lays out the viewport and everything in it now (list rows, the content's size).
  void RefreshLayout();

  void BeginDrag(Vec2 screen);
  void Drag(Vec2 screen);
  void EndDrag() { dragging_ = false; }
  bool IsDragging() const { return dragging_; }

  std::string TypeName() const override { return "ScrollView"; }
  void OnDeactivate() override { dragging_ = false; }

 private:
  void LimitToViewport();

  Weak<RectTransform> content_;
  Vec2 lastDrag_{0, 0};
  bool dragging_ = false;
};

}  // namespace engine
