#pragma once
// The rectangle of a UI element, laid out in its parent's rectangle.
//
// Anchors (0-1 in the parent's rectangle) say which point or span of the
// parent the element follows; the size is the anchors' span of the parent
// plus the size delta; the pivot (0-1 in the element) is the point that the
// anchored position places relative to the anchors.
//
// The object's Transform holds the pivot: its local position is written from
// the anchors whenever layout runs (each frame, and at once when a property
// here changes). On a screen-space canvas the Transform's world position is
// therefore the pivot in screen pixels, origin bottom-left. Moving the
// Transform directly (tweens, "put this at that screen point") is kept: the
// next layout adopts the move into the anchored position, so the element
// stays where it was put and still follows its anchors when the parent's
// rectangle changes.
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

#include <string>

namespace engine {

class Canvas;

class RectTransform : public Component {
 public:
  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  void SetAnchors(Vec2 min, Vec2 max);
  // Both anchors at one point of the parent: the element keeps its size.
  void SetAnchor(Vec2 point) { SetAnchors(point, point); }
  Vec2 Pivot() const { return pivot_; }
  void SetPivot(Vec2 pivot);
  Vec2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 sizeDelta);
  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);

  // The element's size in its local units.
  Vec2 Size() const;
  // Sets the size delta that gives this size under the current anchors.
  void SetSize(Vec2 size);
  // Stretches between the anchors: the lower-left corner sits `offsetMin`
  // from the lower-left anchor, the upper-right corner `offsetMax` from the
  // upper-right one (anchors (0,0)-(1,1) with zero offsets fill the parent).
  void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);
  // Anchors, pivot and offsets that fill the parent.
  void FillParent();

  // The rectangle in local units, relative to the pivot.
  Rect LocalRect() const;
  // World corners counter-clockwise from bottom-left.
  void GetWorldCorners(Vec3 corners[4]) const;
  // Bounding box of the corners in screen pixels (world-space canvases:
  // through the main camera; empty when behind it).
  Rect GetScreenRect() const;

  RectTransform* ParentRect() const;
  // The outermost canvas above (or on) this element, if any.
  Canvas* GetCanvas() const;

  // Writes the local position from the anchors, first adopting any move
  // made through the Transform since layout last wrote it.
  void ApplyLayout();

  std::string TypeName() const override { return "RectTransform"; }
  void OnCreate() override { ApplyLayout(); }

 private:
  Vec2 AnchorReference() const;
  void AdoptTransformMove() const;
  void EnsureLaidOut() const;
  void WriteLayout() const;

  Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  mutable Vec2 anchoredPosition_{0, 0};
  // What layout last wrote, to tell its own writes from moves made by others.
  mutable Vec2 writtenLocal_{0, 0};
  mutable Vec2 writtenReference_{0, 0};
  mutable bool written_ = false;
  mutable const Transform* parentSeen_ = nullptr;
  mutable Weak<RectTransform> parentRect_;
};

// A new active object with a RectTransform under `parent` (a canvas or any element).
RectTransform& CreateUiElement(std::string name, RectTransform& parent);

}  // namespace engine
