/*
 * Moves an element from a start pose to its resting one on each activation, with a single tween
 * whose kind picks scale, position or alpha. OnActivate stops what is left of the last showing,
 * lets Rest record the resting value, sets the start pose and then tweens back; OnDeactivate
 * returns the element to rest. The functions in ui add the component and fill in the fields that
 * OnActivate reads.
 */
#include "game/ui/Entrance.h"

#include "engine/core/Weak.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGroup.h"

namespace game {

void Entrance::OnActivate() {
  tween_.Kill();
  // Has to come before the start pose is set, or the shrunken or shifted state would be recorded
  // as the resting one.
  Rest();
  engine::Transform& t = GetTransform();
  switch (kind) {
    case Kind::Pop:
      // With a resting scale of 1.5 and fromScale 0.2 it starts at 0.3.
      t.SetLocalScale(*restScale_ * fromScale);
      tween_ = engine::tweens::Scale(t, *restScale_, duration);
      break;
    case Kind::Slide: {
      auto* rect = Owner().GetComponent<engine::RectTransform>();
      if (!rect || !restPosition_) return;
      rect->SetAnchoredPosition(*restPosition_ + offset);
      engine::Weak<engine::RectTransform> weak = rect;
      tween_ = engine::tweens::Vec2To(
                   [weak] { return weak ? weak->AnchoredPosition() : engine::Vec2{0, 0}; },
                   [weak](engine::Vec2 p) {
                     if (auto* r = weak.Get()) r->SetAnchoredPosition(p);
                   },
                   *restPosition_, duration)
                   .BoundTo(*this);
      break;
    }
    case Kind::Fade: {
      auto* group = Owner().GetComponent<engine::UiGroup>();
      if (!group) return;
      group->alpha = 0;
      engine::Weak<engine::UiGroup> weak = group;
      tween_ = engine::tweens::Float(0, 1, duration,
                                     [weak](float a) {
                                       if (auto* g = weak.Get()) g->alpha = a;
                                     })
                   .BoundTo(*this);
      break;
    }
  }
  // The start pose is already set above, so during the delay the element waits small, shifted or
  // transparent instead of showing at rest and then jumping.
  tween_.WithEase(ease).WithDelay(delay).WithUpdate(engine::TweenUpdate::Unscaled);
}

void Entrance::OnDeactivate() {
  // Hidden half-way: the next showing starts from the resting state again.
  // Each kind puts back only what it moves, so entrances can be combined.
  tween_.Kill();
  switch (kind) {
    case Kind::Pop:
      if (restScale_) GetTransform().SetLocalScale(*restScale_);
      break;
    case Kind::Slide:
      if (auto* rect = Owner().GetComponent<engine::RectTransform>(); rect && restPosition_)
        rect->SetAnchoredPosition(*restPosition_);
      break;
    case Kind::Fade:
      // Fade records no resting value: full opacity is taken as rest.
      if (auto* group = Owner().GetComponent<engine::UiGroup>()) group->alpha = 1;
      break;
  }
}

void Entrance::Rest() {
  // Read once, at the first showing: later ones may find the element mid-way.
  if (kind == Kind::Pop && !restScale_) restScale_ = GetTransform().LocalScale();
  // Without a RectTransform the value stays empty, so the slide is skipped and the next showing
  // looks again.
  if (kind == Kind::Slide && !restPosition_)
    if (auto* rect = Owner().GetComponent<engine::RectTransform>()) restPosition_ = rect->AnchoredPosition();
}

namespace ui {

Entrance& PopIn(engine::RectTransform& rect, float delay, float duration) {
  auto& e = rect.Owner().AddComponent<Entrance>();
  e.kind = Entrance::Kind::Pop;
  e.delay = delay;
  e.duration = duration;
  return e;
}

Entrance& SlideIn(engine::RectTransform& rect, engine::Vec2 offset, float delay, float duration) {
  auto& e = rect.Owner().AddComponent<Entrance>();
  e.kind = Entrance::Kind::Slide;
  e.offset = offset;
  e.delay = delay;
  e.duration = duration;
  e.ease = engine::Ease::OutCubic;
  return e;
}

Entrance& FadeIn(engine::RectTransform& rect, float delay, float duration) {
  // OnActivate skips the fade when there is no group; one already on the object is reused and its
  // alpha driven.
  if (!rect.Owner().GetComponent<engine::UiGroup>()) rect.Owner().AddComponent<engine::UiGroup>();
  auto& e = rect.Owner().AddComponent<Entrance>();
  e.kind = Entrance::Kind::Fade;
  e.delay = delay;
  e.duration = duration;
  e.ease = engine::Ease::OutQuad;
  return e;
}

}  // namespace ui
}  // namespace game
