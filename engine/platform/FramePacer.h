#pragma once
// Keeps a frame rate when vsync does not (headless, or a driver that refuses
// a swap interval). A late frame starts a new schedule instead of a burst.
#include <chrono>

namespace engine {

class FramePacer {
 public:
  explicit FramePacer(double targetFps = 60.0) { SetTargetFps(targetFps); }
  // 0 or less: no limit.
  void SetTargetFps(double fps);
  // Sleeps until the next frame is due; returns the seconds since the last call.
  double Wait();

 private:
  using Clock = std::chrono::steady_clock;
  Clock::duration period_{};
  Clock::time_point next_ = Clock::now();
  Clock::time_point last_ = Clock::now();
};

}  // namespace engine
