#include "engine/time/FrameBudget.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Wall clocks jitter around the frame length: a frame that is due within this
// fraction of its length counts as due now (the small debt stays owed), so 60
// draws a second give 60 frames rather than 59 and a double one.
constexpr double kTolerance = 1e-3;
}  // namespace

FrameBudget::FrameBudget(double frameSeconds, int maxFramesPerDraw)
    : frame_(frameSeconds > 0 ? frameSeconds : 1.0 / 60.0), maxFrames_(std::max(1, maxFramesPerDraw)) {}

int FrameBudget::Due(double wallSeconds) {
  if (wallSeconds > 0 && std::isfinite(wallSeconds)) owed_ += wallSeconds;
  const double whole = std::floor(owed_ / frame_ + kTolerance);
  const int frames = static_cast<int>(std::clamp(whole, 0.0, static_cast<double>(maxFrames_)));
  if (whole > maxFrames_) {
    // Past the cap: what could not be simulated now is given up, not carried.
    dropped_ += (whole - maxFrames_) * frame_;
  }
  owed_ -= whole * frame_;
  return frames;
}

void FrameBudget::Refund(int frames) {
  if (frames > 0) owed_ += frames * frame_;
}

double FrameBudget::UntilNext() const { return std::max(0.0, frame_ - owed_); }

}  // namespace engine
