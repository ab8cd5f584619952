/*
 * Lights the bulbs and their effects on the first touch by a battery's body or finish trigger;
 * later calls do nothing.
 */
#include "game/battery/BulbGroup.h"

#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace game {

void BulbGroup::OnTriggerEnter(engine::Collider& other) {
  const engine::SceneObject& o = other.Owner();
  if (o.CompareTag("FinishBattery") || o.CompareTag("Battery")) TurnOn();
}

void BulbGroup::TurnOn() {
  if (isTurnedOn_) return;
  isTurnedOn_ = true;
  // Each of the four parts is optional, so a missing bulb or effect leaves the others working.
  for (auto* bulb : {leftBulb.Get(), rightBulb.Get()})
    if (bulb) bulb->SetSharedMaterial(lightMat);
  for (auto* fx : {leftFX.Get(), rightFX.Get()}) {
    if (!fx) continue;
    fx->SetActive(true);
    // The halo flares as the bulb comes on.
    engine::tweens::PunchScale(fx->GetTransform(), {0.7f, 0.7f, 0.7f}, 0.45f, 4, 0.6f);
  }
}

}  // namespace game
