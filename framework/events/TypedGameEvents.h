#pragma once
// The typed channels and their listener components, one line per payload type.
// <Name>GameEvent is a TypedGameEventBase<T>; <Name>GameEventListener listens
// to it and passes the raised value to both of its response lists.
#include "framework/events/BaseTypedGameEventListener.h"
#include "framework/events/TypedGameEventBase.h"

#include <cstdint>
#include <string>

namespace EventArchitecture {

// Spelled as a template so that pointer payloads become `T* const&`.
template <class T>
using TypedCallbackList = CallbackList<const T&>;

#define EVENT_ARCHITECTURE_CHANNEL(Name, Type)                                              \
  class Name##GameEvent final : public TypedGameEventBase<Type> {                           \
   public:                                                                                  \
    using TypedGameEventBase<Type>::TypedGameEventBase;                                     \
  };                                                                                        \
  class Name##GameEventListener final                                                       \
      : public BaseTypedGameEventListener<Type, Name##GameEvent, TypedCallbackList<Type>> { \
   public:                                                                                  \
    void OnResponse(const ValueType& value) override { TypedResponse().Invoke(value); }     \
  }

EVENT_ARCHITECTURE_CHANNEL(Bool, bool);
EVENT_ARCHITECTURE_CHANNEL(Byte, uint8_t);
EVENT_ARCHITECTURE_CHANNEL(Char, char16_t);
EVENT_ARCHITECTURE_CHANNEL(Double, double);
EVENT_ARCHITECTURE_CHANNEL(Float, float);
EVENT_ARCHITECTURE_CHANNEL(SceneObject, engine::SceneObject*);
EVENT_ARCHITECTURE_CHANNEL(Int, int32_t);
EVENT_ARCHITECTURE_CHANNEL(Long, int64_t);
EVENT_ARCHITECTURE_CHANNEL(Object, engine::Trackable*);
EVENT_ARCHITECTURE_CHANNEL(Quaternion, engine::Quat);
EVENT_ARCHITECTURE_CHANNEL(SByte, int8_t);
EVENT_ARCHITECTURE_CHANNEL(Short, int16_t);
EVENT_ARCHITECTURE_CHANNEL(String, std::string);
EVENT_ARCHITECTURE_CHANNEL(Transform, engine::Transform*);
EVENT_ARCHITECTURE_CHANNEL(UInt, uint32_t);
EVENT_ARCHITECTURE_CHANNEL(ULong, uint64_t);
EVENT_ARCHITECTURE_CHANNEL(UShort, uint16_t);
EVENT_ARCHITECTURE_CHANNEL(Vector2, engine::Vec2);
EVENT_ARCHITECTURE_CHANNEL(Vector3, engine::Vec3);
EVENT_ARCHITECTURE_CHANNEL(Vector4, engine::Vec4);

#undef EVENT_ARCHITECTURE_CHANNEL

}  // namespace EventArchitecture
