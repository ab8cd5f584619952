#pragma once
// What a player sees of the screen-space UI, element by element in drawing
// order, and the faults a player would meet in it: a button that something
// drawn later covers (its taps go to that or look wrong), a button that sits
// half over something drawn before it, a 3D tap target under the UI, a label
// whose text runs out of its box or falls back to the missing-glyph box.
#include "engine/camera/Camera.h"
#include "engine/core/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTraversal.h"

#include <algorithm>
#include <string>
#include <vector>

namespace game_test {

struct DrawnElement {
  const engine::SceneObject* object = nullptr;
  engine::Rect rect;        // what it covers on the screen, in pixels
  bool tapTarget = false;   // a button a press would reach
  bool blocksTaps = false;  // a graphic that takes presses
};

// Somewhere a tap does something that is not a UI button: a station on the map.
struct WorldTapTarget {
  std::string name;
  engine::Rect rect;
};

inline std::string PathOf(const engine::SceneObject* o) {
  std::string path;
  for (const engine::Transform* t = &o->GetTransform(); t; t = t->Parent())
    path = t->Owner().Name() + (path.empty() ? "" : "/" + path);
  return path;
}

inline bool IsWithin(const engine::SceneObject* o, const engine::SceneObject* ancestor) {
  for (const engine::Transform* t = &o->GetTransform(); t; t = t->Parent())
    if (&t->Owner() == ancestor) return true;
  return false;
}

namespace audit_detail {

inline engine::Rect Bounds(const engine::Vec2 c[4]) {
  engine::Vec2 lo = c[0], hi = c[0];
  for (int i = 1; i < 4; ++i) lo = glm::min(lo, c[i]), hi = glm::max(hi, c[i]);
  return engine::Rect::FromMinMax(lo, hi);
}

// A label covers its laid-out lines, not its whole box.
inline engine::Rect TextRect(const engine::Label& label, const engine::RectTransform& rect, const engine::Rect& box) {
  const engine::TextBlock& block = label.Layout();
  const engine::Rect local = rect.LocalRect();
  if (block.lines.empty() || local.width <= 0 || local.height <= 0) return {};
  const float size = label.AppliedFontSize();
  engine::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (const engine::TextLine& line : block.lines) {
    if (line.glyphCount == 0) continue;
    const float x = block.glyphs[line.firstGlyph].pen.x;
    lo = glm::min(lo, engine::Vec2{x, line.baseline - 0.25f * size});
    hi = glm::max(hi, engine::Vec2{x + line.width, line.baseline + 0.75f * size});
  }
  if (hi.x < lo.x) return {};
  // Box units to screen pixels, through the box's screen rectangle.
  const engine::Vec2 scale{box.width / local.width, box.height / local.height};
  return engine::Rect::FromMinMax(box.Min() + lo * scale, box.Min() + hi * scale);
}

inline bool Visible(const engine::Graphic& g, float alpha) {
  if (!g.IsActiveAndEnabled() || g.DrawColor().a * alpha < 0.02f) return false;
  if (const auto* label = dynamic_cast<const engine::Label*>(&g)) return !label->Text().empty();
  if (const auto* image = dynamic_cast<const engine::Image*>(&g))
    return image->Type() != engine::ImageType::Filled || image->FillAmount() > 0.001f;
  return true;
}

// What is drawn but cannot be judged by its rectangle: a soft glow spills
// past whatever it lights by design, and a dial's radial segment paints a
// slice of its square. They still count as taking presses if they do.
inline bool Judged(const engine::Graphic& g) {
  const auto* image = dynamic_cast<const engine::Image*>(&g);
  if (!image) return true;
  if (image->GetSprite().name == "glow") return false;
  return !(image->Type() == engine::ImageType::Filled && image->GetFillMethod() == engine::FillMethod::Radial);
}

}  // namespace audit_detail

// Every element drawn on the screen-space canvases now, bottom first.
inline std::vector<DrawnElement> DrawnElements() {
  std::vector<engine::Canvas*> canvases;
  for (engine::Canvas* c : engine::Canvas::Roots())
    if (c->Mode() == engine::CanvasMode::ScreenSpace) canvases.push_back(c);
  std::vector<DrawnElement> out;
  for (engine::Canvas* canvas : canvases)
    engine::UiTraversal::Walk(*canvas, nullptr, [&out](const engine::UiNode& node) {
      if (!node.rect) return;
      engine::Vec2 c[4];
      if (!engine::UiTraversal::ScreenCorners(*node.rect, nullptr, c)) return;
      engine::Rect box = audit_detail::Bounds(c);
      if (node.clip.width > 0) box = box.Intersect({node.clip.x, node.clip.y, node.clip.width, node.clip.height});
      if (const auto* button = node.object.GetComponent<engine::Button>();
          button && button->CanBePressed() && node.interactable && node.raycastable && !box.IsEmpty())
        out.push_back({&node.object, box, true, false});
      for (const auto& component : node.object.Components()) {
        const auto* g = dynamic_cast<const engine::Graphic*>(component.get());
        if (!g || !audit_detail::Visible(*g, node.alpha)) continue;
        if (!audit_detail::Judged(*g) && !(g->RaycastTarget() && node.raycastable)) continue;
        engine::Rect drawn = box;
        if (const auto* label = dynamic_cast<const engine::Label*>(g)) {
          drawn = audit_detail::TextRect(*label, *node.rect, audit_detail::Bounds(c));
          if (node.clip.width > 0) drawn = drawn.Intersect({node.clip.x, node.clip.y, node.clip.width, node.clip.height});
        }
        if (drawn.IsEmpty()) continue;
        out.push_back({&node.object, drawn, false, g->RaycastTarget() && node.raycastable});
      }
    });
  return out;
}

// The station-like targets of the 3D world: the screen rectangle of a box around each point.
inline engine::Rect ProjectedBox(engine::Vec3 centre, engine::Vec3 half) {
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) return {};
  engine::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (int i = 0; i < 8; ++i) {
    const engine::Vec3 corner = centre + engine::Vec3{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                                                     (i & 4) ? half.z : -half.z};
    const engine::Vec3 s = camera->WorldToScreenPoint(corner);
    if (s.z <= 0) return {};
    lo = glm::min(lo, engine::Vec2{s.x, s.y});
    hi = glm::max(hi, engine::Vec2{s.x, s.y});
  }
  return engine::Rect::FromMinMax(lo, hi);
}

