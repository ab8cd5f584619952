#pragma once
// Small pieces the collection screens share.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/ui/UiKit.h"

namespace game::screens::parts {

ui::TextStyle Style(float size, engine::Color color = ui::palette::kText);

// Grows its element in with a little overshoot each time it is shown.
class PopIn : public engine::Component {
 public:
  float from = 0.7f;
  float duration = 0.35f;
  float delay = 0.0f;
  void OnActivate() override;
};

// Turns its element slowly and pulses it: the stars and glows of a win.
class Twinkle : public engine::Component {
 public:
  void OnActivate() override;
};

}  // namespace game::screens::parts
