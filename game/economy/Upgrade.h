#pragma once
// The three permanent upgrades bought between runs. Each keeps a level, a
// value and the price of its next level, stored as one text record
// "price,level,value" under its own key, and charges through Currency.
#include "engine/reactive/Observable.h"
#include "engine/scene/DataAsset.h"

#include <optional>
#include <string>

namespace EventArchitecture {
class GameEventBase;
}

namespace game {

class Currency;
class GameConfigs;

class ISkill {
 public:
  virtual ~ISkill() = default;
  virtual float CurrentValue() const = 0;
  virtual void SetCurrentValue(float value) = 0;
  virtual void Increase(float increaseValue, bool isEarnFree) = 0;
  virtual void Decrease(float decreaseValue) = 0;
  virtual void Save() = 0;
  virtual void Load() = 0;
  virtual void Reset() = 0;
};

// One parsed record.
struct UpgradeRecord {
  int requiredUpgradeCurrency = 0;
  int currentLevel = 1;
  float currentValue = 0;

  // Nothing when the text does not split into an integer, an integer and a number.
  static std::optional<UpgradeRecord> Parse(const std::string& text);
  std::string Format() const;
};

class Upgrade : public engine::DataAsset, public ISkill {
 public:
  // `shopName` names the upgrade in the run summary ("battery-count", ...).
  Upgrade(std::string assetName, std::string prefKey, std::string shopName);

  // ---- designer-set ----
  GameConfigs* Configs = nullptr;
  EventArchitecture::GameEventBase* onLevelReset = nullptr;
  Currency* currency = nullptr;

  const std::string& PrefKey() const { return prefKey_; }
  const std::string& ShopName() const { return shopName_; }
  // Where a stored record that could not be read is kept for a person to look at.
  std::string DamagedRecordKey() const { return prefKey_ + ".unreadable"; }

  float CurrentValue() const override { return currentValue_; }
  void SetCurrentValue(float value) override { currentValue_ = value; }
  int CurrentLevel() const { return currentLevel_; }
  void SetCurrentLevel(int level) { currentLevel_ = level; }
  int RequiredUpgradeCurrency() const { return requiredUpgradeCurrency_; }
  void SetRequiredUpgradeCurrency(int price) { requiredUpgradeCurrency_ = price; }

  // Buys one level; a free one (a watched advertisement) charges nothing.
  // Affordability is the caller's test (balance >= RequiredUpgradeCurrency).
  void Increase(float increaseValue, bool isEarnFree) override;
  void Decrease(float decreaseValue) override;
  void Save() override;
  void Load() override;
  void Reset() override;

  // Emits after every level gained, paid or free (true: free).
  engine::Observable<bool> LevelGained() const { return levelGained_.AsObservable(); }

  void OnActivate() override;
  void OnDeactivate() override;

 protected:
  virtual void AfterLoad() {}
  virtual void AfterIncrease() {}
  int BasePrice() const;

 private:
  std::string prefKey_;
  std::string shopName_;
  float currentValue_ = 0;
  int currentLevel_ = 1;
  int requiredUpgradeCurrency_ = 0;
  engine::Subject<bool> levelGained_;
  engine::Subscription resetSubscription_;
};

// Read at run start: a run begins with CurrentLevel - 1 extra batteries.
class UpgradeBatteryCount : public Upgrade {
 public:
  UpgradeBatteryCount() : Upgrade("UpgradeBatteryCount", "upgradeStartUnitKey", "battery-count") {}
};

// A purchase also moves the batteries to the next model (the shop does that).
class UpgradeBatteryPower : public Upgrade {
 public:
  UpgradeBatteryPower() : Upgrade("UpgradeBatteryPower", "upgradeProduceSpeedKey", "battery-power") {}

 protected:
  void AfterIncrease() override;
};

// Its value is the coins paid per whole hour the game was closed.
class UpgradeOfflineEarning : public Upgrade {
 public:
  UpgradeOfflineEarning() : Upgrade("UpgradeOfflineEarning", "upgradeOfflineEarningKey", "offline-earning") {}
  GameConfigs* gameConfigs = nullptr;

 protected:
  void AfterLoad() override;
};

}  // namespace game
