#pragma once
// The voltchain program: opens the save data and the content, builds the
// runtime with its subsystems, and runs the frame loop in a window or
// headless, with the autoplay, screenshots, replays and the run summary.
#include "app/Options.h"

#include <memory>

namespace app {

class QuitSignals;

class GameApp {
 public:
  // `quitSignals` outlives the game and was made before any thread started.
  GameApp(Options options, QuitSignals& quitSignals);
  ~GameApp();
  // The process exit code.
  int Run();

 private:
  struct State;
  // Ends the session as a quit does: the game's last writes, then the
  // runtime, window and services; the store stays open to be asked.
  void TearDown();

  Options options_;
  QuitSignals& quitSignals_;
  std::unique_ptr<State> state_;
};

}  // namespace app
