#pragma once
// Base of scene components of which one instance may exist (T is the concrete
// class deriving from Singleton<T>). Instance() returns the registered one,
// else the first T in the loaded scenes (inactive objects included), else a
// new object "[Singleton] <T>" holding a new T.
//
// The creation step (OnCreate) registers the component when none is; a
// later duplicate destroys its whole scene object instead. Subclasses that
// extend OnCreate call Singleton<T>::OnCreate() first, and put their own
// start-up in OnAwakeEvent, which runs only for the kept instance.
#include "engine/core/Log.h"
#include "engine/core/Weak.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "framework/events/TypeName.h"

namespace EventArchitecture {

template <class T>
class Singleton : public engine::Component {
 public:
  // Designer-set: the instance's object survives scene loads.
  bool dontDestroyLoad = false;

  static T& Instance() {
    if (T* registered = instance_.Get()) return *registered;
    auto& scenes = engine::Runtime::Current().Scenes();
    if (T* found = scenes.FindFirst<T>(true)) {
      instance_ = found;
      engine::Log::Info("[Singleton] Found instance of '{}': {}", FullTypeName<T>(), found->Owner().Name());
      return *found;
    }
    engine::SceneObject& object = scenes.SceneForNewObjects().CreateObject({});
    T& created = object.AddComponent<T>();
    instance_ = &created;
    object.SetName("[Singleton] " + created.TypeName());
    engine::Log::Info("[Singleton] An instance of '{}' was created: {}", FullTypeName<T>(), object.ToString());
    return created;
  }

  // No instance registered, or the registered one is gone. Neither searches nor creates.
  static bool IsInstanceNull() { return !instance_; }

  // Set on a duplicate that is destroying itself.
  bool IsDestroyed() const { return isDestroyed_; }

  void OnCreate() override {
    T* registered = instance_.Get();
    if (!registered) {
      instance_ = Owner().template GetComponent<T>();
    } else if (registered != this) {
      isDestroyed_ = true;
      Owner().Destroy();
      return;
    }
    if (dontDestroyLoad) SetDontDestroyOnLoad();
    OnAwakeEvent();
  }

 protected:
  virtual void OnAwakeEvent() {}

  // Moves the object to its scene's root and keeps it through scene loads.
  void SetDontDestroyOnLoad() {
    dontDestroyLoad = true;
    engine::SceneObject& object = Owner();
    if (object.Parent()) object.GetTransform().SetParent(nullptr, true);
    object.GetScene().Manager().MarkSurvivesLoads(object);
  }

 private:
  static inline engine::Weak<T> instance_;
  bool isDestroyed_ = false;
};

}  // namespace EventArchitecture
