#include "engine/tween/TweenCore.h"

#include "engine/curve/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Frame times add up with rounding error: 60 frames of 1/60 s must count as 1 s.
constexpr double kEpsilon = 1e-9;
}  // namespace

void TweenCore::SetTarget(std::weak_ptr<const void> token) {
  target_ = std::move(token);
  hasTarget_ = true;
}

void TweenCore::SetLink(std::weak_ptr<const void> token) {
  link_ = std::move(token);
  hasLink_ = true;
}

bool TweenCore::TargetAlive() const {
  return (!hasTarget_ || !target_.expired()) && (!hasLink_ || !link_.expired());
}

void TweenCore::Advance(double dt) {
  if (phase_ == Phase::Finished) return;
  if (phase_ == Phase::Waiting) {
    waited_ += dt;
    if (waited_ + kEpsilon < delay) return;
    // The part of this step left over after the delay already counts as play.
    dt = std::max(0.0, waited_ - delay);
    Start();
    if (phase_ == Phase::Finished) return;  // killed by its start callback
  }
  elapsed_ += dt;
  Render();
}

void TweenCore::Start() {
  Begin();
  duration_ = speedBased ? (durationOrSpeed > 0 ? Distance() / durationOrSpeed : 0.0) : durationOrSpeed;
  phase_ = Phase::Running;
  if (auto f = std::move(onStart)) f();
}

void TweenCore::Render() {
  const bool endless = loops < 0;
  const int64_t count = endless ? 0 : std::max(loops, 1);
  // A tween without length jumps to its end at once, whatever its loops.
  if (duration_ <= 0) return Finish(endless ? 0 : count - 1);
  if (!endless && elapsed_ + kEpsilon >= duration_ * static_cast<double>(count)) return Finish(count - 1);
  const int64_t loop = CurrentLoop();
  const double local = std::max(0.0, elapsed_ / duration_ - static_cast<double>(loop));
  Apply(ProgressAt(loop, local));
  if (onUpdate) onUpdate();
}

int64_t TweenCore::CurrentLoop() const {
  if (duration_ <= 0) return 0;
  return static_cast<int64_t>(std::floor(elapsed_ / duration_ + kEpsilon));
}

void TweenCore::Finish(int64_t loop) {
  phase_ = Phase::Finished;
  Apply(ProgressAt(loop, 1.0));
  if (onUpdate) onUpdate();
  if (auto f = std::move(onComplete)) f();
}

TweenProgress TweenCore::ProgressAt(int64_t loop, double local) const {
  float linear = static_cast<float>(std::min(local, 1.0));
  if (loopType == LoopType::Yoyo && loop % 2 == 1) linear = 1.0f - linear;
  const float eased = curve ? curve->Evaluate(linear) : ApplyEase(ease, linear);
  const double increments = loopType == LoopType::Incremental ? static_cast<double>(loop) : 0.0;
  return {eased, linear, increments};
}

void TweenCore::Kill(bool complete) {
  if (phase_ == Phase::Finished) return;
  if (!complete || !TargetAlive()) {
    phase_ = Phase::Finished;
    return;
  }
  if (phase_ == Phase::Waiting) {
    Start();
    if (phase_ == Phase::Finished) return;
  }
  const int64_t count = std::max(loops, 1);
  // An endless tween completes the loop it is in.
  Finish(loops < 0 ? CurrentLoop() : count - 1);
}

}  // namespace engine
