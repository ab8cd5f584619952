/*
 * Keeps one-shot timers in a list that Update walks, adding time, firing those due and then
 * erasing the finished or cancelled ones. Cancelling only marks a timer, so it does not shrink the
 * list during the walk.
 */
#include "engine/time/Scheduler.h"

#include <algorithm>

namespace engine {

Subscription Scheduler::After(double seconds, std::function<void()> action, bool scaledTime) {
  auto t = std::make_shared<Timer>(Timer{seconds, 0.0, frame_, scaledTime, std::move(action), false});
  timers_.push_back(t);
  // The cancel callback owns nothing, so running it after the timer is gone has no effect.
  std::weak_ptr<Timer> weak = t;
  return Subscription([weak] {
    if (auto p = weak.lock()) {
      p->cancelled = true;
      p->action = nullptr;
    }
  });
}

void Scheduler::Update(double scaledDelta, double unscaledDelta, int64_t frame) {
  frame_ = frame;
  // Index walk: timers started by a firing action wait for a later frame.
  const size_t n = timers_.size();
  for (size_t i = 0; i < n; ++i) {
    auto t = timers_[i];
    if (t->cancelled || t->startFrame >= frame) continue;
    t->elapsed += t->scaled ? scaledDelta : unscaledDelta;
    if (t->elapsed + 1e-9 >= t->due) {
      t->cancelled = true;
      // Moved to a local so that an action cancelling its own timer does not destroy the function
      // while it runs.
      auto action = std::move(t->action);
      t->action = nullptr;
      if (action) action();
    }
  }
  std::erase_if(timers_, [](const std::shared_ptr<Timer>& t) { return t->cancelled; });
}

size_t Scheduler::PendingCount() const {
  return static_cast<size_t>(
      std::count_if(timers_.begin(), timers_.end(), [](const std::shared_ptr<Timer>& t) { return !t->cancelled; }));
}

}  // namespace engine
