// A quit signal waits for the game to take it; a game caught in long work
// that does not is stopped, so that no session outlives its quit.
#include "app/QuitSignals.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Runs `body` in a child with its own quit signals; its exit code, or -1.
template <class F>
int InChild(F body) {
  const pid_t child = ::fork();
  if (child == 0) {
    body();
    ::_exit(0);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(QuitSignalsTest, ASignalTakenInTimeQuitsNormallyOneNeverTakenStopsTheProcess) {
  EXPECT_EQ(InChild([] {
              app::QuitSignals signals(0.3);
              ::kill(::getpid(), SIGTERM);
              std::this_thread::sleep_for(150ms);
              if (signals.Take() != SIGTERM) ::_exit(5);
              std::this_thread::sleep_for(600ms);  // taken: nothing stops it
            }),
            0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(InChild([] {
              app::QuitSignals signals(0.3);
              ::kill(::getpid(), SIGINT);
              std::this_thread::sleep_for(10s);  // a frame that never ends
              ::_exit(6);
            }),
            1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

}  // namespace
