#include "app/RunLog.h"

#include "engine/core/AtomicFile.h"

#include <cmath>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

namespace app {

void RunLog::Started(int level, double simTime, int64_t frame) {
  RunRecord r;
  r.level = level;
  runs_.push_back(r);
  startTime_ = simTime;
  startFrame_ = frame;
  inRun_ = true;
  reachedFinish_ = false;
}

void RunLog::StartedWith(int batteries, int spent, std::vector<std::string> bought,
                         std::vector<std::string> rewarded) {
  if (!inRun_) return;
  RunRecord& r = runs_.back();
  r.batteriesAtStart = batteries;
  r.spent = spent;
  r.bought = std::move(bought);
  r.rewarded = std::move(rewarded);
}

void RunLog::ReachedFinish(int batteries) {
  if (!inRun_ || reachedFinish_) return;
  reachedFinish_ = true;
  runs_.back().batteriesAtFinish = batteries;
}

void RunLog::SetFinish(std::string kind) {
  if (inRun_) runs_.back().finish = std::move(kind);
}

void RunLog::FinishBonus(int coins) {
  if (!runs_.empty() && !runs_.back().balanceAfter) runs_.back().bonus += coins;
}

bool RunLog::FinishPaysBonus(const std::string& kind) {
  return kind == "mob" || kind == "vertical" || kind == "fortune";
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

void RunLog::ScreensDone(int coins, int balance) {
  for (auto it = runs_.rbegin(); it != runs_.rend(); ++it) {
    if (it->outcome.empty()) continue;
    if (!it->balanceAfter) {
      it->coins = coins;
      it->balanceAfter = balance;
      // A won run pays its counter in; the rest of what came in was won outside it.
      const int paid = it->outcome == "won" ? coins : 0;
      it->wonOutside = pendingWon_ - paid;
      pendingWon_ = 0;
      chestVisitOpen_ = false;
    }
    return;
  }
}

void RunLog::CoinsMoved(int delta) {
  // What leaves the balance is counted as spent on the menu by the session.
  if (delta > 0) pendingWon_ += delta;
}

void RunLog::KeyCollected() {
  if (!runs_.empty() && !runs_.back().balanceAfter) ++runs_.back().keys;
}

void RunLog::PieceMet(const std::string& kind) {
  if (!inRun_) return;
  // The finish is named on its own, as the level's.
  if (!kind.starts_with("finish:")) runs_.back().piecesMet.insert(kind);
}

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

std::string RunLog::Line(size_t index, const RunRecord& r) {
  std::string line = fmt::format("run {}: level {} {}, {} batteries at the start, {} at the finish, {} coins, {:.2f} s, "
                                 "{} frames",
                                 index + 1, r.level, r.outcome, r.batteriesAtStart, r.batteriesAtFinish, r.coins,
                                 r.simSeconds, r.frames);
  if (r.spent > 0) line += fmt::format(", {} spent on {}", r.spent, fmt::join(r.bought, ", "));
  if (r.balanceAfter) line += fmt::format(", balance {}", *r.balanceAfter);
  return line;
}

std::string RunLog::SummaryJson(uint64_t seed, double wallSeconds) const {
  nlohmann::ordered_json runs = nlohmann::ordered_json::array();
  for (const auto& r : runs_) {
    if (r.outcome.empty()) continue;  // a run cut short by quitting has no outcome
    nlohmann::ordered_json j;
    j["level"] = r.level;
    j["outcome"] = r.outcome;
    j["batteries_at_start"] = r.batteriesAtStart;
    j["spent"] = r.spent;
    j["bought"] = r.bought;
    j["rewarded"] = r.rewarded;
    j["batteries_at_finish"] = r.batteriesAtFinish;
    j["coins"] = r.coins;
    // Rounded so the same run prints the same text everywhere.
    j["sim_seconds"] = std::round(r.simSeconds * 1000.0) / 1000.0;
    j["frames"] = r.frames;
    if (r.balanceAfter) j["balance_after"] = *r.balanceAfter;
    j["keys"] = r.keys;
    j["won_outside"] = r.wonOutside;
    j["finish"] = r.finish;
    if (FinishPaysBonus(r.finish)) j["bonus"] = r.bonus;
    j["pieces_met"] = r.piecesMet;
    runs.push_back(std::move(j));
  }
  nlohmann::ordered_json root;
  root["seed"] = seed;
  root["starting_balance"] = startingBalance_;
  root["offline_coins"] = offlineCoins_;
  root["runs"] = std::move(runs);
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
  return engine::WriteFileAtomically(path, SummaryJson(seed, wallSeconds)).empty();
}

}  // namespace app
