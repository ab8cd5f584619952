#pragma once
// Receivers a channel calls during a raise. C++ cannot give a class and a
// class template the same name, so the typed form is ITypedGameEventListener<T>.
namespace EventArchitecture {

class IGameEventListener {
 public:
  virtual ~IGameEventListener() = default;
  virtual void OnEventRaised() = 0;
};

template <class T>
class ITypedGameEventListener {
 public:
  virtual ~ITypedGameEventListener() = default;
  virtual void OnEventRaised(const T& value) = 0;
};

}  // namespace EventArchitecture
