#pragma once
// Bounds that make every session end, whatever the content or the input: a
// run lasting longer than any real level is lost, and a headless session in
// which nothing happens any more (no run starts or ends) is over. Times are
// simulated seconds, so a replay meets the same bounds as its recording.
#include <optional>

namespace app {

class SessionLimits {
 public:
  static constexpr double kMaxRunSeconds = 300.0;
  static constexpr double kMaxIdleSeconds = 120.0;

  void RunStarted(double now);
  void RunEnded(double now);
  // The run's screens are done, or the player did something that counts.
  void Progress(double now);

  // True once, when the run in progress has lasted longer than kMaxRunSeconds.
  bool RunOverdue(double now);
  // No run in progress and nothing happened for kMaxIdleSeconds.
  bool Idle(double now) const;

 private:
  std::optional<double> runStart_;
  bool overdueReported_ = false;
  double lastProgress_ = 0;
};

}  // namespace app
