#pragma once
// SIGINT and SIGTERM as quit requests the frame loop reads, in a window or
// headless alike. The signals are blocked while an instance lives (for the
// thread that made it and every thread started after, such as SDL's), so
// they wait as pending until Take() collects them: no handler, nothing
// process-wide to share, and the quit goes through the normal clean path.
#include <signal.h>

namespace app {

class QuitSignals {
 public:
  // Make it before any other thread starts.
  QuitSignals();
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  // The quit signal that arrived since the last call (SIGINT or SIGTERM), or 0.
  int Take();

 private:
  sigset_t quit_;
  sigset_t previous_;
};

}  // namespace app