// Faults of the tap targets on the screen as drawn. A full-screen element
// that takes presses is a dialog's shade: what lies under it is out of play.
// Elements under `passing` (coins in flight, confetti) cross the screen for
// a moment and take no presses: they are not layout.
inline std::vector<std::string> TapFaults(const std::vector<DrawnElement>& drawn,
                                          const std::vector<WorldTapTarget>& world = {},
                                          const std::vector<const engine::SceneObject*>& passing = {}) {
  const engine::Rect screen{0, 0, static_cast<float>(engine::Screen::Width()),
                            static_cast<float>(engine::Screen::Height())};
  auto fullScreen = [&screen](const DrawnElement& e) {
    const engine::Rect r = e.rect.Intersect(screen);
    return r.width >= screen.width - 1 && r.height >= screen.height - 1;
  };
  size_t inPlay = 0;  // elements before the last modal shade are out of play
  for (size_t i = 0; i < drawn.size(); ++i)
    if (drawn[i].blocksTaps && fullScreen(drawn[i])) inPlay = i;
  auto overlaps = [](const engine::Rect& a, const engine::Rect& b) {
    const engine::Rect o = a.Intersect(b);
    return o.width > 1.5f && o.height > 1.5f;
  };
  auto contains = [](const engine::Rect& outer, const engine::Rect& inner) {
    return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 && inner.x + inner.width <= outer.x + outer.width + 1 &&
           inner.y + inner.height <= outer.y + outer.height + 1;
  };
  auto Passing = [&passing](const DrawnElement& e) {
    return !e.blocksTaps && std::any_of(passing.begin(), passing.end(),
                                        [&e](const engine::SceneObject* p) { return p && IsWithin(e.object, p); });
  };
  std::vector<std::string> faults;
  for (size_t t = inPlay; t < drawn.size(); ++t) {
    const DrawnElement& target = drawn[t];
    if (!target.tapTarget) continue;
    for (size_t e = inPlay; e < drawn.size(); ++e) {
      const DrawnElement& other = drawn[e];
      if (e == t || other.tapTarget || IsWithin(other.object, target.object) || Passing(other)) continue;
      if (!overlaps(other.rect, target.rect)) continue;
      if (e > t) {
        faults.push_back(PathOf(other.object) + " covers the button " + PathOf(target.object));
      } else if (!IsWithin(target.object, other.object) && !fullScreen(other) && !contains(other.rect, target.rect)) {
        faults.push_back("the button " + PathOf(target.object) + " lies half over " + PathOf(other.object));
      }
    }
  }
  for (const WorldTapTarget& target : world)
    for (size_t e = inPlay; e < drawn.size(); ++e)
      if (!fullScreen(drawn[e]) && !Passing(drawn[e]) && overlaps(drawn[e].rect, target.rect))
        faults.push_back(PathOf(drawn[e].object) + " covers " + target.name);
  return faults;
}

// Elements drawn that belong under `root` (a layer that should be hidden).
inline std::vector<std::string> DrawnWithin(const std::vector<DrawnElement>& drawn, const engine::SceneObject* root) {
  std::vector<std::string> out;
  for (const DrawnElement& e : drawn)
    if (root && IsWithin(e.object, root)) out.push_back(PathOf(e.object));
  return out;
}

// Labels shown now whose text runs wider or taller than their box, or that
// draw a character their fonts lack.
inline std::vector<std::string> LabelFaults() {
  std::vector<std::string> faults;
  for (const std::vector<DrawnElement> drawn = DrawnElements(); const DrawnElement& e : drawn) {
    const auto* label = e.object->GetComponent<engine::Label>();
    const auto* rect = e.object->GetComponent<engine::RectTransform>();
    if (!label || !rect || e.tapTarget) continue;
    const engine::Vec2 box = rect->LocalRect().Size(), text = label->TextSize();
    if (text.x > box.x + 2 || (label->Wrap() && text.y > box.y + 2))
      faults.push_back("\"" + label->Text() + "\" overflows " + PathOf(e.object));
    for (const engine::PlacedGlyph& g : label->Layout().glyphs)
      if (g.glyph == 0 && g.codePoint > ' ') {
        faults.push_back("\"" + label->Text() + "\" has no glyph for a character in " + PathOf(e.object));
        break;
      }
  }
  std::sort(faults.begin(), faults.end());
  faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
  return faults;
}

}  // namespace game_test
