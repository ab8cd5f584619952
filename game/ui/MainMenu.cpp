#include "game/ui/MainMenu.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/events/GameEventBase.h"
#include "game/battery/Battery.h"
#include "game/battery/BatteryContainer.h"
#include "game/flow/LevelSystem.h"
#include "game/services/AdsHandler.h"
#include "game/services/PublisherSdk.h"

namespace game {

int MainMenu::CompletedLevels() const { return gameLevelSystem ? gameLevelSystem->VirtualLevelIndexForUI() : 0; }

void MainMenu::OnActivate() {
  if (!subscribed_) {
    subscribed_ = true;
    if (auto* b = rewardBatteryButton.Get()) b->OnClick().Subscribe([this] { RewardBatteries(); }).AddTo(*this);
    if (onLevelLoaded) onLevelLoaded->Subscribe([this] { Apply(panelRules); }).AddTo(*this);
  }
  Apply(buttonRules);
}

// The comparison is strict: shownAbove 2 hides an element at 2 levels and shows it at 3. Without a
// level system the count is 0.
void MainMenu::Apply(const std::vector<MenuRule>& rules) const {
  const int n = CompletedLevels();
  for (const MenuRule& rule : rules)
    if (auto* o = rule.element.Get()) o->SetActive(n > rule.shownAbove);
}

void MainMenu::RewardBatteries() {
  auto* sdk = PublisherSdk::Current();
  auto* ads = AdsHandler::Instance();
  if (!sdk || !ads || !sdk->IsRewardedVideoAvailable()) return;
  engine::Weak<MainMenu> self(this);
  ads->ShowRewardedVideo([self] {
    MainMenu* menu = self.Get();
    if (!menu || BatteryContainer::IsInstanceNull()) return;
    BatteryContainer& chain = BatteryContainer::Instance();
    for (int i = 0; i < kRewardBatteries; ++i) chain.SpawnBattery();
    if (auto* b = menu->rewardBatteryButton.Get()) b->Owner().SetActive(false);
    for (Battery* battery : chain.Batteries())
      if (battery) battery->StopRotateAnimation();
    if (menu->onRewardBatteries) menu->onRewardBatteries->Raise();
  }, RewardOffer{RewardOffer::Kind::Batteries, kRewardBatteries});
}

}  // namespace game
