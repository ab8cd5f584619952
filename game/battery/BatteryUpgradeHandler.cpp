/*
 * Grows the chain from the upgrade level, through two subscriptions that share levelLoaded_: the
 * load adds the whole surplus, and later level changes add one battery each.
 */
#include "game/battery/BatteryUpgradeHandler.h"

#include "engine/reactive/FrameStreams.h"
#include "framework/events/GameEventBase.h"
#include "game/battery/Battery.h"
#include "game/battery/BatteryContainer.h"
#include "game/economy/Upgrade.h"

namespace game {

void BatteryUpgradeHandler::OnActivate() {
  // With no upgrade set, subscribed_ stays false, so a later activation can still subscribe.
  if (subscribed_ || !upgradeBatteryCount) return;
  subscribed_ = true;
  if (onLevelLoaded)
    onLevelLoaded->Subscribe([this] {
      levelLoaded_ = true;
      // Level 4 adds 3 batteries; level 1 gives 0 and adds none.
      AddBatteries(upgradeBatteryCount->CurrentLevel() - 1);
    }).AddTo(*this);
  // Levels seen before the first load are left to the load itself.
  UpgradeBatteryCount* upgrade = upgradeBatteryCount;
  // The stream's first value is the current level, not a purchase, so it is skipped.
  engine::streams::EveryValueChanged<int>([upgrade] { return upgrade->CurrentLevel(); })
      .Skip(1)
      .Subscribe([this](const int&) {
        if (levelLoaded_) AddBatteries(1);
      })
      .AddTo(*this);
}

void BatteryUpgradeHandler::AddBatteries(int count) {
  BatteryContainer* container = batteryContainer.Get();
  if (!container) return;
  for (int i = 0; i < count; ++i) container->SpawnBattery();
  for (Battery* battery : container->Batteries())
    if (battery) battery->StopRotateAnimation();
}

}  // namespace game
