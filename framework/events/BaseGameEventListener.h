#pragma once
// A component that listens to a payload-less channel while it is active and
// answers each raise with its response list, `startDuration` seconds of
// scaled time later (0: on the next frame). It never answers inside a raise.
//
// The delay timer is never cancelled: a response that is due still happens
// after the listener was deactivated or destroyed. The timer therefore holds
// the response list itself (shared with the component), never the component.
#include "engine/runtime/Runtime.h"
#include "framework/events/DebuggableGameEventListener.h"
#include "framework/events/IGameEventListener.h"

#include <memory>

namespace EventArchitecture {

template <class TEvent, class TResponse>
class BaseGameEventListener : public DebuggableGameEventListener, public IGameEventListener {
 public:
  // Designer-set. Channel assets outlive every scene object, so plain pointers do.
  float startDuration = 0;
  TEvent* event = nullptr;

  TEvent* GetGameEvent() const override { return event; }
  TResponse& Response() override { return *response_; }

  void OnEventRaised() final {
    std::shared_ptr<const TResponse> response = response_;
    engine::Runtime::Current().GetScheduler().After(startDuration, [response] { response->Invoke(); });
  }

  void OnActivate() override {
    if (event) Register();
  }
  void OnDeactivate() override {
    // From the channel listened to now, not the one registered with last.
    if (event) event->RemoveListener(static_cast<IGameEventListener*>(this));
  }

 private:
  // Leaves the channel registered with last, so a listener whose channel was
  // changed while it was inactive ends up on the new channel only.
  void Register() {
    if (previouslyRegisteredEvent_) previouslyRegisteredEvent_->RemoveListener(static_cast<IGameEventListener*>(this));
    event->AddListener(static_cast<IGameEventListener*>(this));
    previouslyRegisteredEvent_ = event;
  }

  TEvent* previouslyRegisteredEvent_ = nullptr;
  std::shared_ptr<TResponse> response_ = std::make_shared<TResponse>();
};

}  // namespace EventArchitecture
