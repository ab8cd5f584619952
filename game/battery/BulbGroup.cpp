#include "game/battery/BulbGroup.h"

#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace game {

void BulbGroup::OnTriggerEnter(engine::Collider& other) {
  const engine::SceneObject& o = other.Owner();
  if (isTurnedOn_ || !(o.CompareTag("FinishBattery") || o.CompareTag("Battery"))) return;
  isTurnedOn_ = true;
  for (auto* bulb : {leftBulb.Get(), rightBulb.Get()})
    if (bulb) bulb->SetSharedMaterial(lightMat);
  for (auto* fx : {leftFX.Get(), rightFX.Get()})
    if (fx) fx->SetActive(true);
}

}  // namespace game
