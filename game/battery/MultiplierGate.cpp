#include "game/battery/MultiplierGate.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "game/battery/ChainFeedback.h"
#include "game/economy/CoinReward.h"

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
    // A punch still running is stopped first: left running, it would keep writing its own
    // swing over the new one, whose start would then be sampled off the rest scale.
    punch_.Kill();
    t.SetLocalScale(defaultScale_);
    punch_ = engine::tweens::PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.2f, 10, 1);
  }
}

}  // namespace game
