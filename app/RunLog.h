#pragma once
// What happened in each run, for the per-run line on standard output and the
// JSON summary. Fed by the app from the game's channels.
//
// Every change of the coin balance lands in exactly one account: the offline
// earnings, a run (what the menu spent and won before it, what its result
// screens paid and what else came in until they were done), or, after the
// last run, `after_last_run`. So the summary's figures always add up to its
// closing balance.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace app {

// Coins and purchases moved outside a run's own payout since the last account was closed.
struct MenuMoves {
  int spent = 0;  // coins that left the balance
  int won = 0;    // coins that came in (offline earnings excepted)
  std::vector<std::string> bought;    // paid for with coins, in order
  std::vector<std::string> rewarded;  // granted for a watched video, in order
};

struct RunRecord {
  int level = 0;        // the number the screen shows
  std::string outcome;  // "won", "lost", or "quit" while it was still being played
  int batteriesAtStart = 0;
  int spent = 0;  // coins paid on the menu before this run
  std::vector<std::string> bought;
  std::vector<std::string> rewarded;
  int batteriesAtFinish = 0;
  int coins = 0;  // the run's coin counter
  int paid = 0;   // what its result screens paid into the balance (0 for a lost run)
  double simSeconds = 0;
  int64_t frames = 0;
  std::optional<int> balanceAfter;  // once the run's screens are done
  int keys = 0;                     // keys that landed on the key counter in the run
  // Coins won since the previous run's screens other than this run's payout and
  // the offline earnings (chest prizes, video rewards on the menu).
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
  void SetClosingBalance(int balance) { closingBalance_ = balance; }
  // Offline earnings also move the balance: they are reported on their own, not as won.
  void OfflineCoins(int coins) {
    offlineCoins_ += coins;
    pending_.won -= coins;
  }
  // Levels of the upgrades at the end, by name.
  void SetUpgrades(std::map<std::string, int> levels) { upgrades_ = std::move(levels); }

  // Every change of the coin balance, signed.
  void CoinsMoved(int delta);
  void Bought(std::string item) { pending_.bought.push_back(std::move(item)); }
  void Rewarded(std::string item) { pending_.rewarded.push_back(std::move(item)); }
  // A skin or station found newly owned in the save data: bought, unless a video granted it.
  void Owned(const std::string& item);

  void Started(int level, int batteries, std::string finish, double simTime, int64_t frame);
  void ReachedFinish(int batteries);
  // Coins of the finish's own prize as they count (until the run's screens are done).
  void FinishBonus(int coins);
  // The coins the finish's tally shows now.
  void FinishTally(int coins);
  // The finish kinds that pay a prize of their own, reported as "bonus".
  static bool FinishPaysBonus(const std::string& kind);
  void Ended(bool won, double simTime, int64_t frame);
  // The run's screens are done: its final coin counter, what its result screens
  // paid into the balance, and the balance then.
  void ScreensDone(int coins, int paid, int balance);
  void KeyCollected();
  // A battery of the chain met a piece of `kind` during the run (the finish, "finish:<kind>", is not counted).
  void PieceMet(const std::string& kind);
  void ChestOpened(int prize);
  void SetCollections(CollectionsState state) { collections_ = std::move(state); }

  int CompletedRuns() const;  // ended and their screens done
  const std::vector<RunRecord>& Runs() const { return runs_; }

  static std::string Line(size_t index, const RunRecord& r);
  // {"version": V, "seed": S, "starting_balance": B, "offline_coins": O, "runs": [...],
  //  "after_last_run": {...}, "closing_balance": C, "upgrades": {...}, ..., "wall_seconds": w}
  std::string SummaryJson(uint64_t seed, double wallSeconds) const;
  bool WriteSummary(const std::filesystem::path& path, uint64_t seed, double wallSeconds) const;

 private:
  // The run whose account is still open: started, screens not done.
  RunRecord* OpenRun();

  std::vector<RunRecord> runs_;
  int startingBalance_ = 0;
  std::optional<int> closingBalance_;
  int offlineCoins_ = 0;
  MenuMoves pending_;  // since the last account was closed
  std::map<std::string, int> upgrades_;
  double startTime_ = 0;
  int64_t startFrame_ = 0;
  bool inRun_ = false;  // started and not yet ended
  bool reachedFinish_ = false;
  std::optional<CollectionsState> collections_;
  std::vector<std::vector<int>> chests_;  // prizes per chest room visit
  bool chestVisitOpen_ = false;
};

}  // namespace app
