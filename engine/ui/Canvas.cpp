/*
 * Keeps a list of the active canvases and lays out the trees below them. Activation puts a canvas
 * on the list with a fresh serial number and lays it out at once; Roots() filters and sorts that
 * list, and UpdateAllLayouts() runs UpdateLayout() on the result. A screen-space canvas first fits
 * its own rect to the screen, then both modes go down through the children.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/VerticalLayout.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
uint64_t g_activations = 0;

}  // namespace

Canvas::~Canvas() { Unregister(); }

void Canvas::Unregister() { std::erase(Registry(), this); }

void Canvas::OnCreate() {
  if (!Owner().GetComponent<RectTransform>()) Owner().AddComponent<RectTransform>();
}

void Canvas::OnActivate() {
  activation_ = ++g_activations;
  // Removed first, so a repeated activation cannot list the canvas twice.
  Unregister();
  Registry().push_back(this);
  UpdateLayout();
}

void Canvas::OnDeactivate() { Unregister(); }

RectTransform& Canvas::GetRectTransform() const {
  RectTransform* rect = Owner().GetComponent<RectTransform>();
  return rect ? *rect : Owner().AddComponent<RectTransform>();
}

float Canvas::ScaleFactor() const {
  if (scaling_ == CanvasScaling::ConstantPixelSize || referenceResolution_.x <= 0 || referenceResolution_.y <= 0)
    return 1.0f;
  // The smaller ratio wins, so the whole reference area fits: 540 × 960 on a 1080 × 2400 screen
  // gives min(2, 2.5) = 2.
  return std::min(static_cast<float>(Screen::Width()) / referenceResolution_.x,
                  static_cast<float>(Screen::Height()) / referenceResolution_.y);
}

bool Canvas::IsRoot() const {
  // A canvas above that is inactive or disabled does not count, so this one can be a root while
  // its ancestor is off.
  for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
    if (Canvas* c = t->Owner().GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) return false;
  return true;
}

void Canvas::UpdateLayout() {
  RectTransform& rect = GetRectTransform();
  if (mode_ == CanvasMode::ScreenSpace) {
    const float scale = ScaleFactor();
    const Vec2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    Transform& t = GetTransform();
    if (rect.AnchorMin() != Vec2{0.5f, 0.5f} || rect.AnchorMax() != Vec2{0.5f, 0.5f}) rect.SetAnchor({0.5f, 0.5f});
    if (rect.Pivot() != Vec2{0.5f, 0.5f}) rect.SetPivot({0.5f, 0.5f});
    // In canvas units: at scale 2 a 1080 × 2400 screen makes a 540 × 1200 canvas, so the spare
    // height goes to the layout.
    if (rect.SizeDelta() != screen / scale) rect.SetSizeDelta(screen / scale);
    // With the pivot in the middle, this position makes the scaled rect span from 0 to the screen
    // size.
    const Vec3 centre{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
    if (t.Position() != centre) t.SetPosition(centre);
    if (t.LocalScale() != Vec3{scale, scale, 1.0f}) t.SetLocalScale({scale, scale, 1.0f});
  }
  // The root's own position is the canvas's place (the screen, or the 3D
  // object it stands on), so layout starts below it.
  if (auto* group = Owner().GetComponent<VerticalLayout>(); group && group->Enabled()) group->Arrange();
  for (Transform* child : GetTransform().Children()) LayOutUiTree(child->Owner());
}

void Canvas::UpdateAllLayouts() {
  for (Canvas* c : Roots()) c->UpdateLayout();
}

std::vector<Canvas*> Canvas::Roots() {
  std::vector<Canvas*> roots;
  for (Canvas* c : Registry())
    if (c->IsActiveAndEnabled() && c->IsRoot()) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortOrder_ != b->sortOrder_ ? a->sortOrder_ < b->sortOrder_ : a->activation_ < b->activation_;
  });
  return roots;
}

Canvas& CreateCanvas(std::string name, CanvasMode mode) {
  SceneObject& o = CreateObject(std::move(name));
  o.AddComponent<RectTransform>();
  return o.AddComponent<Canvas>(mode);
}

}  // namespace engine
