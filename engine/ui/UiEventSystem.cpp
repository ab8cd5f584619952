/*
 * Turns pointer events into button presses and scroll drags. Dispatch brings layout up to date
 * once per frame, then passes the event to Down, Move or Up. These share a record per finger, made
 * when a press hits UI and erased on release. Raycast finds the target for both press and release
 * by keeping the last match of its walk.
 */
#include "engine/ui/UiEventSystem.h"

#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiTraversal.h"

#include <algorithm>

namespace engine {
namespace {

// Inside a convex quad (corners in order, either winding).
bool InsideQuad(const Vec2 c[4], Vec2 p) {
  float sign = 0;
  for (int i = 0; i < 4; ++i) {
    const Vec2 a = c[i], b = c[(i + 1) % 4];
    // The cross product's sign tells on which side of the edge the point lies; inside, the sides
    // agree. Zero means on the edge's line and is skipped, so the border counts as inside.
    const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (cross == 0) continue;
    if (sign == 0) sign = cross;
    else if ((cross > 0) != (sign > 0)) return false;
  }
  return true;
}

int64_t CurrentFrame() { return Runtime::HasCurrent() ? Runtime::Current().GetClock().FrameCount() : 0; }

// A button is a target even without a graphic; a graphic counts only if it takes raycasts.
// Disabled components are passed over.
bool IsTarget(const SceneObject& o) {
  for (const auto& component : o.Components()) {
    if (!component->IsActiveAndEnabled()) continue;
    if (dynamic_cast<const Button*>(component.get())) return true;
    if (auto* g = dynamic_cast<const Graphic*>(component.get()); g && g->RaycastTarget()) return true;
  }
  return false;
}

}  // namespace

UiEventSystem::Hit UiEventSystem::Raycast(Vec2 screen) const {
  Hit hit;
  for (Canvas* canvas : Canvas::Roots()) {
    if (canvas->Mode() != CanvasMode::ScreenSpace) continue;
    UiTraversal::Walk(*canvas, nullptr, [&](const UiNode& node) {
      if (!node.rect || !node.raycastable || !IsTarget(node.object)) return;
      // An element partly scrolled out of its clip rectangle cannot be pressed where it is not
      // drawn.
      if (node.clip.width > 0 &&
          !Rect{node.clip.x, node.clip.y, node.clip.width, node.clip.height}.Contains(screen))
        return;
      Vec2 corners[4];
      UiTraversal::ScreenCorners(*node.rect, nullptr, corners);
      if (!InsideQuad(corners, screen)) return;
      // Later in drawing order is on top.
      hit.object = &node.object;
      // Overwritten together with the object, so the flag describes the final target and not one
      // beneath it.
      hit.interactable = node.interactable;
    });
  }
  if (hit.object) {
    // Searching upwards lets a label drawn over a button lead to that button.
    hit.button = hit.object->GetComponentInParent<Button>();
    hit.scroll = hit.object->GetComponentInParent<ScrollView>();
  }
  return hit;
}

bool UiEventSystem::IsPointerOverUi(Vec2 screen) const {
  const int64_t frame = CurrentFrame();
  for (const PressOnUi& p : pressedOnUi_)
    if (p.frame == frame && p.at == screen) return true;
  return Raycast(screen).object != nullptr;
}

void UiEventSystem::Attach(Input& input) {
  input.SetOverUiTest(OverUiTest());
  inputEvents_ = input.Delivered().Subscribe([this](const RecordedPointerEvent& r) { Dispatch(r.event); });
}

void UiEventSystem::DispatchPending() {
  if (pending_.empty()) return;
  // Handlers may queue more events; those wait for the next frame.
  std::vector<PointerEvent> events;
  events.swap(pending_);
  for (const PointerEvent& e : events) Dispatch(e);
}

void UiEventSystem::Dispatch(const PointerEvent& e) {
  const int64_t frame = CurrentFrame();
  std::erase_if(pressedOnUi_, [frame](const PressOnUi& p) { return p.frame != frame; });
  // Presses meet the layout the player sees, even right after a resize.
  if (laidOutFrame_ != frame) {
    laidOutFrame_ = frame;
    Canvas::UpdateAllLayouts();
  }
  switch (e.phase) {
    case PointerPhase::Down: Down(e); break;
    case PointerPhase::Move: Move(e); break;
    case PointerPhase::Up: Up(e); break;
  }
}

void UiEventSystem::Down(const PointerEvent& e) {
  // A finger that never reported its release lets go of what it held.
  if (fingers_.count(e.id)) Up({e.id, PointerPhase::Up, {-1e9f, -1e9f}});
  const Hit hit = Raycast(e.position);
  if (!hit.object) return;
  // Noted before PressDown, whose handler may hide the target, and for inert targets too.
  pressedOnUi_.push_back({e.position, CurrentFrame()});
  Finger finger;
  finger.down = e.position;
  finger.scroll = hit.scroll;
  // An inert button is left out, but the finger is still recorded and can scroll.
  if (hit.button && hit.interactable && hit.button->CanBePressed()) finger.button = hit.button;
  fingers_[e.id] = finger;
  if (Button* b = finger.button.Get()) b->PressDown();
}

void UiEventSystem::Move(const PointerEvent& e) {
  auto it = fingers_.find(e.id);
  if (it == fingers_.end()) return;
  Finger& f = it->second;
  ScrollView* scroll = f.scroll.Get();
  if (!scroll) return;
  if (!f.dragging) {
    // Measured from the press point, so slow movement adds up. With a threshold of 12, an offset
    // of (6, 8) is 10 long and waits; (9, 12) is 15 long and drags.
    if (glm::length(e.position - f.down) < dragThreshold) return;
    f.dragging = true;
    // Ends the press without a click. The reset after it keeps Up from releasing the button a
    // second time.
    if (Button* b = f.button.Get()) b->Release(false);
    f.button.Reset();
    // Starting at the press point makes the first Drag cover the distance already moved, so the
    // content catches up with the finger.
    scroll->BeginDrag(f.down);
  }
  scroll->Drag(e.position);
}

void UiEventSystem::Up(const PointerEvent& e) {
  auto it = fingers_.find(e.id);
  if (it == fingers_.end()) return;
  // Copied and erased before Release, so a handler that dispatches more events finds no stale
  // record and cannot invalidate this one.
  const Finger f = it->second;
  fingers_.erase(it);
  if (f.dragging)
    if (ScrollView* s = f.scroll.Get()) s->EndDrag();
  if (Button* b = f.button.Get()) {
    const Hit hit = Raycast(e.position);
    b->Release(hit.button == b && hit.interactable);
  }
}

}  // namespace engine
