/*
 * Copies of a Subscription share one State, so disposing any copy ends them all and the callback
 * runs at most once. AddTo and AddToActivePeriod put a copy into the owner's group and return the
 * original handle for chaining.
 */
#include "engine/reactive/Subscription.h"

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Subscription::Subscription(std::function<void()> onDispose)
    : state_(std::make_shared<State>(State{std::move(onDispose), false})) {}

void Subscription::Dispose() const {
  if (!state_ || state_->disposed) return;
  // Marked and emptied before the call, so a callback that disposes the same handle again returns
  // at the guard above.
  state_->disposed = true;
  auto f = std::move(state_->onDispose);
  state_->onDispose = nullptr;
  if (f) f();
}

bool Subscription::IsDisposed() const { return !state_ || state_->disposed; }

const Subscription& Subscription::AddTo(Component& owner) const {
  owner.LifetimeSubscriptions().Add(*this);
  return *this;
}

const Subscription& Subscription::AddTo(SceneObject& owner) const {
  owner.LifetimeSubscriptions().Add(*this);
  return *this;
}

const Subscription& Subscription::AddToActivePeriod(Component& owner) const {
  owner.ActivePeriodSubscriptions().Add(*this);
  return *this;
}

const Subscription& Subscription::AddTo(CompositeSubscription& group) const {
  group.Add(*this);
  return *this;
}

void CompositeSubscription::Add(Subscription s) {
  if (s.IsDisposed()) return;
  // Keep the list short when many short-lived subscriptions pass through.
  if (items_.size() >= 32 && items_.size() % 32 == 0) {
    // Runs only at sizes 32, 64, 96 and so on, which spreads the cost of the sweep over many adds.
    std::erase_if(items_, [](const Subscription& x) { return x.IsDisposed(); });
  }
  items_.push_back(std::move(s));
}

void CompositeSubscription::Dispose() {
  // Taken out first, so a callback that adds to this group changes the emptied list, not the one
  // being walked.
  auto items = std::move(items_);
  items_.clear();
  for (auto& s : items) s.Dispose();
}

}  // namespace engine
