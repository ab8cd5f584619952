/*
 * Keeps one upgrade button in step with its upgrade's level and the player's balance. While the
 * button is shown, one watcher rewrites the texts when the level changes and another picks a look
 * when the balance changes: pulsing, dimmed or advertisement. The advertisement mode is kept in a
 * flag that UpgradeContainer reads on a click, and DisableRewarded ends that mode.
 */
#include "game/ui/UpgradeButton.h"

#include "engine/reactive/FrameStreams.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/economy/Currency.h"
#include "game/economy/Upgrade.h"
#include "game/text/LocalizationManager.h"
#include "game/text/LocalizedText.h"

#include <fmt/format.h>

namespace game {

void UpgradeButton::OnActivate() {
  RefreshTexts();
  // Both watchers live while the button is shown; showing it again rebuilds the state.
  if (upgrade) {
    Upgrade* u = upgrade;
    engine::streams::EveryValueChanged<int>([u] { return u->CurrentLevel(); })
        .Subscribe([this](const int&) { RefreshTexts(); })
        .AddToActivePeriod(*this);
  }
  if (currency) {
    Currency* c = currency;
    engine::streams::EveryValueChanged<int>([c] { return c->CurrentCurrency(); })
        .Subscribe([this](const int& balance) { UpdateAffordability(balance); })
        .AddToActivePeriod(*this);
  }
  currentLanguage_ = LocalizationManager::IsInstanceNull() ? "" : LocalizationManager::Instance().GetCurrentLanguage();
  // Only the level label changes font: the price is digits in any language.
  if (auto* label = currentLevelText.Get()) label->SetFont(ScreenFont(gameConfigs, currentLanguage_));
}

void UpgradeButton::RefreshTexts() {
  if (!upgrade) return;
  const std::string price = std::to_string(upgrade->RequiredUpgradeCurrency());
  if (auto* label = requiredCurrenyText.Get()) label->SetText(price);
  if (auto* label = rewardedPriceText.Get()) label->SetText(price);
  // Without a localization manager the word falls back to English, so level 3 reads "Level 3".
  const std::string level =
      LocalizationManager::IsInstanceNull() ? "Level" : LocalizationManager::Instance().GetString("Upgrade.Level");
  if (auto* label = currentLevelText.Get()) label->SetText(fmt::format("{} {}", level, upgrade->CurrentLevel()));
}

void UpgradeButton::UpdateAffordability(int balance) {
  if (!upgrade) return;
  engine::Button* b = button.Get();
  // An exact match pays: with a price of 100, a balance of 100 is enough and 99 is not.
  if (balance >= upgrade->RequiredUpgradeCurrency()) {
    if (b) b->SetInteractable(true);
    Owner().GetTransform().SetLocalScale({1, 1, 1});
    // The pulse loops without end, so the old one is killed before another starts on the same
    // transform.
    StopPulse();
    punchTween_ = engine::tweens::PunchScale(Owner().GetTransform(), {0.1f, 0.1f, 0.1f}, 1.0f, 1, 1.0f)
                      .WithLoops(-1, engine::LoopType::Restart);
    SetObjectActive(fader, false);
  } else if (upgrade->CurrentLevel() % 2 == 0) {
    // Reached when the balance falls short on an even level, 0 included: level 2 offers the
    // advertisement, level 3 goes to the dimmed branch.
    isRewardedActive_ = true;
    SetObjectActive(rewardedContainer, true);
    SetObjectActive(fader, false);
    SetObjectActive(priceContainer, false);
  } else {
    if (b) b->SetInteractable(false);
    Owner().GetTransform().SetLocalScale({1, 1, 1});
    StopPulse();
    SetObjectActive(fader, true);
  }
}

void UpgradeButton::DisableRewarded() {
  // Clearing the flag makes the next click a coin purchase again in UpgradeContainer.
  isRewardedActive_ = false;
  SetObjectActive(rewardedContainer, false);
  SetObjectActive(fader, true);
  SetObjectActive(priceContainer, true);
  StopPulse();
}

void UpgradeButton::SetObjectActive(const engine::Weak<engine::SceneObject>& object, bool active) {
  if (auto* o = object.Get()) o->SetActive(active);
}

void UpgradeButton::StopPulse() {
  if (punchTween_.IsActive()) punchTween_.Kill();
  // Dropping the handle lets this be called again with no pulse running.
  punchTween_ = {};
}

}  // namespace game
