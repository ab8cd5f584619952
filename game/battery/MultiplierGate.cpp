#include "game/battery/MultiplierGate.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "game/battery/ChainFeedback.h"
#include "game/finish/CoinReward.h"

namespace game {

void MultiplierGate::OnActivate() {
  if (engine::Label* label = multiplierText.Get()) defaultScale_ = label->GetTransform().LocalScale();
}

void MultiplierGate::OnTriggerEnter(engine::Collider& other) {
  if (!other.Owner().CompareTag("Battery")) return;
  if (engine::SceneObject* point = gemCannonSpawnPoint.Get())
    ChainFeedback::SpawnGemCannonFX(point->GetTransform().Position());
  CoinReward::Instance().IncreaseCurrentLevelReward(multiplierValue);
  if (engine::Label* label = multiplierText.Get()) {
    engine::Transform& t = label->GetTransform();
    t.SetLocalScale(defaultScale_);  // a punch still running starts over from rest
    engine::tweens::PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.2f, 10, 1);
  }
}

}  // namespace game
