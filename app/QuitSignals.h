#pragma once
// SIGINT and SIGTERM as quit requests the frame loop reads, in a window or
// headless alike. The signals are blocked while an instance lives (for the
// thread that made it and every thread started after, such as SDL's): made
// first thing in main, a signal sent while the game starts waits until the
// loop takes it, and the quit goes through the normal clean path.
//
// A watcher thread receives them. When the game does not take a quit within
// kTakeWithinSeconds (a frame caught in long work), the watcher ends the
// process itself, exit code 1: every save already made is on disk, as after
// any kill, and a session that cannot end is not left running.
#include <signal.h>

#include <atomic>
#include <thread>

namespace app {

class QuitSignals {
 public:
  static constexpr double kTakeWithinSeconds = 10.0;

  // Make it before any other thread starts. `takeWithinSeconds`: how long a
  // quit may wait to be taken before the process is stopped.
  explicit QuitSignals(double takeWithinSeconds = kTakeWithinSeconds);
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  // The quit signal that arrived since the last call (SIGINT or SIGTERM), or 0.
  int Take();

 private:
  void Watch();

  double takeWithin_;
  sigset_t quit_;
  sigset_t previous_;
  std::atomic<int> arrived_{0};  // a signal not yet taken
  std::atomic<bool> stop_{false};
  std::thread watcher_;
};

}  // namespace app
