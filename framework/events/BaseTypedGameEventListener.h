#pragma once
// The typed form of BaseGameEventListener (a separate name: C++ cannot tell
// class templates apart by their number of parameters). Each response
// invokes the base list `Response()` with the raised value, then OnResponse,
// which a concrete listener implements by invoking its own list
// `TypedResponse()`.
//
// As in the payload-less form the delay timer is never cancelled and holds
// the lists, not the component. If the component has been destroyed by the
// time the response is due, its OnResponse can no longer run; the own list it
// would have invoked is invoked directly instead.
#include "engine/core/Weak.h"
#include "engine/runtime/Runtime.h"
#include "framework/events/CallbackList.h"
#include "framework/events/DebuggableGameEventListener.h"
#include "framework/events/IGameEventListener.h"

#include <memory>

namespace EventArchitecture {

template <class TType, class TEvent, class TResponse>
class BaseTypedGameEventListener : public DebuggableGameEventListener, public ITypedGameEventListener<TType> {
 public:
  using ValueType = TType;
  using OwnResponse = CallbackList<const TType&>;

  // Designer-set. Channel assets outlive every scene object, so plain pointers do.
  float startDuration = 0;
  TEvent* event = nullptr;

  TEvent* GetGameEvent() const override { return event; }
  TResponse& Response() override { return lists_->response; }
  OwnResponse& TypedResponse() { return lists_->own; }

  void OnEventRaised(const TType& value) final {
    engine::Weak<BaseTypedGameEventListener> self(this);
    std::shared_ptr<const Lists> lists = lists_;
    engine::Runtime::Current().GetScheduler().After(startDuration, [self, lists, value] {
      lists->response.Invoke(value);
      if (auto* listener = self.Get()) {
        listener->OnResponse(value);
      } else {
        lists->own.Invoke(value);
      }
    });
  }

  virtual void OnResponse(const TType& value) = 0;

  void OnActivate() override {
    if (event) Register();
  }
  void OnDeactivate() override {
    if (event) event->RemoveListener(static_cast<ITypedGameEventListener<TType>*>(this));
  }

 private:
  void Register() {
    if (previouslyRegisteredEvent_)
      previouslyRegisteredEvent_->RemoveListener(static_cast<ITypedGameEventListener<TType>*>(this));
    event->AddListener(static_cast<ITypedGameEventListener<TType>*>(this));
    previouslyRegisteredEvent_ = event;
  }

  struct Lists {
    TResponse response;
    OwnResponse own;
  };

  TEvent* previouslyRegisteredEvent_ = nullptr;
  std::shared_ptr<Lists> lists_ = std::make_shared<Lists>();
};

}  // namespace EventArchitecture
