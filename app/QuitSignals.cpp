/*
 * Turns SIGINT and SIGTERM into a value that Take hands out once, while a watcher thread ends the
 * process if nobody takes it in time. Watch collects the signals with sigtimedwait and passes them
 * on through the atomic arrived_.
 */
#include "app/QuitSignals.h"

#include <pthread.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace app {

QuitSignals::QuitSignals(double takeWithinSeconds) : takeWithin_(takeWithinSeconds) {
  sigemptyset(&quit_);
  sigaddset(&quit_, SIGINT);
  sigaddset(&quit_, SIGTERM);
  // Must come before the thread starts: the watcher inherits this mask, and sigtimedwait needs the
  // signals blocked.
  pthread_sigmask(SIG_BLOCK, &quit_, &previous_);
  watcher_ = std::thread([this] { Watch(); });
}

QuitSignals::~QuitSignals() {
  stop_ = true;
  watcher_.join();
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

int QuitSignals::Take() { return arrived_.exchange(0); }

void QuitSignals::Watch() {
  using Clock = std::chrono::steady_clock;
  Clock::time_point since{};
  // Short waits, so that the destructor is heard soon.
  const timespec tick{0, 100'000'000};
  while (!stop_) {
    const int signal = sigtimedwait(&quit_, nullptr, &tick);
    // Only a signal that finds the slot empty starts the clock, so repeating it does not postpone
    // the deadline.
    if (signal > 0 && arrived_.exchange(signal) == 0) since = Clock::now();
    if (arrived_ == 0 || std::chrono::duration<double>(Clock::now() - since).count() < takeWithin_) continue;
    std::fprintf(stderr,
                 "voltchain: SIG%s received, but the game has not come back to take it for %.0f s: it is stopped "
                 "where it stands; every save made so far is kept\n",
                 sigabbrev_np(arrived_), takeWithin_);
    std::fflush(stderr);
    ::_exit(1);
  }
}

}  // namespace app
