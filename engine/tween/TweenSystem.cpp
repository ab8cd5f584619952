#include "engine/tween/TweenSystem.h"

#include "engine/runtime/Runtime.h"
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

TweenSystem::TweenSystem() : clock_(&Runtime::Current().GetClock()) {}

TweenSystem& TweenSystem::Current() {
  if (auto* s = Runtime::Current().Find<TweenSystem>()) return *s;
  throw std::logic_error("no engine::TweenSystem: call runtime.AddSubsystem<engine::TweenSystem>() first");
}

Tween TweenSystem::Add(std::shared_ptr<TweenCore> tween) {
  tween->SetBirth(clock_->FrameCount(), clock_->FixedStepCount());
  Tween handle{tween};
  incoming_.push_back(std::move(tween));
  return handle;
}

size_t TweenSystem::ActiveCount() const {
  size_t n = 0;
  for (const List* list : {&incoming_, &frame_, &physics_})
    n += static_cast<size_t>(std::count_if(list->begin(), list->end(), [](const auto& t) { return !t->IsFinished(); }));
  return n;
}

void TweenSystem::KillAll(bool complete) {
  // Copies: completion callbacks may make new tweens.
  for (List* list : {&incoming_, &frame_, &physics_}) {
    const List snapshot = *list;
    for (const auto& t : snapshot) t->Kill(complete);
  }
}

void TweenSystem::OnFixedStep() {
  Distribute();
  Run(physics_, Clock::kFixedDelta, Clock::kFixedDelta, true);
}

void TweenSystem::OnUpdate() {
  Distribute();
  Run(frame_, clock_->ScaledDelta(), clock_->UnscaledDelta(), false);
}

void TweenSystem::OnQuit() {
  incoming_.clear();
  frame_.clear();
  physics_.clear();
}

void TweenSystem::Distribute() {
  // Tweens are sorted by kind only now, so that their kind can still be set
  // after they were made.
  for (auto& t : incoming_) (t->update == TweenUpdate::PhysicsStep ? physics_ : frame_).push_back(std::move(t));
  incoming_.clear();
}

void TweenSystem::Run(List& list, double dt, double unscaledDt, bool physics) {
  const int64_t now = physics ? clock_->FixedStepCount() : clock_->FrameCount();
  // Tweens made by callbacks during the pass go to incoming_, so `list` does
  // not change size here; they wait for the next pass.
  bool anyFinished = false;
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    TweenCore& t = *list[i];
    if (!t.IsFinished()) {
      if (!t.TargetAlive()) {
        t.Abandon();
      } else if ((physics ? t.BornFixedStep() : t.BornFrame()) != now) {
        const double step = t.update == TweenUpdate::Unscaled ? unscaledDt : dt;
        if (step > 0) t.Advance(step);
      }
    }
    anyFinished = anyFinished || t.IsFinished();
  }
  if (anyFinished) std::erase_if(list, [](const std::shared_ptr<TweenCore>& t) { return t->IsFinished(); });
}

}  // namespace engine
