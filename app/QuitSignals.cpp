/*
 * Holds back two signals through the thread's signal mask, polls for them, and restores the old
 * mask at the end.
 */
#include "app/QuitSignals.h"

#include <pthread.h>

#include <ctime>

namespace app {

QuitSignals::QuitSignals() {
  sigemptyset(&quit_);
  sigaddset(&quit_, SIGINT);
  sigaddset(&quit_, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &quit_, &previous_);
}

QuitSignals::~QuitSignals() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

int QuitSignals::Take() {
  sigset_t pending;
  sigemptyset(&pending);
  if (sigpending(&pending) != 0 || (!sigismember(&pending, SIGINT) && !sigismember(&pending, SIGTERM))) return 0;
  // The zero timeout makes sigtimedwait return at once instead of waiting.
  const timespec now{0, 0};
  const int signal = sigtimedwait(&quit_, nullptr, &now);
  return signal > 0 ? signal : 0;
}

}  // namespace app
