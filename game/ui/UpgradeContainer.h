#pragma once
// The upgrade shop: wires the three buttons to their upgrades. A click buys
// the next level when the balance covers it, or, on a button in its
// advertisement look, plays a rewarded video and grants the level free when
// it ends. A battery-power level also moves the batteries to the next model.
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"

namespace game {

class GameConfigs;
class Upgrade;
class UpgradeButton;

class UpgradeContainer : public engine::Component {
 public:
  // ---- designer-set ----
  Upgrade* upgradeBatteryPower = nullptr;
  Upgrade* upgradeBatteryCount = nullptr;
  Upgrade* upgradeOfflineEarning = nullptr;
  engine::Weak<UpgradeButton> upgradeBatteryPowerButton;
  engine::Weak<UpgradeButton> upgradeBatteryCountButton;
  engine::Weak<UpgradeButton> upgrageOfflineEarningButton;
  GameConfigs* gameConfigs = nullptr;

  void OnActivate() override;
  std::string TypeName() const override { return "UpgradeContainer"; }

 private:
  struct Slot;
  void Clicked(const Slot& slot);
  void Granted(const Slot& slot, bool free);
  bool subscribed_ = false;
};

}  // namespace game
