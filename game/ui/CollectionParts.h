#pragma once
// Small pieces the collection screens share.
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/ui/UiKit.h"

#include <vector>

namespace engine {
class Label;
class RectTransform;
class SceneObject;
}  // namespace engine

namespace game::screens::parts {

ui::TextStyle Style(float size, engine::Color color = ui::palette::kText);

// Turns its element slowly and pulses it: the stars and glows of a win.
class Twinkle : public engine::Component {
 public:
  void OnActivate() override;
};

// A short celebration each time its element is shown: it springs up turning,
// then fades and hides itself.
class Burst : public engine::Component {
 public:
  static constexpr float kSeconds = 0.9f;
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  engine::Tween tween_;
};

// An icon and a label side by side, centred together in the label's parent
// whatever the width of the text: the coin beside a price.
class IconBeforeText : public engine::Component {
 public:
  engine::Weak<engine::RectTransform> icon;
  engine::Weak<engine::Label> label;
  float gap = 8;
  float centre = 0;  // the pair's centre: x of the anchored positions both share an anchor for
  void OnLateUpdate() override;

 private:
  float laidOutFor_ = -1;
};

// Hides other elements while its own is shown: a screen over a screen, a
// dropdown over the buttons under it. They are faded out and made inert
// through their UiGroup rather than deactivated, so whatever else shows or
// hides them keeps its say (elements that fade in have a group of their own:
// not for those).
class HidesWhileShown : public engine::Component {
 public:
  std::vector<engine::Weak<engine::SceneObject>> hidden;
  void OnActivate() override { Hide(true); }
  void OnDeactivate() override { Hide(false); }

 private:
  void Hide(bool hide);
};

}  // namespace game::screens::parts
