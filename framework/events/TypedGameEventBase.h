#pragma once
// A channel that carries one value of type T per raise. (C++ cannot reuse the
// name GameEventBase for the template, hence the "Typed" prefix.)
//
// A typed raise reaches, in this order: the typed listener objects, the
// payload-less listener objects, the typed callables, the payload-less
// callables (each list newest first), then the typed stream. The inherited
// stream of Unit is never fed by a typed raise; Subscribe and AsObservable
// here are the typed stream.
#include "framework/events/GameEventBase.h"
#include "framework/events/PayloadTypes.h"
#include "framework/events/Registry.h"

#include <string>

namespace EventArchitecture {

template <class T>
class TypedGameEventBase : public GameEventBase, public ITypedGameEvent<T> {
 public:
  using ValueType = T;
  using TypedCallable = Action<const T&>;

  using GameEventBase::AddListener;
  using GameEventBase::GameEventBase;
  using GameEventBase::Raise;
  using GameEventBase::RemoveListener;

  void Raise(const T& value) final {
    const RaiseScope scope(*this);
    if (!scope.Admitted()) return;
    detail::WalkNewestFirst(typedListeners_, [&value](ITypedGameEventListener<T>* l) { l->OnEventRaised(value); });
    NotifyListeners();
    detail::WalkNewestFirst(typedActions_, [&value](const TypedCallable& a) {
      const TypedCallable keep = a;  // the callable may remove itself, freeing its list entry
      keep(value);
    });
    NotifyActions();
    typedSubject_.OnNext(value);
  }

  void AddListener(ITypedGameEventListener<T>* listener) final {
    if (listener) detail::AddUnique(typedListeners_, listener);
  }
  void RemoveListener(ITypedGameEventListener<T>* listener) final { detail::RemoveFirst(typedListeners_, listener); }
  void AddListener(const TypedCallable& action) {
    if (action) detail::AddUnique(typedActions_, action);
  }
  void RemoveListener(const TypedCallable& action) { detail::RemoveFirst(typedActions_, action); }
  // Bound callables: AddListener(this, &Hud::OnCoins). A method without an
  // argument goes to the payload-less callables, one taking a T to the typed ones.
  template <class Target, class Method>
  void AddListener(Target* target, Method method) {
    if constexpr (std::is_invocable_v<Method, Target*, const T&>) {
      AddListener(TypedCallable(target, method));
    } else {
      GameEventBase::AddListener(Callable(target, method));
    }
  }
  template <class Target, class Method>
  void RemoveListener(Target* target, Method method) {
    if constexpr (std::is_invocable_v<Method, Target*, const T&>) {
      RemoveListener(TypedCallable(target, method));
    } else {
      GameEventBase::RemoveListener(Callable(target, method));
    }
  }

  engine::Subscription Subscribe(engine::Observer<T> observer) const {
    return typedSubject_.Subscribe(std::move(observer));
  }
  engine::Subscription Subscribe(std::function<void(const T&)> onRaised) const {
    return typedSubject_.Subscribe(std::move(onRaised));
  }
  engine::Subscription Subscribe(std::function<void()> onRaised) const {
    return typedSubject_.Subscribe(std::move(onRaised));
  }
  engine::Observable<T> AsObservable() const { return typedSubject_.AsObservable(); }

  std::string ToString() const override { return "GameEventBase<" + std::string(PayloadName<T>::value) + ">"; }

 private:
  std::vector<ITypedGameEventListener<T>*> typedListeners_;
  std::vector<TypedCallable> typedActions_;
  engine::Subject<T> typedSubject_;
};

}  // namespace EventArchitecture
