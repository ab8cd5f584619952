/*
 * Holds an upgrade's price, level and value in memory and mirrors them to Preferences. OnActivate
 * ties Reset to the reset event and then loads; after that Increase, Decrease and Reset change the
 * fields and save them at once. A subclass can adjust the value in AfterLoad and AfterIncrease,
 * which run after the record is read or written, so the value in memory may differ from the stored
 * one.
 */
#include "game/economy/Upgrade.h"

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "framework/events/GameEventBase.h"
#include "game/economy/Currency.h"
#include "game/content/GameConfigs.h"

#include <charconv>
#include <vector>

#include <fmt/format.h>

namespace game {

using engine::Preferences;

namespace {

// Yields at least one field and keeps empty ones: an empty text gives one, and "250,1," gives
// three with the last empty.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> out(1);
  for (char c : text) {
    if (c == separator) {
      out.emplace_back();
    } else {
      out.back() += c;
    }
  }
  return out;
}

// Accepts a field only if the number takes up all of it: "12" passes, while "12x", " 12", an empty
// field or a number too large for T give nothing.
template <class T>
std::optional<T> ParseWhole(const std::string& field) {
  T value{};
  const char* end = field.data() + field.size();
  auto [ptr, ec] = std::from_chars(field.data(), end, value);
  if (field.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<UpgradeRecord> UpgradeRecord::Parse(const std::string& text) {
  const auto fields = Split(text, ',');
  if (fields.size() != 3) return std::nullopt;
  const auto price = ParseWhole<int>(fields[0]);
  const auto level = ParseWhole<int>(fields[1]);
  const auto value = ParseWhole<float>(fields[2]);
  if (!price || !level || !value) return std::nullopt;
  return UpgradeRecord{*price, *level, *value};
}

std::string UpgradeRecord::Format() const {
  // Up to seven significant digits; a whole number has no decimal point.
  return fmt::format("{},{},{:.7g}", requiredUpgradeCurrency, currentLevel, currentValue);
}

Upgrade::Upgrade(std::string assetName, std::string prefKey, std::string shopName)
    : DataAsset(std::move(assetName)), prefKey_(std::move(prefKey)), shopName_(std::move(shopName)) {}

int Upgrade::BasePrice() const { return Configs ? Configs->RequiredUpdateCurrency() : 250; }

void Upgrade::OnActivate() {
  if (onLevelReset) resetSubscription_ = onLevelReset->Subscribe([this] { Reset(); });
  if (requiredUpgradeCurrency_ == 0) requiredUpgradeCurrency_ = BasePrice();
  Load();
}

void Upgrade::OnDeactivate() { resetSubscription_.Dispose(); }

void Upgrade::Load() {
  const UpgradeRecord fresh{BasePrice(), 1, 0};
  UpgradeRecord record = fresh;
  if (Preferences::HasKey(prefKey_)) {
    const std::string text = Preferences::GetString(prefKey_, fresh.Format());
    // Load leaves the main key as it is, but the next Save overwrites it, so a text that fails to
    // parse is first copied to a key of its own.
    if (auto parsed = UpgradeRecord::Parse(text)) {
      record = *parsed;
    } else {
      // Keep what was there, so the player's level can be mended by hand; play on from level 1.
      Preferences::SetString(DamagedRecordKey(), text);
      engine::Log::Warning("The stored {} upgrade \"{}\" under \"{}\" cannot be read; it starts again from level 1. "
                           "The old text is kept under \"{}\".",
                           shopName_, text, prefKey_, DamagedRecordKey());
    }
  }
  requiredUpgradeCurrency_ = record.requiredUpgradeCurrency;
  currentLevel_ = record.currentLevel;
  currentValue_ = record.currentValue;
  AfterLoad();
}

void Upgrade::Save() {
  Preferences::SetString(prefKey_, UpgradeRecord{requiredUpgradeCurrency_, currentLevel_, currentValue_}.Format());
}

void Upgrade::Increase(float increaseValue, bool isEarnFree) {
  // The price and the level it bought are saved as one.
  Preferences::Transaction save;
  currentValue_ += increaseValue;
  // Charges the price from before the rise below; with the steps swapped the player would pay for
  // the level after this one.
  if (!isEarnFree && currency) currency->AddCurrency(-requiredUpgradeCurrency_);
  const int level = currentLevel_;
  // The step grows with the level: from a base of 250 the price runs 250, 500, 1000, 1750 at
  // levels 1 to 4.
  requiredUpgradeCurrency_ += level * BasePrice();
  currentLevel_ = level + 1;
  Save();
  AfterIncrease();
  levelGained_.OnNext(isEarnFree);
}

void Upgrade::Decrease(float decreaseValue) {
  // Only the value drops; level, price and currency stay as they are.
  currentValue_ -= decreaseValue;
  Save();
}

void Upgrade::Reset() {
  currentValue_ = 0;
  currentLevel_ = 1;
  requiredUpgradeCurrency_ = BasePrice();
  Save();
}

void UpgradeBatteryPower::AfterIncrease() {
  // In memory only: the record keeps the value as bought until the next save.
  if (Configs && CurrentValue() >= Configs->BatteryPower()) SetCurrentValue(Configs->MAXBatteryPower());
}

void UpgradeOfflineEarning::AfterLoad() {
  // A fresh record carries 0, so 0 is taken as not yet set and replaced by the configured first
  // value, in memory only.
  if (CurrentValue() == 0 && gameConfigs) SetCurrentValue(static_cast<float>(gameConfigs->OfflineEarningFirstValue()));
}

}  // namespace game
