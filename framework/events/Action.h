#pragma once
// A callable that can be registered with a channel and removed again, so it
// needs an identity:
//   - bound form, Action(target, &Class::Method): two actions are the same when
//     they call the same method on the same target object, however often they
//     are built;
//   - plain form, Action(lambda): each one built is its own identity; copies of
//     it compare equal, so keep the Action to remove it later.
// Copies share one immutable body, which is what makes a copy cheap enough to
// take before each call (a callable may unregister itself while it runs).
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace EventArchitecture {

template <class... Args>
class Action {
 public:
  Action() = default;

  template <class F>
    requires(!std::same_as<std::decay_t<F>, Action> && std::is_invocable_v<F&, Args...>)
  explicit Action(F&& f) : body_(std::make_shared<Body>(std::forward<F>(f))) {}

  template <class Target, class Method>
    requires(std::is_member_function_pointer_v<Method> && std::is_invocable_v<Method, Target*, Args...>)
  Action(Target* target, Method method)
      : body_(std::make_shared<BoundBody<Method>>(
            [target, method](Args... args) { std::invoke(method, target, std::forward<Args>(args)...); }, target,
            method)) {}

  void operator()(Args... args) const { body_->call(std::forward<Args>(args)...); }
  explicit operator bool() const { return body_ && body_->call; }

  bool operator==(const Action& other) const {
    if (body_ == other.body_) return true;
    if (!body_ || !other.body_ || !body_->sameMethod) return false;
    return body_->target == other.body_->target && body_->sameMethod == other.body_->sameMethod &&
           body_->sameMethod(*body_, *other.body_);
  }

 private:
  struct Body {
    template <class F>
    explicit Body(F&& f) : call(std::forward<F>(f)) {}
    virtual ~Body() = default;
    std::function<void(Args...)> call;
    const void* target = nullptr;
    // Set for bound actions; one function per method-pointer type, so equal
    // pointers here mean the stored methods can be compared directly.
    bool (*sameMethod)(const Body&, const Body&) = nullptr;
  };

  template <class Method>
  struct BoundBody final : Body {
    template <class F, class Target>
    BoundBody(F&& f, Target* t, Method m) : Body(std::forward<F>(f)), method(m) {
      this->target = static_cast<const void*>(t);
      this->sameMethod = &SameMethod;
    }
    static bool SameMethod(const Body& a, const Body& b) {
      return static_cast<const BoundBody&>(a).method == static_cast<const BoundBody&>(b).method;
    }
    Method method;
  };

  std::shared_ptr<const Body> body_;
};

}  // namespace EventArchitecture
