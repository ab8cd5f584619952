#include "game/economy/OfflineEarnings.h"

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/WallClock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "game/economy/Currency.h"
#include "game/economy/Upgrade.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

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
  pendingHours_ = static_cast<int>(std::min(hours, static_cast<double>(std::max(1, maxHours))));
}

std::optional<OfflinePayment> OfflineEarnings::Pay() {
  if (!pendingHours_) return std::nullopt;
  const int hours = *pendingHours_;
  pendingHours_.reset();
  // The coins and the end of the time away are saved as one: paid twice
  // otherwise, after a kill between them.
  Preferences::Transaction save;
  const int rate = upgradeOfflineEarning ? static_cast<int>(upgradeOfflineEarning->CurrentValue()) : 0;
  const int earned = engine::SaturatingMul(rate, hours);
  const int before = currency ? currency->CurrentCurrency() : 0;
  if (currency) currency->AddCurrency(earned);
  Preferences::DeleteKey(pref);
  const OfflinePayment payment{hours, earned, currency ? currency->CurrentCurrency() - before : 0};
  paid_.OnNext(payment);
  return payment;
}

void OfflineEarnings::StoreQuitTime() {
  if (!clock || !Preferences::Installed()) return;
  const auto now = clock->Now();
  Preferences::SetString(pref, engine::FormatLocalTime(now, clock->UtcOffsetSeconds(now)));
}

void OfflineEarningHandler::OnFirstFrame() {
  if (!offlineEarnings) return;
  const auto payment = offlineEarnings->Pay();
  if (!payment) return;
  if (auto* panel = root.Get()) panel->SetActive(true);
  if (auto* label = description.Get()) label->SetText(fmt::format("You're offline for {} hours.", payment->hours));
  if (auto* label = earnedCoinText.Get()) {
    label->SetText(std::to_string(payment->earned));
    // The coins count up to what was paid.
    engine::Weak<engine::Label> weak = label;
    engine::tweens::Float(0, static_cast<float>(payment->earned), 0.9f, [weak](float v) {
      if (auto* l = weak.Get()) l->SetText(std::to_string(static_cast<int>(v)));
    })
        .WithDelay(0.25f)
        .WithEase(engine::Ease::OutCubic)
        .BoundTo(*label);
  }
  if (auto* panel = card.Get()) {
    engine::Transform& t = panel->GetTransform();
    t.SetLocalScale({0.6f, 0.6f, 1});
    engine::tweens::Scale(t, {1, 1, 1}, 0.4f).WithEase(engine::Ease::OutBack);
  }
}

}  // namespace game
