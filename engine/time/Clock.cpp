/*
 * Turns a measured frame time into scaled and unscaled time and pays the scaled part out in fixed
 * steps. BeginFrame comes first, then NextFixedStep until it returns false; the remainder stays in
 * the accumulator for later frames.
 */
#include "engine/time/Clock.h"

#include "engine/runtime/Runtime.h"

#include <algorithm>

namespace engine {

void Clock::BeginFrame(double measuredDelta) {
  ++frameCount_;
  // The cap comes before the scale: with a cap of 0.1, a 0.5 s frame at scale 2 advances scaled
  // time by 0.2.
  unscaledDelta_ = std::clamp(measuredDelta, 0.0, maxDelta_);
  delta_ = unscaledDelta_ * timeScale_;
  time_ += delta_;
  unscaledTime_ += unscaledDelta_;
  accumulator_ += delta_;
}

bool Clock::NextFixedStep() {
  // A tiny tolerance keeps 3 x (1/60 s) from missing a 0.02 s step by rounding.
  if (accumulator_ + 1e-9 < kFixedDelta) {
    inFixedStep_ = false;
    return false;
  }
  accumulator_ -= kFixedDelta;
  // The tolerance can let a step start slightly early, leaving a tiny negative rest.
  if (accumulator_ < 0) accumulator_ = 0;
  fixedTime_ += kFixedDelta;
  ++fixedSteps_;
  inFixedStep_ = true;
  return true;
}

namespace {
Clock& C() { return Runtime::Current().GetClock(); }
}  // namespace

float Time::DeltaTime() { return C().DeltaTime(); }
float Time::UnscaledDeltaTime() { return C().UnscaledDeltaTime(); }
double Time::TimeSinceStart() { return C().Time(); }
double Time::UnscaledTime() { return C().UnscaledTime(); }
int64_t Time::FrameCount() { return C().FrameCount(); }
bool Time::InFixedStep() { return C().InFixedStep(); }
float Time::TimeScale() { return C().TimeScale(); }
void Time::SetTimeScale(float scale) { C().SetTimeScale(scale); }
int Time::TargetFrameRate() { return C().TargetFrameRate(); }
void Time::SetTargetFrameRate(int fps) { C().SetTargetFrameRate(fps); }

}  // namespace engine
