#pragma once
// Names the content kind a level piece was built from ("slicer",
// "finish:bulb", ...), on the piece's root object, so that what meets the
// piece at run time can tell what it met.
#include "engine/scene/Component.h"

#include <string>

namespace game {

class PieceKindMark : public engine::Component {
 public:
  std::string kind;

  // The mark on `object` or on the nearest ancestor that has one; null when none has.
  static const PieceKindMark* Above(const engine::SceneObject& object);
};

}  // namespace game
