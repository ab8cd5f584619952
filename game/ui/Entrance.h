#pragma once
// How a UI element comes on screen each time it is shown: it pops (scales up
// from small, overshooting a little), slides in from an offset, or fades in
// (the UiGroup on its object), after a delay. Every showing starts from the
// element's resting state, so a screen hidden half-way in comes back whole.
// Entrances run on real time: screens over a paused run animate too.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <optional>

namespace engine {
class RectTransform;
class UiGroup;
}  // namespace engine

namespace game {

class Entrance : public engine::Component {
 public:
  enum class Kind { Pop, Slide, Fade };

  Kind kind = Kind::Pop;
  float delay = 0;
  float duration = 0.35f;
  engine::Ease ease = engine::Ease::OutBack;
  float fromScale = 0.2f;         // Pop
  engine::Vec2 offset{0, -900};   // Slide: where it starts, from its resting place

  bool IsPlaying() const { return tween_.IsActive(); }

  void OnActivate() override;
  void OnDeactivate() override;
  std::string TypeName() const override { return "Entrance"; }

 private:
  void Rest();

  std::optional<engine::Vec3> restScale_;
  std::optional<engine::Vec2> restPosition_;
  engine::Tween tween_;
};

namespace ui {

// Entrances for the screens' builders.
Entrance& PopIn(engine::RectTransform& rect, float delay = 0, float duration = 0.35f);
Entrance& SlideIn(engine::RectTransform& rect, engine::Vec2 offset, float delay = 0, float duration = 0.4f);
// Also adds the UiGroup it fades.
Entrance& FadeIn(engine::RectTransform& rect, float delay = 0, float duration = 0.2f);

}  // namespace ui
}  // namespace game
