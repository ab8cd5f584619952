#pragma once
// The key badge of the top bar: how many keys are held (0-3). The number
// steps up with a pop as each flying key lands, and shrinks in red as keys
// go (spent in the chest room, or dropped with a lost run).
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Label;
class RectTransform;
}  // namespace engine

namespace game {

class KeyBadge : public engine::Component {
 public:
  engine::Weak<engine::Label> countText;
  engine::Weak<engine::RectTransform> popTarget;  // punched when a key lands

  int Shown() const { return shown_; }

  void OnFirstFrame() override;
  std::string TypeName() const override { return "KeyBadge"; }

 private:
  void Show(int count, bool pop);

  static constexpr engine::Color kDropColour{1.0f, 0.35f, 0.3f, 1};
  int shown_ = -1;
  engine::Color restColour_{1, 1, 1, 1};
  engine::Tween pop_;
  engine::Tween fade_;
};

}  // namespace game
