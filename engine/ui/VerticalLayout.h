#pragma once
// Stacks the active child elements top to bottom (list rows), optionally
// stretching them to the element's width and growing the element to fit
// them. Runs as part of layout, before the children write their positions.
#include "engine/scene/Component.h"

#include <string>

namespace engine {

class VerticalLayout : public Component {
 public:
  float spacing = 0;
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  bool stretchChildrenWidth = true;
  bool fitHeightToChildren = true;

  // Places the children now (layout calls it each frame).
  void Arrange();

  std::string TypeName() const override { return "VerticalLayout"; }
};

}  // namespace engine
