#include "game/economy/Currency.h"

#include "engine/core/Saturating.h"
#include "engine/prefs/Preferences.h"
#include "framework/events/GameEventBase.h"
#include "framework/events/TypedGameEvents.h"

namespace game {

using engine::Preferences;

void Currency::OnActivate() {
  currentCurrency_ = Preferences::GetInt("currency", 250);
  totalEarnedCurrency_ = Preferences::GetInt("totalCurrency", 250);
}

void Currency::AddCurrency(int incrementAmount) {
  // The balance and the lifetime total are saved as one.
  Preferences::Transaction save;
  // 32-bit float product, truncated toward zero. Balances stop at the ends of
  // the 32-bit range rather than wrap.
  const float product = multiplier_ * static_cast<float>(incrementAmount);
  const int delta = engine::SaturatingCast(product);
  onCurrencyChangedBy->Raise(delta);
  SetCurrency(engine::SaturatingAdd(currentCurrency_, delta));
  if (incrementAmount >= 1) {
    totalEarnedCurrency_ = engine::SaturatingAdd(totalEarnedCurrency_, incrementAmount);
    Preferences::SetInt("totalCurrency", totalEarnedCurrency_);
  }
}

void Currency::SetCurrency(int currency) {
  currentCurrency_ = currency;
  onCurrencyChanged->Raise(currency);
  // Listeners may have changed the balance; the store keeps what it is now.
  Preferences::SetInt("currency", currentCurrency_);
}

void Currency::RaiseCurrencyEvent() { onCurrencyChanged->Raise(currentCurrency_); }

void Currency::ResetCurrency() {
  SetCurrency(0);
  onCurrencyReset->Raise();
}

}  // namespace game
