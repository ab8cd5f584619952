/*
 * Turns clicks on the three shop buttons into upgrade levels. OnActivate pairs each upgrade with
 * its button and step size, Clicked decides between coins and a rewarded video, and both ways end
 * in Granted, which raises the level, plays the effect and moves the battery model on where the
 * slot asks for it.
 */
#include "game/ui/UpgradeContainer.h"

#include "engine/prefs/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/battery/Battery.h"
#include "game/battery/BatteryContainer.h"
#include "game/economy/Currency.h"
#include "game/economy/SkinData.h"
#include "game/economy/Upgrade.h"
#include "game/ui/UpgradeButton.h"
#include "game/feedback/HapticController.h"
#include "game/feedback/VFXSpawner.h"
#include "game/content/GameConfigs.h"
#include "game/services/AdsHandler.h"

namespace game {

// One button's wiring, copied whole into the click and advertisement callbacks because they
// outlive the array in OnActivate.
struct UpgradeContainer::Slot {
  Upgrade* upgrade = nullptr;
  engine::Weak<UpgradeButton> button;
  float increase = 0;
  bool advancesModel = false;
};

void UpgradeContainer::OnActivate() {
  // Missing configs return before the flag is set, so a later activation can still do the wiring.
  if (subscribed_ || !gameConfigs) return;
  subscribed_ = true;
  const Slot slots[] = {
      {upgradeBatteryPower, upgradeBatteryPowerButton, gameConfigs->BatteryPowerIncreaseValue(), true},
      {upgradeBatteryCount, upgradeBatteryCountButton, static_cast<float>(gameConfigs->BatteryCount()), false},
      {upgradeOfflineEarning, upgrageOfflineEarningButton, static_cast<float>(gameConfigs->OfflineEarningMultiplier()),
       false},
  };
  for (const Slot& slot : slots) {
    UpgradeButton* b = slot.button.Get();
    if (!slot.upgrade || !b || !b->Button()) continue;
    b->Button()->OnClick().Subscribe([this, slot] { Clicked(slot); }).AddTo(*this);
  }
}

void UpgradeContainer::Clicked(const Slot& slot) {
  auto* haptic = HapticController::Instance();
  if (haptic) haptic->SelectionImpact();
  UpgradeButton* b = slot.button.Get();
  if (b && b->IsRewardedActive()) {
    if (slot.advancesModel && haptic) haptic->SelectionImpact();
    if (auto* ads = AdsHandler::Instance()) {
      // The video ends later, when the shop may be gone, so the callback checks for it first.
      engine::Weak<UpgradeContainer> self(this);
      ads->ShowRewardedVideo([self, slot] {
        if (auto* container = self.Get()) container->Granted(slot, true);
      }, RewardOffer{RewardOffer::Kind::UpgradeLevel});
    }
    return;
  }
  // gameConfigs was checked before the clicks were wired. The balance is compared again here,
  // whatever the button looks like.
  const Currency* currency = gameConfigs->GetCurrency();
  if (currency && currency->CurrentCurrency() >= slot.upgrade->RequiredUpgradeCurrency()) Granted(slot, false);
}

void UpgradeContainer::Granted(const Slot& slot, bool free) {
  // The level and the battery model it moves to are saved as one, paid or watched for.
  engine::Preferences::Transaction save;
  slot.upgrade->Increase(slot.increase, free);
  // A free level ends the offer, so one video pays for one level.
  if (free)
    if (auto* b = slot.button.Get()) b->DisableRewarded();
  if (auto* spawner = VFXSpawner::Instance(); spawner && !BatteryContainer::IsInstanceNull())
    if (const Battery* first = BatteryContainer::Instance().FirstBattery())
      spawner->PlayUpgradeFX(first->GetTransform().Position());
  if (slot.advancesModel)
    if (auto* handler = SkinDataHandler::Instance())
      if (SkinData* skin = handler->GetSkinData()) skin->IncreaseSkinIndex();
}

}  // namespace game
