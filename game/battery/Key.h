#pragma once
// A key on the road. The first battery to touch it takes it: the key flies to
// the key counter and is counted there, unless three keys are held already,
// when it just disappears.
#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

namespace game {

struct PieceData;
struct PieceContext;
struct ChainPieceWiring;

class Key : public engine::Component {
 public:
  static constexpr int kMostKeysToCollect = 2;  // one more fills the three slots
  // Flies the taken key to the counter (ChainPieceWiring::flyKey).
  std::function<void(const engine::Vec3& from)> flyToCounter;
  void Collect();
};

// The "key" piece: a hovering golden key in a trigger tagged "Key".
void BuildKeyPiece(engine::SceneObject& piece, const PieceData& data, const PieceContext& context,
                   const ChainPieceWiring& wiring);

}  // namespace game
