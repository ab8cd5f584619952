/*
 * Keeps one record per run and turns the records into a text line or a JSON summary. Coin moves
 * and purchases gather in pending_; Started moves them into a new run, and ScreensDone adds what
 * came later and closes that run. Between the two, Ended fixes the outcome and the duration.
 * Whatever is still pending when the summary is made appears under "after_last_run".
 */
#include "app/RunLog.h"

#include "engine/core/AtomicFile.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

namespace app {

// A run stays open until balanceAfter is set, which is later than the end of inRun_. Bonus coins
// and keys that land after Ended therefore still reach the run.
RunRecord* RunLog::OpenRun() {
  if (runs_.empty() || runs_.back().balanceAfter) return nullptr;
  return &runs_.back();
}

// Both totals are kept as positive amounts: a delta of -30 adds 30 to spent. Offline earnings
// arrive here as won too, and OfflineCoins takes them out again, so the order of the two calls
// does not matter.
void RunLog::CoinsMoved(int delta) {
  if (delta < 0) pending_.spent -= delta;
  if (delta > 0) pending_.won += delta;
}

// Looks only at rewards since the last account was closed, so Rewarded has to be called before
// Owned for a granted item; otherwise it is listed as bought.
void RunLog::Owned(const std::string& item) {
  const auto& granted = pending_.rewarded;
  if (std::find(granted.begin(), granted.end(), item) == granted.end()) Bought(item);
}

void RunLog::Started(int level, int batteries, std::string finish, double simTime, int64_t frame) {
  // The menu's account closes with the start: what it spent and won belongs to this run.
  RunRecord r;
  r.level = level;
  r.outcome = "quit";  // until it ends
  r.batteriesAtStart = batteries;
  r.finish = std::move(finish);
  r.spent = pending_.spent;
  r.wonOutside = pending_.won;
  r.bought = std::move(pending_.bought);
  r.rewarded = std::move(pending_.rewarded);
  // Resets the counters and the moved-from lists, so that ScreensDone adds only what happened
  // after the start.
  pending_ = {};
  runs_.push_back(std::move(r));
  startTime_ = simTime;
  startFrame_ = frame;
  inRun_ = true;
  reachedFinish_ = false;
}

void RunLog::ReachedFinish(int batteries) {
  if (!inRun_ || reachedFinish_) return;
  reachedFinish_ = true;
  runs_.back().batteriesAtFinish = batteries;
}

void RunLog::FinishBonus(int coins) {
  if (RunRecord* r = OpenRun()) r->bonus += coins;
}

// Replaces the value instead of adding to it, since the tally reports a running figure, unlike
// FinishBonus.
void RunLog::FinishTally(int coins) {
  if (!runs_.empty() && !runs_.back().balanceAfter) runs_.back().tally = coins;
}

bool RunLog::FinishPaysBonus(const std::string& kind) {
  return kind == "bulb" || kind == "mob" || kind == "vertical" || kind == "fortune";
}

void RunLog::Ended(bool won, double simTime, int64_t frame) {
  // A run ends once; a second end request (a fail area after the chain
  // emptied) changes nothing.
  if (!inRun_) return;
  RunRecord& r = runs_.back();
  r.outcome = won ? "won" : "lost";
  r.simSeconds = simTime - startTime_;
  r.frames = frame - startFrame_;
  inRun_ = false;
}

// Needs Ended first, and works once per run because setting balanceAfter closes it. The pending
// winnings include the payout itself, so it is subtracted: with 120 won and 100 paid, 20 go to
// wonOutside.
void RunLog::ScreensDone(int coins, int paid, int balance) {
  RunRecord* r = OpenRun();
  if (!r || inRun_) return;
  r->coins = coins;
  r->paid = paid;
  r->balanceAfter = balance;
  // Whatever else came in or went out since the start is the run's too (a chest's prize, say).
  r->wonOutside += pending_.won - paid;
  r->spent += pending_.spent;
  for (auto& item : pending_.bought) r->bought.push_back(std::move(item));
  for (auto& item : pending_.rewarded) r->rewarded.push_back(std::move(item));
  pending_ = {};
  // The next chest opened starts a new group of prizes.
  chestVisitOpen_ = false;
}

void RunLog::KeyCollected() {
  if (RunRecord* r = OpenRun()) ++r->keys;
}

void RunLog::PieceMet(const std::string& kind) {
  if (!inRun_) return;
  // The finish is named on its own, as the level's.
  if (!kind.starts_with("finish:")) runs_.back().piecesMet.insert(kind);
}

// Prizes are grouped by visit: 10 and 25, then ScreensDone, then 5 give [[10, 25], [5]].
void RunLog::ChestOpened(int prize) {
  if (!chestVisitOpen_) chests_.emplace_back();
  chestVisitOpen_ = true;
  chests_.back().push_back(prize);
}

int RunLog::CompletedRuns() const {
  int n = 0;
  for (const auto& r : runs_) n += r.balanceAfter ? 1 : 0;
  return n;
}

// The index counts from zero and is printed from one. The paid amount appears only when it differs
// from the counter, so a lost run with 80 coins reads "80 coins (0 paid)".
std::string RunLog::Line(size_t index, const RunRecord& r) {
  std::string line = fmt::format("run {}: level {} {}, {} batteries at the start, {} at the finish, {} coins{}, "
                                 "{:.2f} s, {} frames",
                                 index + 1, r.level, r.outcome, r.batteriesAtStart, r.batteriesAtFinish, r.coins,
                                 r.paid == r.coins ? "" : fmt::format(" ({} paid)", r.paid), r.simSeconds, r.frames);
  if (r.spent > 0) line += fmt::format(", {} spent on {}", r.spent, fmt::join(r.bought, ", "));
  if (r.balanceAfter) line += fmt::format(", balance {}", *r.balanceAfter);
  return line;
}

std::string RunLog::SummaryJson(uint64_t seed, double wallSeconds) const {
  // The ordered type keeps keys in insertion order, so the order of the assignments below is the
  // order in the output.
  nlohmann::ordered_json runs = nlohmann::ordered_json::array();
  for (const auto& r : runs_) {
    nlohmann::ordered_json j;
    j["level"] = r.level;
    j["outcome"] = r.outcome;
    j["batteries_at_start"] = r.batteriesAtStart;
    j["spent"] = r.spent;
    j["bought"] = r.bought;
    j["rewarded"] = r.rewarded;
    j["batteries_at_finish"] = r.batteriesAtFinish;
    j["coins"] = r.coins;
    j["paid"] = r.paid;
    // Rounded so the same run prints the same text everywhere.
    j["sim_seconds"] = std::round(r.simSeconds * 1000.0) / 1000.0;
    j["frames"] = r.frames;
    if (r.balanceAfter) j["balance_after"] = *r.balanceAfter;
    j["keys"] = r.keys;
    j["won_outside"] = r.wonOutside;
    j["finish"] = r.finish;
    if (FinishPaysBonus(r.finish)) {
      j["bonus"] = r.bonus;
      j["tally"] = r.tally;
    }
    j["pieces_met"] = r.piecesMet;
    runs.push_back(std::move(j));
  }
  nlohmann::ordered_json root;
  root["version"] = VOLTCHAIN_VERSION;
  root["seed"] = seed;
  root["starting_balance"] = startingBalance_;
  root["offline_coins"] = offlineCoins_;
  root["runs"] = std::move(runs);
  nlohmann::ordered_json after;
  after["spent"] = pending_.spent;
  after["bought"] = pending_.bought;
  after["rewarded"] = pending_.rewarded;
  after["won"] = pending_.won;
  root["after_last_run"] = std::move(after);
  // Left out when no closing balance was set, as are the collection keys below without
  // SetCollections.
  if (closingBalance_) root["closing_balance"] = *closingBalance_;
  nlohmann::ordered_json upgrades = nlohmann::ordered_json::object();
  for (const auto& [name, level] : upgrades_) upgrades[name] = level;
  root["upgrades"] = std::move(upgrades);
  if (collections_) {
    root["skins_owned"] = collections_->skinsOwned;
    root["skin_equipped"] = collections_->skinEquipped;
    root["stations_unlocked"] = collections_->stationsUnlocked;
    root["rank"] = collections_->rank;
  }
  root["chests"] = chests_;
  root["wall_seconds"] = std::round(wallSeconds * 1000.0) / 1000.0;
  return root.dump(2) + "\n";
}

bool RunLog::WriteSummary(const std::filesystem::path& path, uint64_t seed, double wallSeconds) const {
  // An empty result from the writer counts as success.
  return engine::WriteFileAtomically(path, SummaryJson(seed, wallSeconds)).empty();
}

}  // namespace app
