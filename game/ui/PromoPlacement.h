#pragma once
// Where the cross-promotion widget sits on each screen between runs: each
// screen that has room names its spot (an anchor on the screen's edge and
// the widget's corner's offset from it), and the first screen of the list
// that shows decides. Screens without a spot, and no screen at all (the run),
// hide the widget's place, so it never covers a control. The widget keeps
// the size the cohort gives its area.
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"

#include <optional>
#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

struct PromoSpot {
  engine::Weak<engine::SceneObject> screen;
  // None: this screen has no room; the widget hides while it shows.
  std::optional<engine::Vec2> anchor;  // also the widget's pivot: (0, y) puts its left edge on the left edge
  engine::Vec2 offset{0, 0};
};

class PromoPlacement : public engine::Component {
 public:
  // ---- designer-set ----
  std::vector<PromoSpot> spots;  // the topmost screen first
  // What is hidden where there is no spot (the area's child holding the widget).
  engine::Weak<engine::SceneObject> place;

  void OnLateUpdate() override;
  std::string TypeName() const override { return "PromoPlacement"; }
};

}  // namespace game
