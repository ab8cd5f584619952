#include "game/wiring/SaveDataRanges.h"

#include "engine/time/WallClock.h"
#include "game/art/CostumeZoningHandler.h"
#include "game/content/ContentLimits.h"
#include "game/content/ContentSet.h"
#include "game/content/TuningRanges.h"
#include "game/economy/ChestRoom.h"
#include "game/economy/SkinShop.h"
#include "game/economy/Upgrade.h"
#include "game/services/Cohort.h"
#include "game/ui/Leaderboard.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace game {

namespace {

// The battery-count level is the chain a run starts with, spawned in one
// frame: a thousand batteries is the most it is built (and benchmarked) to
// carry. Each level adds at most the tuning's largest increase to a value.
constexpr int kMostUpgradeLevel = 1000;

std::string UpgradeRecordProblem(const std::string& text) {
  const auto record = UpgradeRecord::Parse(text);
  if (!record) return "not a record of price, level and value";
  if (record->currentLevel < 1 || record->currentLevel > kMostUpgradeLevel)
    return fmt::format("level {}, not from 1 to {}", record->currentLevel, kMostUpgradeLevel);
  if (record->requiredUpgradeCurrency < 0) return fmt::format("a price of {}", record->requiredUpgradeCurrency);
  double increase = 0;
  for (const char* tuning : {"batteryCount", "batteryPowerIncreaseValue", "offlineEarningMultiplier"})
    increase = std::max(increase, TuningRangeOf(tuning).max);
  const double maxValue = TuningRangeOf("offlineEarningFirstValue").max + increase * kMostUpgradeLevel;
  if (!std::isfinite(record->currentValue) || record->currentValue < 0 || record->currentValue > maxValue)
    return fmt::format("a value of {}, not from 0 to {}", record->currentValue, maxValue);
  return {};
}

std::string QuitTimeProblem(const std::string& text) {
  return engine::ParseLocalTime(text) ? std::string() : "not a time of day";
}

std::string CohortProblem(const std::string& text) {
  const auto& known = KnownCohorts();
  return std::find(known.begin(), known.end(), text) != known.end() ? std::string() : "not a cohort of this game";
}

}  // namespace

// The keys as the game's parts store them; a test checks that every key a
// session stores has its range here.
engine::StoredRanges SaveDataRanges(const ContentSet& content) {
  engine::StoredRanges r;
  // Balances stop at the ends of the range rather than wrap; a purchase is
  // only made when it is affordable.
  r.Int("currency", 0, INT_MAX).Int("totalCurrency", 0, INT_MAX);
  // The position is kept within the level table by the level system; here
  // within what any content may hold.
  r.Int("chapter", 0, static_cast<int>(content_limits::kMaxChapters) - 1)
      .Int("level", 0, static_cast<int>(content_limits::kMaxLevelsPerChapter) - 1)
      .Int("virtualLevel", 0, INT_MAX);
  r.Int("keyCount", 0, ChestManager::kChests);
  for (const char* upgrade : {"upgradeStartUnitKey", "upgradeProduceSpeedKey", "upgradeOfflineEarningKey"})
    r.Text(upgrade, UpgradeRecordProblem);
  r.Text("LastLogin", QuitTimeProblem);
  // Skins owned, by number, and the one equipped.
  for (int skin = 0; skin < 2 * SkinManager::kSetSize; ++skin) r.Int(std::to_string(skin), 0, 1);
  r.Int("Skin", 0, 2 * SkinManager::kSetSize - 1);
  for (const auto& station : content.collections.stations) r.Int(station.prefKey, 0, 1);
  r.Int(kPlayerRankKey, 0, kStartRank).Int(kBoardTotalKey, 0, INT_MAX);
  r.Text(kCohortKey, CohortProblem);
  r.Int(CostumeZoningHandler::colorSaveKey, 0, std::max(0, static_cast<int>(content.looks.themes.size()) - 1));
  for (const auto& [id, level] : content.levels)
    for (const std::string& tutorial : level.tutorials) r.Int("tutorial_" + tutorial, 0, 1);
  // Switches stored as 0 (on) or 1 (off), and the launch mark.
  r.Int("sound-enabled", 0, 1).Int("vibrate-enabled", 0, 1).Int("Loading", 0, 1);
  return r;
}

}  // namespace game
