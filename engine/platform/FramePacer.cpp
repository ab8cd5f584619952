/*
 * Sleeps to a deadline that moves on by whole periods, so small delays do not add up.
 */
#include "engine/platform/FramePacer.h"

#include <thread>

namespace engine {

void FramePacer::SetTargetFps(double fps) {
  period_ = fps > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps))
                    : Clock::duration::zero();
  next_ = Clock::now() + period_;
}

double FramePacer::Wait() {
  if (period_ > Clock::duration::zero()) {
    if (Clock::now() < next_) std::this_thread::sleep_until(next_);
    const Clock::time_point now = Clock::now();
    // With a 16 ms period, 3 ms late keeps the old schedule; 20 ms late restarts it from now.
    next_ = now - next_ > period_ ? now + period_ : next_ + period_;
  }
  const Clock::time_point now = Clock::now();
  const double elapsed = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  return elapsed;
}

}  // namespace engine
