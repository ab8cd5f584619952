#pragma once
// One button of the upgrade shop: shows its upgrade's price and level,
// pulses while the balance covers the price, is dimmed and shut while it
// does not, and on an even level it cannot pay for offers a free level for
// a watched advertisement instead (until DisableRewarded).
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <string>

namespace engine {
class Button;
class Label;
class SceneObject;
}  // namespace engine

namespace game {

class Currency;
class GameConfigs;
class Upgrade;

class UpgradeButton : public engine::Component {
 public:
  // ---- designer-set ----
  Currency* currency = nullptr;
  engine::Weak<engine::Label> requiredCurrenyText;
  engine::Weak<engine::Label> currentLevelText;
  engine::Weak<engine::Button> button;
  Upgrade* upgrade = nullptr;
  GameConfigs* gameConfigs = nullptr;
  engine::Weak<engine::SceneObject> fader;
  engine::Weak<engine::SceneObject> rewardedContainer;
  engine::Weak<engine::SceneObject> priceContainer;
  // The coin price, shown beside the free level in advertisement mode too.
  engine::Weak<engine::Label> rewardedPriceText;

  engine::Button* Button() const { return button.Get(); }
  bool IsRewardedActive() const { return isRewardedActive_; }
  // Back to the price look, dimmed, after a free level was granted.
  void DisableRewarded();

  void OnActivate() override;
  std::string TypeName() const override { return "UpgradeButton"; }

 private:
  void RefreshTexts();
  void UpdateAffordability(int balance);
  void SetObjectActive(const engine::Weak<engine::SceneObject>& object, bool active);
  void StopPulse();

  bool isRewardedActive_ = false;
  engine::Tween punchTween_;
  std::string currentLanguage_;
};

}  // namespace game
