#pragma once
// Small pieces the collection screens share.
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "game/ui/UiKit.h"

namespace engine {
class SceneObject;
}

namespace game::screens::parts {

ui::TextStyle Style(float size, engine::Color color = ui::palette::kText);

// Turns its element slowly and pulses it: the stars and glows of a win.
class Twinkle : public engine::Component {
 public:
  void OnActivate() override;
};

// Hides another element while its own is shown: a screen over a screen.
class HidesWhileShown : public engine::Component {
 public:
  engine::Weak<engine::SceneObject> hidden;
  void OnActivate() override;
  void OnDeactivate() override;
};

}  // namespace game::screens::parts
