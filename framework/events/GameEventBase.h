#pragma once
// The payload-less channel. A raise reaches, in this order: the listener
// objects (newest registration first), the callables (newest first), then the
// subscribers of the channel's stream of Unit.
//
// A channel holds its receivers by reference and never destroys them; code
// that registers something removes it again (listener components do this
// when they are deactivated).
//
// Wiring that raises its own channel again, directly or through others, could
// grow without bound and never let the frame end. A channel therefore takes
// at most kMaxRaisesPerFrame raises in one frame of the running game and is
// raised at most kMaxNestedRaises deep inside itself; raises beyond are
// dropped, and the first one dropped says so, naming the channel.
#include "engine/reactive/Observable.h"
#include "framework/events/Action.h"
#include "framework/events/ArchitectureBaseAsset.h"
#include "framework/events/IGameEvent.h"

#include <functional>
#include <vector>

namespace EventArchitecture {

class GameEventBase : public ArchitectureBaseAsset, public IGameEvent {
 public:
  using Callable = Action<>;

  static constexpr int kMaxRaisesPerFrame = 10000;
  static constexpr int kMaxNestedRaises = 64;

  using ArchitectureBaseAsset::ArchitectureBaseAsset;

  void Raise() final;

  void AddListener(IGameEventListener* listener) final;
  void RemoveListener(IGameEventListener* listener) final;
  void AddListener(const Callable& action);
  void RemoveListener(const Callable& action);
  // Shorthand for a bound callable: AddListener(this, &Hud::Refresh).
  template <class Target, class Method>
  void AddListener(Target* target, Method method) {
    AddListener(Callable(target, method));
  }
  template <class Target, class Method>
  void RemoveListener(Target* target, Method method) {
    RemoveListener(Callable(target, method));
  }
  // Empties the listener objects and callables; stream subscriptions stay.
  void RemoveAll() final;

  engine::Subscription Subscribe(engine::Observer<engine::Unit> observer) const {
    return subject_.Subscribe(std::move(observer));
  }
  engine::Subscription Subscribe(std::function<void()> onRaised) const {
    return subject_.Subscribe(std::move(onRaised));
  }
  engine::Observable<engine::Unit> AsObservable() const { return subject_.AsObservable(); }

 protected:
  // The two payload-less steps of a raise; a typed raise interleaves them with its own.
  void NotifyListeners();
  void NotifyActions();

  // Held for the length of one raise; a raise goes ahead only when Admitted().
  class RaiseScope {
   public:
    explicit RaiseScope(GameEventBase& channel);
    ~RaiseScope();
    RaiseScope(const RaiseScope&) = delete;
    RaiseScope& operator=(const RaiseScope&) = delete;
    bool Admitted() const { return admitted_; }

   private:
    GameEventBase& channel_;
    bool admitted_;
  };

 private:
  bool Admit();

  int64_t frame_ = -1;  // of the raises counted in raisesThisFrame_
  int raisesThisFrame_ = 0;
  int depth_ = 0;
  bool dropped_ = false;  // said once
  std::vector<IGameEventListener*> listeners_;
  std::vector<Callable> actions_;
  engine::Subject<engine::Unit> subject_;
};

}  // namespace EventArchitecture
