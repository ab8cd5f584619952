#pragma once
// Subscription handles. A handle does not end its subscription when it goes
// out of scope (fire-and-forget is allowed); end it with Dispose(), by binding
// it to a component's lifetime or active period, or hold a ScopedSubscription.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;
class SceneObject;
class CompositeSubscription;

class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> onDispose);

  void Dispose() const;
  bool IsDisposed() const;

  // Ends when the component (or object) is destroyed.
  const Subscription& AddTo(Component& owner) const;
  const Subscription& AddTo(SceneObject& owner) const;
  // Ends when the component is next deactivated (or destroyed).
  const Subscription& AddToActivePeriod(Component& owner) const;
  const Subscription& AddTo(CompositeSubscription& group) const;

 private:
  struct State {
    std::function<void()> onDispose;
    bool disposed = false;
  };
  std::shared_ptr<State> state_;
};

class CompositeSubscription {
 public:
  CompositeSubscription() = default;
  CompositeSubscription(const CompositeSubscription&) = delete;
  CompositeSubscription& operator=(const CompositeSubscription&) = delete;
  ~CompositeSubscription() { Dispose(); }

  void Add(Subscription s);
  // Ends every member; the group can be reused afterwards.
  void Dispose();
  size_t Size() const { return items_.size(); }

 private:
  std::vector<Subscription> items_;
};

class ScopedSubscription {
 public:
  ScopedSubscription() = default;
  ScopedSubscription(Subscription s) : sub_(std::move(s)) {}
  ScopedSubscription(ScopedSubscription&& o) noexcept : sub_(std::move(o.sub_)) { o.sub_ = {}; }
  ScopedSubscription& operator=(ScopedSubscription&& o) noexcept {
    if (this != &o) {
      sub_.Dispose();
      sub_ = std::move(o.sub_);
      o.sub_ = {};
    }
    return *this;
  }
  ~ScopedSubscription() { sub_.Dispose(); }
  void Reset() {
    sub_.Dispose();
    sub_ = {};
  }

 private:
  Subscription sub_;
};

}  // namespace engine
