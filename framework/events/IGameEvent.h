#pragma once
// What a channel offers to raisers and listener objects. The typed form is
// ITypedGameEvent<T>; a typed channel implements both, and its RemoveAll is
// the payload-less one.
#include "framework/events/IGameEventListener.h"

namespace EventArchitecture {

class IGameEvent {
 public:
  virtual ~IGameEvent() = default;
  virtual void Raise() = 0;
  virtual void AddListener(IGameEventListener* listener) = 0;
  virtual void RemoveListener(IGameEventListener* listener) = 0;
  virtual void RemoveAll() = 0;
};

template <class T>
class ITypedGameEvent {
 public:
  virtual ~ITypedGameEvent() = default;
  virtual void Raise(const T& value) = 0;
  virtual void AddListener(ITypedGameEventListener<T>* listener) = 0;
  virtual void RemoveListener(ITypedGameEventListener<T>* listener) = 0;
};

}  // namespace EventArchitecture
