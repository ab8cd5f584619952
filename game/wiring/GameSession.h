#pragma once
// The game as the app runs it: its data assets, its scenes ("Game" and one
// per level, built from the content), the autoplay when asked for, and the
// moments the app reports on (a run starts, reaches a finish, ends, and its
// screens are done).
#include "game/art/LevelLook.h"
#include "game/wiring/GameAssets.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Runtime;
}

namespace game {

struct ContentSet;
class LocalPublisherSdk;

struct GameSessionOptions {
  // Adds the built-in player to the runtime's Input.
  bool autoplay = false;
  // The stand-in SDK whose visuals the screens show (a window); none headless.
  LocalPublisherSdk* sdkVisuals = nullptr;
  // Plays in this A/B cohort instead of the stored one (see Cohort.h).
  std::optional<std::string> cohort;
};

class GameSession {
 public:
  GameSession(engine::Runtime& runtime, const ContentSet& content, GameSessionOptions options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  GameAssets& Assets() { return assets_; }

  // The level number the screen shows.
  void OnRunStarted(std::function<void(int level)> f) { runStarted_ = std::move(f); }
  // The chain's length when it reached a finish.
  void OnReachedFinish(std::function<void(int batteries)> f) { reachedFinish_ = std::move(f); }
  void OnRunEnded(std::function<void(bool won)> f) { runEnded_ = std::move(f); }
  // The run's screens are done (the next "Game" load began): the run's coin
  // counter as it stood then (coins still flying at the end land on the
  // result screen) and the coin balance after the reward was paid.
  void OnScreensDone(std::function<void(int coins, int balance)> f) { screensDone_ = std::move(f); }

 private:
  struct Impl;
  GameAssets assets_;
  LevelLook look_;
  std::unique_ptr<Impl> impl_;
  std::function<void(int)> runStarted_;
  std::function<void(int)> reachedFinish_;
  std::function<void(bool)> runEnded_;
  std::function<void(int, int)> screensDone_;
};

}  // namespace game
