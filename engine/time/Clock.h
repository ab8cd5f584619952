#pragma once
// Frame time and the fixed physics step. The frame delta is measured (or, on
// the simulated clock, fixed) and capped; scaled time drives the fixed steps,
// timers and tweens, so a time scale of 0 stops them while frames go on.
#include <algorithm>
#include <cstdint>

namespace engine {

class Clock {
 public:
  static constexpr double kFixedDelta = 0.02;

  void BeginFrame(double measuredDelta);
  // True while another fixed step is due this frame; advances fixed time.
  bool NextFixedStep();
  void EndFixedSteps() { inFixedStep_ = false; }

  float DeltaTime() const { return inFixedStep_ ? static_cast<float>(kFixedDelta) : static_cast<float>(delta_); }
  float UnscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
  double ScaledDelta() const { return delta_; }
  double UnscaledDelta() const { return unscaledDelta_; }
  double Time() const { return inFixedStep_ ? fixedTime_ : time_; }
  double UnscaledTime() const { return unscaledTime_; }
  double FixedTime() const { return fixedTime_; }
  int64_t FrameCount() const { return frameCount_; }
  int64_t FixedStepCount() const { return fixedSteps_; }
  // How far scaled time has gone from the last physics step towards the
  // next, 0-1: where between the last two steps a frame drawn now stands.
  double FixedStepFraction() const { return std::clamp(accumulator_ / kFixedDelta, 0.0, 1.0); }
  bool InFixedStep() const { return inFixedStep_; }

  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  double MaximumDelta() const { return maxDelta_; }
  void SetMaximumDelta(double seconds) { maxDelta_ = seconds; }
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

 private:
  double delta_ = 0, unscaledDelta_ = 0;
  double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0;
  double accumulator_ = 0;
  double maxDelta_ = 0.1;
  float timeScale_ = 1;
  int targetFrameRate_ = -1;
  int64_t frameCount_ = 0;
  int64_t fixedSteps_ = 0;
  bool inFixedStep_ = false;
};

// Game-facing view of the current runtime's clock.
struct Time {
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime() { return static_cast<float>(Clock::kFixedDelta); }
  static double TimeSinceStart();
  static double UnscaledTime();
  static int64_t FrameCount();
  static bool InFixedStep();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace engine
