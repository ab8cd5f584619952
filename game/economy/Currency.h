#pragma once
// The coin balance and the lifetime total, persisted under "currency" and
// "totalCurrency" and written through on every change.
#include "engine/scene/DataAsset.h"

namespace EventArchitecture {
class GameEventBase;
class IntGameEvent;
}  // namespace EventArchitecture

namespace game {

class Currency : public engine::DataAsset {
 public:
  Currency() : DataAsset("Currency") {}

  EventArchitecture::IntGameEvent* onCurrencyChanged = nullptr;
  EventArchitecture::GameEventBase* onCurrencyReset = nullptr;
  EventArchitecture::IntGameEvent* onCurrencyChangedBy = nullptr;

  int CurrentCurrency() const { return currentCurrency_; }
  int TotalEarnedCurrency() const { return totalEarnedCurrency_; }
  float Multiplier() const { return multiplier_; }
  void SetMultiplier(float m) { multiplier_ = m; }

  // Earn (positive) or spend (negative). Nothing refuses a negative balance:
  // callers test affordability (balance >= price) first.
  void AddCurrency(int incrementAmount);
  void SetCurrency(int currency);
  void RaiseCurrencyEvent();
  void ResetCurrency();

  void OnActivate() override;

 private:
  float multiplier_ = 1.0f;
  int totalEarnedCurrency_ = 0;
  int currentCurrency_ = 0;
};

}  // namespace game
