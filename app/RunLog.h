#pragma once
// What happened in each run, for the per-run line on standard output and the
// JSON summary. Fed by the app from the game's channels.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace app {

struct RunRecord {
  int level = 0;  // the number the screen shows
  std::string outcome;  // "won" or "lost"
  int batteriesAtStart = 0;
  int spent = 0;  // coins paid on the menu before this run
  std::vector<std::string> bought;
  std::vector<std::string> rewarded;  // granted for a watched video before this run
  int batteriesAtFinish = 0;
  int coins = 0;
  double simSeconds = 0;
  int64_t frames = 0;
  std::optional<int> balanceAfter;  // the coin balance once the run's screens are done
  int keys = 0;        // keys that landed on the key counter in the run
  // Coins won since the previous run's screens outside this run's own counter and the
  // offline earnings (chest prizes, video rewards on the menu).
  int wonOutside = 0;
  std::string finish;  // the level's finish kind
  int bonus = 0;       // coins the finish itself paid, part of `coins`
  int tally = 0;       // the coins the finish's tally showed last
  std::set<std::string> piecesMet;  // the kinds of level piece the chain touched
};

// Where the collections stand when the session ends.
struct CollectionsState {
  std::vector<int> skinsOwned;
  int skinEquipped = 0;
  std::vector<std::string> stationsUnlocked;
  int rank = 0;
};

class RunLog {
 public:
  // The balance when the game started, before any offline earnings.
  void SetStartingBalance(int balance) { startingBalance_ = balance; }
  // Offline earnings also move the balance: they are reported on their own, not as won outside.
  void OfflineCoins(int coins) {
    offlineCoins_ += coins;
    pendingWon_ -= coins;
  }
  // Levels of the upgrades at the end, by name.
  void SetUpgrades(std::map<std::string, int> levels) { upgrades_ = std::move(levels); }

  void Started(int level, double simTime, int64_t frame);
  // What the menu did before the run that just started.
  void StartedWith(int batteries, int spent, std::vector<std::string> bought, std::vector<std::string> rewarded);
  void ReachedFinish(int batteries);
  void SetFinish(std::string kind);
  // Coins of the finish's own prize as they count (until the run's screens are done).
  void FinishBonus(int coins);
  // The coins the finish's tally shows now.
  void FinishTally(int coins);
  // The finish kinds that pay a prize of their own, reported as "bonus".
  static bool FinishPaysBonus(const std::string& kind);
  void Ended(bool won, double simTime, int64_t frame);
  // The run's screens are done: its final coin counter and the balance after the reward.
  void ScreensDone(int coins, int balance);
  // Every change of the coin balance, signed; gathers what is won outside the runs.
  void CoinsMoved(int delta);
  void KeyCollected();
  // A battery of the chain met a piece of `kind` during the run (the finish, "finish:<kind>", is not counted).
  void PieceMet(const std::string& kind);
  void ChestOpened(int prize);
  void SetCollections(CollectionsState state) { collections_ = std::move(state); }

  int CompletedRuns() const;  // ended and their screens done
  const std::vector<RunRecord>& Runs() const { return runs_; }

  static std::string Line(size_t index, const RunRecord& r);
  // {"seed": S, "starting_balance": B, "offline_coins": O, "runs": [...], "upgrades": {...}, "wall_seconds": w}
  std::string SummaryJson(uint64_t seed, double wallSeconds) const;
  bool WriteSummary(const std::filesystem::path& path, uint64_t seed, double wallSeconds) const;

 private:
  std::vector<RunRecord> runs_;
  int startingBalance_ = 0;
  int offlineCoins_ = 0;
  std::map<std::string, int> upgrades_;
  double startTime_ = 0;
  int64_t startFrame_ = 0;
  bool inRun_ = false;
  bool reachedFinish_ = false;
  int pendingWon_ = 0;
  std::optional<CollectionsState> collections_;
  std::vector<std::vector<int>> chests_;  // prizes per chest room visit
  bool chestVisitOpen_ = false;
};

}  // namespace app
