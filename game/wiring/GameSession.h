#pragma once
// The game as the app runs it: its data assets, its scenes ("Game" and one
// per level, built from the content), the autoplay when asked for, and the
// moments the app reports on (a run starts, reaches a finish, ends, and its
// screens are done).
#include "game/art/LevelLook.h"
#include "game/battery/ChainPieces.h"
#include "game/wiring/GameAssets.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Runtime;
class WallClock;
}

namespace game {

struct ContentSet;
class LocalPublisherSdk;

// What the level's pieces and finishes are wired to: the assets' channels, and
// a prize that flies to the coin counter in force and reaches the run's bonus
// channel coin by coin.
ChainPieceWiring FinishWiring(const GameAssets& assets);

struct GameSessionOptions {
  // Adds the built-in player to the runtime's Input.
  bool autoplay = false;
  // The stand-in SDK whose visuals the screens show (a window); none headless.
  LocalPublisherSdk* sdkVisuals = nullptr;
  // The time of day for offline earnings; none pays nothing and stores no quit time.
  const engine::WallClock* wallClock = nullptr;
  // Plays in this A/B cohort instead of the stored one (see Cohort.h).
  std::optional<std::string> cohort;
  // The save file was found damaged and kept aside at start: the screens say so once.
  bool saveWasDamaged = false;
};

// A run as it starts.
struct RunStart {
  int level = 0;        // the number the screen shows
  int batteries = 0;    // the chain at the start tap
  std::string finish;   // the level's finish kind
};

// A run's screens are done.
struct RunPayout {
  int coins = 0;    // the run's coin counter as it stood then
  int paid = 0;     // what its result screen paid into the balance
  int balance = 0;  // the coin balance after it
};

class GameSession {
 public:
  GameSession(engine::Runtime& runtime, const ContentSet& content, GameSessionOptions options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  GameAssets& Assets() { return assets_; }

  void OnRunStarted(std::function<void(const RunStart&)> f) { runStarted_ = std::move(f); }
  // An upgrade level or a station was bought (`rewarded` false) or granted for a
  // video; the menu's five batteries for a video are "reward-batteries".
  void OnMenuItem(std::function<void(const std::string& item, bool rewarded)> f) { menuItem_ = std::move(f); }
  // Coins paid at start for the hours the game was closed (the change of the balance).
  void OnOfflineEarnings(std::function<void(int coins)> f) { offlineEarnings_ = std::move(f); }
  // The chain's length when it reached a finish.
  void OnReachedFinish(std::function<void(int batteries)> f) { reachedFinish_ = std::move(f); }
  void OnRunEnded(std::function<void(bool won)> f) { runEnded_ = std::move(f); }
  // Coins of a finish's own prize as they count for the run (they are part of its counter).
  void OnFinishBonus(std::function<void(int coins)> f) { finishBonus_ = std::move(f); }
  // The coins the finish's tally shows, each time they change.
  void OnFinishTally(std::function<void(int coins)> f) { finishTally_ = std::move(f); }
  // The run's screens are done and the next "Game" has loaded: the run's coin
  // counter as it stood when the reload was asked for (coins still flying at
  // the end land on the result screen), what was paid for it (a video's reward
  // pays as the panel moves on) and the balance after.
  void OnScreensDone(std::function<void(const RunPayout&)> f) { screensDone_ = std::move(f); }

 private:
  struct Impl;
  GameAssets assets_;
  LevelLook look_;
  std::unique_ptr<Impl> impl_;
  std::function<void(const RunStart&)> runStarted_;
  std::function<void(const std::string&, bool)> menuItem_;
  std::function<void(int)> offlineEarnings_;
  std::function<void(int)> reachedFinish_;
  std::function<void(bool)> runEnded_;
  std::function<void(int)> finishBonus_;
  std::function<void(int)> finishTally_;
  std::function<void(const RunPayout&)> screensDone_;
};

}  // namespace game
