#pragma once
// What happened in each run, for the per-run line on standard output and the
// JSON summary. Fed by the app from the game's channels.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct RunRecord {
  int level = 0;  // the number the screen shows
  std::string outcome;  // "won" or "lost"
  int batteriesAtFinish = 0;
  int coins = 0;
  double simSeconds = 0;
  int64_t frames = 0;
  std::optional<int> balanceAfter;  // the coin balance once the run's screens are done
  int keys = 0;        // keys that landed on the key counter in the run
  int spent = 0;       // coins spent since the previous run's screens (menu purchases)
  int wonOutside = 0;  // coins won since then outside the run's own counter (chests, rewards)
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
  void Started(int level, double simTime, int64_t frame);
  void ReachedFinish(int batteries);
  void Ended(bool won, double simTime, int64_t frame);
  // The run's screens are done: its final coin counter and the balance after the reward.
  void ScreensDone(int coins, int balance);
  // Every change of the coin balance, signed; sorts menu spending and wins outside the run.
  void CoinsMoved(int delta);
  void KeyCollected();
  void ChestOpened(int prize);
  void SetStartBalance(int balance) { startBalance_ = balance; }
  void SetCollections(CollectionsState state) { collections_ = std::move(state); }

  int CompletedRuns() const;  // ended and their screens done
  const std::vector<RunRecord>& Runs() const { return runs_; }

  static std::string Line(size_t index, const RunRecord& r);
  // {"seed": S, "runs": [...], "wall_seconds": w}
  std::string SummaryJson(uint64_t seed, double wallSeconds) const;
  bool WriteSummary(const std::filesystem::path& path, uint64_t seed, double wallSeconds) const;

 private:
  std::vector<RunRecord> runs_;
  double startTime_ = 0;
  int64_t startFrame_ = 0;
  bool inRun_ = false;
  bool reachedFinish_ = false;
  int pendingSpent_ = 0;
  int pendingWon_ = 0;
  std::optional<int> startBalance_;
  std::optional<CollectionsState> collections_;
  std::vector<std::vector<int>> chests_;  // prizes per chest room visit
  bool chestVisitOpen_ = false;
};

}  // namespace app
