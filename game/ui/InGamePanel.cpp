/*
 * Runs the HUD during a run: each frame copies the chain's road progress into the bar, and two
 * event-driven offers are laid over it. One counts down on its own button and pays batteries
 * through a rewarded video; the other opens a panel once coin flights settle. Both are wired on
 * the first activation, and the battery count set when the button is shown is what the video later
 * pays.
 */
#include "game/ui/InGamePanel.h"

#include "engine/reactive/FrameStreams.h"
#include "engine/scene/SceneObject.h"
#include "engine/spline/SplineFollower.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/events/GameEventBase.h"
#include "game/battery/BatteryContainer.h"
#include "game/content/GameConfigs.h"
#include "game/services/AdsHandler.h"
#include "game/text/LocalizationManager.h"
#include "game/text/LocalizedText.h"
#include "game/ui/CurrencyMovementHandler.h"
#include "game/ui/LevelHeader.h"

namespace game {

void InGamePanel::OnActivate() {
  instance_ = this;
  auto& l10n = LocalizationManager::Instance();
  currentLanguage = l10n.GetCurrentLanguage();
  if (auto* label = levelText.Get()) {
    label->SetText(LevelCaption(gameLevelSystem));
    label->SetFont(ScreenFont(gameConfigs, currentLanguage));
  }
  // Caption and font are renewed on each activation, but a second subscription would make one
  // click or event run its handler twice.
  if (subscribed_) return;  // the offers are heard for the panel's life
  subscribed_ = true;
  if (auto* b = saveTheBattery.Get()) b->OnClick().Subscribe([this] { SaveTheBatteries(); }).AddTo(*this);
  if (onShowExtraBattery) onShowExtraBattery->Subscribe([this] { OpenExtraBatteryOffer(); }).AddTo(*this);
}

void InGamePanel::OpenExtraBatteryOffer() {
  // Unscaled time keeps the wait limit running even when game time is slowed or stopped.
  const double asked = engine::Time::UnscaledTime();
  auto settled = [this, asked] {
    const CurrencyMovementHandler* flights = coinFlights.Get();
    return !flights || flights->CoinsInFlight() == 0 || engine::Time::UnscaledTime() - asked >= kLongestOfferWait;
  };
  auto open = [this] {
    if (auto* panel = extraBatteryPanel.Get()) panel->SetActive(true);
  };
  if (settled()) {
    open();
    return;
  }
  // First() ends the stream after one opening, so a panel closed later isn't reopened on the next
  // frame.
  engine::streams::EveryUpdate().Where([settled](const int64_t&) { return settled(); }).First().Subscribe(open).AddTo(*this);
}

void InGamePanel::OnUpdate() {
  auto* bar = fillImage.Get();
  if (!bar) return;
  // Asking for the chain only once it exists keeps the HUD from making one.
  float progress = 0;
  if (!BatteryContainer::IsInstanceNull())
    if (const auto* follower = BatteryContainer::Instance().Follower()) progress = follower->Progress();
  // Halfway along the road the bar gets 0.52; with no chain or follower it gets just the 0.02
  // offset.
  bar->SetFillAmount(progress + kProgressOffset);
}

void InGamePanel::ShowSaveTheBatteryButton(int socketCount) {
  auto* button = saveTheBattery.Get();
  if (button) button->Owner().SetActive(true);
  // An earlier countdown left running would hide the button in the middle of the new offer.
  tween.Kill();
  const float duration = gameConfigs ? gameConfigs->SaveTheBatteriesButtonDuration() : 1.0f;
  engine::Weak<engine::Image> ring = saveTheBatteriesTimer;
  engine::Weak<engine::Button> weakButton = saveTheBattery;
  tween = engine::tweens::Float(1, 0, duration, [ring](float v) {
            if (auto* image = ring.Get()) image->SetFillAmount(v);
          })
              .WithEase(engine::Ease::Linear)
              .OnComplete([weakButton] {
                if (auto* b = weakButton.Get()) b->Owner().SetActive(false);
              })
              .BoundTo(*this);
  // The count replaces the previous one: offers of 3 and then 5 leave 5, not 8.
  batteryCountToReward = socketCount;
}

void InGamePanel::SaveTheBatteries() {
  auto* ads = AdsHandler::Instance();
  if (!ads) return;
  // The reward may arrive after the panel is gone, so the callback holds it weakly and then pays
  // nothing.
  engine::Weak<InGamePanel> self(this);
  ads->ShowRewardedVideo([self] {
    InGamePanel* panel = self.Get();
    if (!panel) return;
    for (int i = 0; i < panel->batteryCountToReward; ++i) BatteryContainer::Instance().SpawnBattery();
    panel->tween.Kill();
    if (auto* b = panel->saveTheBattery.Get()) b->Owner().SetActive(false);
  }, RewardOffer{RewardOffer::Kind::Batteries, batteryCountToReward});
}

}  // namespace game
