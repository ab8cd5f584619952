#pragma once
// The voltchain program: opens the save data and the content, builds the
// runtime with its subsystems, and runs the frame loop in a window or
// headless, with the autoplay, screenshots, replays and the run summary.
#include "app/Options.h"

#include <memory>

namespace app {

class GameApp {
 public:
  explicit GameApp(Options options);
  ~GameApp();
  // The process exit code.
  int Run();

 private:
  struct State;
  Options options_;
  std::unique_ptr<State> state_;
};

}  // namespace app
