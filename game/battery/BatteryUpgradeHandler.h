#pragma once
// Turns the start-battery upgrade into batteries: when a level has loaded the
// chain gets one battery for every upgrade level above 1, and while the menu
// shows, every purchase adds one more at once, so the chain on screen grows
// with the shop. None of them rolls before the run starts.
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"

namespace EventArchitecture {
class GameEventBase;
}

namespace game {

class BatteryContainer;
class UpgradeBatteryCount;

class BatteryUpgradeHandler : public engine::Component {
 public:
  UpgradeBatteryCount* upgradeBatteryCount = nullptr;
  engine::Weak<BatteryContainer> batteryContainer;
  EventArchitecture::GameEventBase* onLevelLoaded = nullptr;

  void OnActivate() override;
  std::string TypeName() const override { return "BatteryUpgradeHandler"; }

 private:
  void AddBatteries(int count);
  bool subscribed_ = false;
  bool levelLoaded_ = false;
};

}  // namespace game
