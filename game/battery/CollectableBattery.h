#pragma once
// A loose battery on the road; it shows the equipped skin. Picking it up is
// the chain battery's reaction to the tag "Collectable".
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"

namespace engine {
class MeshFilter;
class MeshRenderer;
}  // namespace engine

namespace game {

class CollectableBattery : public engine::Component {
 public:
  engine::Weak<engine::MeshFilter> meshFilter;
  engine::Weak<engine::MeshRenderer> meshRenderer;

  void OnFirstFrame() override;
};

}  // namespace game
