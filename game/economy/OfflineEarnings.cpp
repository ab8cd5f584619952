/*
 * Turns the time between a quit and the next start into coins. At activation the stored quit time
 * becomes a capped number of pending hours; Due prices them without changing anything, and Pay
 * takes them, credits the coins and deletes the stored time. The panel takes Due once at its first
 * frame, waits for the loading screen to go, and calls Pay when the player collects. At the quit
 * Pay must run before the new time is written, because it deletes the same key.
 */
#include "game/economy/OfflineEarnings.h"

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/localization/LocalizationTable.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/WallClock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/Label.h"
#include "game/economy/Currency.h"
#include "game/economy/Upgrade.h"

#include <algorithm>
#include <chrono>


namespace game {

using engine::Preferences;

void OfflineEarnings::OnActivate() {
  pendingHours_.reset();
  if (!clock || !Preferences::HasKey(pref)) return;
  const std::string stored = Preferences::GetString(pref);
  const auto quit = engine::ParseLocalTime(stored);
  if (!quit) {
    // The next quit writes a fresh time; until then there is nothing to count from.
    engine::Log::Warning("The last quit time \"{}\" under \"{}\" cannot be read: no offline coins this time.", stored,
                         pref);
    Preferences::DeleteKey(pref);
    return;
  }
  const double hours = std::chrono::duration<double, std::ratio<3600>>(clock->Now() - *quit).count();
  if (hours < 0) {
    engine::Log::Warning("The clock shows a time before the last quit ({}): no offline coins this time.", stored);
    return;
  }
  if (hours <= 1) return;  // the stored time stays for the next start
  // The minimum is taken as a double, so a huge gap cannot overflow the int, and the cast then
  // drops the fraction: 5.9 hours pay 5, and 30.7 with a cap of 24 pay 24. A cap below 1 counts as
  // 1.
  pendingHours_ = static_cast<int>(std::min(hours, static_cast<double>(std::max(1, maxHours))));
}

std::optional<OfflinePayment> OfflineEarnings::Due() const {
  if (!pendingHours_) return std::nullopt;
  // The rate loses its fraction before it is multiplied: 2.9 over 5 hours gives 10, not 14.
  const int rate = upgradeOfflineEarning ? static_cast<int>(upgradeOfflineEarning->CurrentValue()) : 0;
  return OfflinePayment{*pendingHours_, engine::SaturatingMul(rate, *pendingHours_), 0};
}

std::optional<OfflinePayment> OfflineEarnings::Pay() {
  const std::optional<OfflinePayment> due = Due();
  if (!due) return std::nullopt;
  // Cleared before anything is credited, so a second call, even from a subscriber to the payment,
  // finds nothing due.
  pendingHours_.reset();
  // The coins and the end of the time away are saved as one: paid twice
  // otherwise, after a kill between them.
  Preferences::Transaction save;
  const int hours = due->hours, earned = due->earned;
  // The balance is compared before and after, since the credit can differ from the amount passed
  // in: 100 earned that moves it from 500 to 700 is reported as 200 coins.
  const int before = currency ? currency->CurrentCurrency() : 0;
  if (currency) currency->AddCurrency(earned);
  Preferences::DeleteKey(pref);
  const OfflinePayment payment{hours, earned, currency ? currency->CurrentCurrency() - before : 0};
  paid_.OnNext(payment);
  return payment;
}

void OfflineEarnings::StoreQuitTime() {
  if (!clock || !Preferences::Installed()) return;
  Pay();  // hours shown but not collected are the player's all the same
  const auto now = clock->Now();
  Preferences::SetString(pref, engine::FormatLocalTime(now, clock->UtcOffsetSeconds(now)));
}

void OfflineEarningHandler::OnFirstFrame() {
  if (auto* b = collectButton.Get()) b->OnClick().Subscribe([this] { Collect(); }).AddTo(*this);
  if (offlineEarnings) waiting_ = offlineEarnings->Due();
  OnUpdate();
}

void OfflineEarningHandler::OnUpdate() {
  if (!waiting_) return;
  if (const engine::SceneObject* first = showAfter.Get(); first && first->ActiveInHierarchy()) return;
  const OfflinePayment due = *waiting_;
  // Emptied before showing, so later frames return at the top and the panel opens once.
  waiting_.reset();
  Show(due);
}

void OfflineEarningHandler::Show(const OfflinePayment& due) {
  if (auto* panel = root.Get()) panel->SetActive(true);
  if (auto* label = description.Get())
    label->SetText(engine::FormatTranslation("Offline.Away", "You're offline for {0} hours.", {std::to_string(due.hours)}));
  if (auto* label = earnedCoinText.Get()) {
    label->SetText("0");
    // The coins count up to what is due.
    engine::Weak<engine::Label> weak = label;
    engine::tweens::Float(0, static_cast<float>(due.earned), 0.9f, [weak](float v) {
      if (auto* l = weak.Get()) l->SetText(std::to_string(static_cast<int>(v)));
    })
        .WithDelay(0.25f)
        .WithEase(engine::Ease::OutCubic)
        .OnComplete([weak, due] {
          // Writes the integer itself: a float cannot hold every int above 16,777,216, so the
          // count alone could end slightly off.
          if (auto* l = weak.Get()) l->SetText(std::to_string(due.earned));
        })
        .BoundTo(*label);
  }
  if (auto* panel = card.Get()) {
    engine::Transform& t = panel->GetTransform();
    t.SetLocalScale({0.6f, 0.6f, 1});
    engine::tweens::Scale(t, {1, 1, 1}, 0.4f).WithEase(engine::Ease::OutBack);
  }
}

void OfflineEarningHandler::Collect() {
  if (exit_.IsActive()) return;
  // Paid before the fade starts, so a quit during the fade finds the coins already credited.
  if (offlineEarnings) offlineEarnings->Pay();
  engine::SceneObject* panel = root.Get();
  if (!panel) return;
  auto* group = panel->GetComponent<engine::UiGroup>();
  if (!group) {
    panel->SetActive(false);
    return;
  }
  // Leaves as it came, quickly: a panel gone in one frame reads as a glitch.
  group->interactable = false;
  if (auto* c = card.Get())
    engine::tweens::Scale(c->GetTransform(), {0.8f, 0.8f, 1}, kExitSeconds)
        .WithEase(engine::Ease::InQuad)
        .WithUpdate(engine::TweenUpdate::Unscaled);
  engine::Weak<engine::UiGroup> weak = group;
  exit_ = engine::tweens::Float(1, 0, kExitSeconds,
                                [weak](float a) {
                                  if (auto* g = weak.Get()) g->alpha = a;
                                })
              .WithUpdate(engine::TweenUpdate::Unscaled)
              .OnComplete([weak] {
                engine::UiGroup* g = weak.Get();
                if (!g) return;
                g->Owner().SetActive(false);
                // Show does not touch the group, so both values are put back here; otherwise the
                // next showing would be invisible and dead to presses.
                g->alpha = 1;
                g->interactable = true;
              })
              .BoundTo(*this);
}

}  // namespace game
