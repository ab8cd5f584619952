#pragma once
// The voltchain program: opens the save data and the content, builds the
// runtime with its subsystems, and runs the frame loop in a window or
// headless, with the autoplay, screenshots, replays and the run summary.
#include "app/Options.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace app {

class QuitSignals;

// What the platform under the game adds; the desktop needs none of it.
struct AppPlatform {
  // Makes each save last where files alone do not (see PreferenceStoreOptions::persist).
  std::function<std::string()> persistSaves;
};

class GameApp {
 public:
  // `quitSignals` outlives the game and was made before any thread started.
  GameApp(Options options, QuitSignals& quitSignals, AppPlatform platform = {});
  ~GameApp();
  // Start, the frames until the session ends, and Finish: the process exit code.
  int Run();

  // The same steps for a loop that the platform drives (the browser's
  // animation frames). Start returns an exit code when the session cannot start.
  std::optional<int> Start();
  struct FrameOutcome {
    bool running = true;
    // In a window: the wall time until the next frame is due, when none is yet.
    double idleSeconds = 0;
  };
  // One pass of the loop: the frames due, then a drawn one in a window.
  FrameOutcome Frame();
  // After the last frame: the summary and the recording; the exit code.
  int Finish();

  // The page was hidden and may never come back: saved as a quit would be.
  void Suspend();
  // Back after Suspend: the time away is not made up for with frames.
  void Resume();

 private:
  void AfterSimulatedFrame(double t);
  // Lists in the summary the skins and stations the save data gained since the last look.
  void NoteCollected();

  struct State;
  // Ends the session as a quit does: the game's last writes, then the
  // runtime, window and services; the store stays open to be asked.
  void TearDown();

  Options options_;
  QuitSignals& quitSignals_;
  AppPlatform platform_;
  std::unique_ptr<State> state_;
};

}  // namespace app
