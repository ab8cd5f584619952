/*
 * Computes an element's size and position from its parent's rect, its anchors, pivot, size delta
 * and anchored position, and writes the position into the Transform. Sizes are worked out up the
 * parent chain on each call and not stored. The last written position and its reference point are
 * remembered, so a later move made directly on the Transform is recognised and turned into a new
 * anchored position. The setters therefore lay out and adopt such a move before they change
 * anything the position depends on.
 */
#include "engine/ui/RectTransform.h"

#include "engine/camera/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform* RectTransform::ParentRect() const {
  // Asked for at every level of every size computation, so the answer is kept
  // while the parent stays the same (and its rect alive).
  const Transform* parent = GetTransform().Parent();
  if (!parent) return nullptr;
  if (parent == parentSeen_)
    if (RectTransform* cached = parentRect_.Get()) return cached;
  // A parent without a rect is looked up again on each call, so a rect added to it later is found.
  parentSeen_ = parent;
  parentRect_ = parent->Owner().GetComponent<RectTransform>();
  return parentRect_.Get();
}

Canvas* RectTransform::GetCanvas() const {
  Canvas* found = nullptr;
  for (const Transform* t = &GetTransform(); t; t = t->Parent())
    if (Canvas* c = t->Owner().GetComponent<Canvas>()) found = c;
  return found;
}

Vec2 RectTransform::Size() const {
  const RectTransform* parent = ParentRect();
  const Vec2 parentSize = parent ? parent->Size() : Vec2{0, 0};
  // Anchors 0 to 1 in a parent 540 wide with a delta of -40 give 500; with both anchors at one
  // point the delta is the size.
  return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Vec2 RectTransform::AnchorReference() const {
  const RectTransform* parent = ParentRect();
  if (!parent) return {0, 0};
  const Rect r = parent->LocalRect();
  // The pivot picks the point between the two anchors: anchors 0 and 1 with pivot 0.5 give the
  // parent's middle.
  const Vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return r.Min() + r.Size() * anchor;
}

Rect RectTransform::LocalRect() const {
  const Vec2 size = Size();
  // The origin is the pivot: 100 wide with pivot 0.5 runs from -50 to 50.
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::AdoptTransformMove() const {
  if (!written_) return;
  const Vec3 local = GetTransform().LocalPosition();
  if (local.x == writtenLocal_.x && local.y == writtenLocal_.y) return;
  // Uses the reference of the last write, so a parent resized since does not count as a move.
  // Written at 100 + 20 = 120 and then moved to 150, the element gets an anchored position of 50.
  anchoredPosition_ = Vec2{local.x, local.y} - writtenReference_;
  writtenLocal_ = {local.x, local.y};
}

void RectTransform::EnsureLaidOut() const {
  if (!written_) WriteLayout();
}

void RectTransform::ApplyLayout() { WriteLayout(); }

void RectTransform::WriteLayout() const {
  // Must come before the write below, which would otherwise undo a move made on the Transform.
  AdoptTransformMove();
  const Vec2 reference = AnchorReference();
  Transform& t = GetTransform();
  Vec3 local = t.LocalPosition();
  // A root element (a canvas on a 3D object) stays where it was put.
  if (!written_ && !ParentRect()) anchoredPosition_ = Vec2{local.x, local.y} - reference;
  const Vec2 want = reference + anchoredPosition_;
  // Only x and y belong to the layout; z keeps its value.
  if (!written_ || local.x != want.x || local.y != want.y) {
    local.x = want.x;
    local.y = want.y;
    t.SetLocalPosition(local);
  }
  written_ = true;
  writtenLocal_ = want;
  writtenReference_ = reference;
}

Vec2 RectTransform::AnchoredPosition() const {
  EnsureLaidOut();
  AdoptTransformMove();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  EnsureLaidOut();
  // Without this, the adoption inside WriteLayout() would replace the new position with a pending
  // move.
  AdoptTransformMove();
  anchoredPosition_ = position;
  ApplyLayout();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  EnsureLaidOut();
  AdoptTransformMove();
  anchorMin_ = min;
  anchorMax_ = max;
  ApplyLayout();
}

void RectTransform::SetPivot(Vec2 pivot) {
  EnsureLaidOut();
  AdoptTransformMove();
  pivot_ = pivot;
  ApplyLayout();
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
  // The element's own position does not depend on its size, so no rewrite is needed; children
  // follow when they are next written.
  sizeDelta_ = sizeDelta;
  EnsureLaidOut();
}

void RectTransform::SetSize(Vec2 size) {
  const RectTransform* parent = ParentRect();
  const Vec2 parentSize = parent ? parent->Size() : Vec2{0, 0};
  // Size() solved for the delta. With the anchors apart, the size still changes when the parent's
  // does.
  SetSizeDelta(size - parentSize * (anchorMax_ - anchorMin_));
}

void RectTransform::SetOffsets(Vec2 offsetMin, Vec2 offsetMax) {
  // Corners relative to the anchors give the size delta; the pivot's place
  // between the corners gives the anchored position.
  sizeDelta_ = offsetMax - offsetMin;
  // Offsets 10 and -30 with pivot 0.5 give a delta of -40 and a position of 10 - 20 = -10.
  SetAnchoredPosition(offsetMin + sizeDelta_ * pivot_);
}

void RectTransform::FillParent() {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  pivot_ = {0.5f, 0.5f};
  SetOffsets({0, 0}, {0, 0});
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
  EnsureLaidOut();
  const Rect r = LocalRect();
  const Transform& t = GetTransform();
  // Counter-clockwise from the bottom left, in the rect's own axes.
  corners[0] = t.TransformPoint({r.x, r.y, 0});
  corners[1] = t.TransformPoint({r.x + r.width, r.y, 0});
  corners[2] = t.TransformPoint({r.x + r.width, r.y + r.height, 0});
  corners[3] = t.TransformPoint({r.x, r.y + r.height, 0});
}

Rect RectTransform::GetScreenRect() const {
  Vec3 corners[4];
  GetWorldCorners(corners);
  const Canvas* canvas = GetCanvas();
  const Camera* camera = canvas && canvas->Mode() == CanvasMode::WorldSpace ? Camera::Main() : nullptr;
  if (canvas && canvas->Mode() == CanvasMode::WorldSpace) {
    if (!camera) return {};
    for (Vec3& c : corners) {
      c = camera->WorldToScreenPoint(c);
      // One corner at or before the near plane empties the whole rect, since its projection could
      // not be used.
      if (c.z <= camera->nearClip) return {};
    }
  }
  // The bounds of all four corners, so a rotated element gets the upright box around it. Outside
  // world-space canvases, world x and y are taken as pixels.
  Vec2 lo{corners[0].x, corners[0].y}, hi = lo;
  for (const Vec3& c : corners) {
    lo = glm::min(lo, Vec2{c.x, c.y});
    hi = glm::max(hi, Vec2{c.x, c.y});
  }
  return Rect::FromMinMax(lo, hi);
}

RectTransform& CreateUiElement(std::string name, RectTransform& parent) {
  SceneObject& o = parent.Owner().GetScene().CreateObject(std::move(name), &parent.GetTransform());
  return o.AddComponent<RectTransform>();
}

}  // namespace engine
