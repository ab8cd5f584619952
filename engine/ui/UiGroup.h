#pragma once
// Settings for a whole panel and everything below it: an alpha that fades
// them together, and switches that make its buttons inert or let presses
// pass through it.
#include "engine/scene/Component.h"

#include <string>

namespace engine {

class UiGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  std::string TypeName() const override { return "UiGroup"; }
};

}  // namespace engine
