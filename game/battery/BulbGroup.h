#pragma once
// A pair of bulbs that light, once, when a battery touches them (or when the
// finish's payoff lights them).
#include "engine/core/Weak.h"
#include "engine/graphics/Material.h"
#include "engine/scene/Component.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class BulbGroup : public engine::Component {
 public:
  engine::Weak<engine::MeshRenderer> leftBulb;
  engine::Weak<engine::MeshRenderer> rightBulb;
  engine::Weak<engine::SceneObject> leftFX;
  engine::Weak<engine::SceneObject> rightFX;
  engine::MaterialPtr lightMat;

  bool IsTurnedOn() const { return isTurnedOn_; }
  void TurnOn();
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool isTurnedOn_ = false;
};

}  // namespace game
