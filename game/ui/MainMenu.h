#pragma once
// The menu's rules by progress: which buttons and panels the menu offers
// depends on N, the number of levels completed, so the features arrive one
// by one. Button rules apply when the menu shows, panel rules whenever a
// level has loaded. It also runs the reward-battery offer: five batteries
// for a rewarded video, once per load of the scene.
//
// Other screens add their buttons to the menu by adding rules.
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class Button;
class SceneObject;
}  // namespace engine
namespace EventArchitecture {
class GameEventBase;
}

namespace game {

class LevelSystem;

// `element` shows when N > `shownAbove`.
struct MenuRule {
  engine::Weak<engine::SceneObject> element;
  int shownAbove = 0;
};

class MainMenu : public engine::Component {
 public:
  static constexpr int kRewardBatteries = 5;

  // ---- designer-set ----
  LevelSystem* gameLevelSystem = nullptr;
  EventArchitecture::GameEventBase* onLevelLoaded = nullptr;
  engine::Weak<engine::Button> rewardBatteryButton;
  // Raised once the reward-battery offer has paid out.
  EventArchitecture::GameEventBase* onRewardBatteries = nullptr;
  // Applied on activation: the upgrade buttons (N > 0, 1, 2), the reward-battery button (N > 3), ...
  std::vector<MenuRule> buttonRules;
  // Applied on every level load: the upgrade shop (N > 0), the offline-earnings area (N > 2), ...
  std::vector<MenuRule> panelRules;

  // Levels completed so far.
  int CompletedLevels() const;

  void OnActivate() override;
  std::string TypeName() const override { return "MainMenu"; }

 private:
  void Apply(const std::vector<MenuRule>& rules) const;
  void RewardBatteries();
  bool subscribed_ = false;
};

}  // namespace game
