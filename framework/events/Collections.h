/*
 * Stamps out one concrete collection class per value type from a macro that is undefined again at
 * the end. The classes add nothing to Collection<T> but a distinct type and the inherited
 * constructors, so behaviour belongs in the template.
 */
#pragma once
// The collection of each value type, one line per type. The Scene collection
// holds Scene variables.
#include "framework/events/Collection.h"
#include "framework/events/Variables.h"

namespace EventArchitecture {

// Collection's ToString looks up PayloadName for its element type, which for scenes is the pointer
// type, not the class.
EVENT_ARCHITECTURE_PAYLOAD_NAME(SceneVariable*, "SceneVariable");

// Makes real classes rather than aliases, so each has its own run-time class name. The semicolon
// comes from the line that uses the macro.
#define EVENT_ARCHITECTURE_COLLECTION(Name, Type)          \
  class Name##Collection final : public Collection<Type> { \
   public:                                                 \
    using Collection<Type>::Collection;                    \
  }

EVENT_ARCHITECTURE_COLLECTION(AnimationCurve, engine::AnimationCurve);
EVENT_ARCHITECTURE_COLLECTION(AudioClip, engine::AudioClipPtr);
EVENT_ARCHITECTURE_COLLECTION(Bool, bool);
EVENT_ARCHITECTURE_COLLECTION(Byte, uint8_t);
// char16_t is a type of its own, so a std::any holding a uint16_t does not match here.
EVENT_ARCHITECTURE_COLLECTION(Char, char16_t);
EVENT_ARCHITECTURE_COLLECTION(Color32, Color32);
EVENT_ARCHITECTURE_COLLECTION(Color, engine::Color);
EVENT_ARCHITECTURE_COLLECTION(Double, double);
EVENT_ARCHITECTURE_COLLECTION(Float, float);
// Holds plain pointers: the collection neither owns the objects nor drops entries when they are
// destroyed.
EVENT_ARCHITECTURE_COLLECTION(SceneObject, engine::SceneObject*);
EVENT_ARCHITECTURE_COLLECTION(Int, int32_t);
EVENT_ARCHITECTURE_COLLECTION(Long, int64_t);
EVENT_ARCHITECTURE_COLLECTION(Object, engine::Trackable*);
EVENT_ARCHITECTURE_COLLECTION(Quaternion, engine::Quat);
EVENT_ARCHITECTURE_COLLECTION(SByte, int8_t);
EVENT_ARCHITECTURE_COLLECTION(Scene, SceneVariable*);
EVENT_ARCHITECTURE_COLLECTION(Short, int16_t);
EVENT_ARCHITECTURE_COLLECTION(String, std::string);
EVENT_ARCHITECTURE_COLLECTION(Transform, engine::Transform*);
EVENT_ARCHITECTURE_COLLECTION(UInt, uint32_t);
EVENT_ARCHITECTURE_COLLECTION(ULong, uint64_t);
EVENT_ARCHITECTURE_COLLECTION(UShort, uint16_t);
EVENT_ARCHITECTURE_COLLECTION(Vector2, engine::Vec2);
EVENT_ARCHITECTURE_COLLECTION(Vector3, engine::Vec3);
EVENT_ARCHITECTURE_COLLECTION(Vector4, engine::Vec4);

#undef EVENT_ARCHITECTURE_COLLECTION

}  // namespace EventArchitecture
