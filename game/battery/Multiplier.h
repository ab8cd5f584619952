#pragma once
// A labelled value standing in a level ("X{0}"); nothing reads it during play.
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"

namespace engine {
class Label;
}

namespace game {

class Multiplier : public engine::Component {
 public:
  int multiplierValue = 2;
  engine::Weak<engine::Label> multiplierText;
  int MultiplierValue() const { return multiplierValue; }
};

}  // namespace game
