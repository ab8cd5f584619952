/*
 * Turns thrown batteries into pay and effects at the crowd finish. The three trigger handlers
 * share one filter, ThrownBattery, so a battery still in the chain passes them without effect. A
 * gate pays and lets the battery fly on, while a standing crowd member or the catcher takes it out
 * of play through Catch. Amounts are reported through callbacks that may be left unset.
 */
#include "game/finish/CrowdFinishParts.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "game/battery/Battery.h"
#include "game/battery/ChainFeedback.h"
#include "game/battery/Multiplier.h"
#include "game/feedback/HapticController.h"
#include "game/economy/CoinReward.h"

namespace game {

namespace {
constexpr float kKnockDuration = 0.35f;
constexpr float kKnockAngle = 80.0f;

// Out of play: deactivating stops its flight. It never joins the chain again
// from here, so the container is not asked to re-elect its first battery.
void Catch(Battery& battery) { battery.Owner().SetActive(false); }
}  // namespace

Battery* ThrownBattery(engine::Collider& other) {
  auto* battery = other.Owner().GetComponent<Battery>();
  return battery && battery->IsThrowed() ? battery : nullptr;
}

// Keeps the label's resting scale, which OnTriggerEnter restores before it punches the label.
void CrowdGate::OnActivate() {
  if (Multiplier* m = multiplier.Get())
    if (engine::Label* label = m->multiplierText.Get()) defaultScale_ = label->GetTransform().LocalScale();
}

void CrowdGate::OnTriggerEnter(engine::Collider& other) {
  if (!ThrownBattery(other)) return;
  Multiplier* m = multiplier.Get();
  if (!m) return;
  if (engine::SceneObject* point = gemCannonSpawnPoint.Get())
    ChainFeedback::SpawnGemCannonFX(point->GetTransform().Position());
  // addBonus gets the amount the reward reports as counted, which need not equal the multiplier,
  // and hears nothing of a zero.
  const int counted = CoinReward::Instance().IncreaseCurrentLevelReward(m->MultiplierValue());
  if (addBonus && counted > 0) addBonus(counted);
  if (engine::Label* label = m->multiplierText.Get()) {
    engine::Transform& t = label->GetTransform();
    // Back to rest first, or batteries in quick succession would punch from an already swollen
    // label.
    t.SetLocalScale(defaultScale_);
    engine::tweens::PunchScale(t, {0.25f, 0.25f, 0.25f}, 0.25f, 10, 1);
  }
}

void CrowdMember::OnTriggerEnter(engine::Collider& other) {
  Battery* battery = ThrownBattery(other);
  // A battery that meets a fallen member stays in flight, so one member uses up one battery and
  // pays once.
  if (!battery || knocked_) return;
  knocked_ = true;
  const engine::Vec3 at = GetTransform().Position();
  Catch(*battery);
  ChainFeedback::SpawnExplodeFX(at + engine::Vec3{0, 1, 0});
  if (HapticController* h = HapticController::Instance()) h->SoftImpact();
  // Knocked flat backwards, away from the thrower.
  engine::tweens::LocalRotate(GetTransform(), {kKnockAngle, 0, 0}, kKnockDuration).WithEase(engine::Ease::OutBounce);
  if (auto* c = Owner().GetComponent<engine::Collider>()) c->SetEnabled(false);
  if (payBonus) payBonus(at + engine::Vec3{0, 1.5f, 0}, kCoinsPerKnock);
}

void ThrowCatcher::OnTriggerEnter(engine::Collider& other) {
  if (Battery* battery = ThrownBattery(other)) Catch(*battery);
}

}  // namespace game
