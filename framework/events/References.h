/*
 * Generates one final reference class per value type by pairing the type with its variable class.
 * Behaviour and constructors come from TypedBaseReference; only the copy step is written here. A
 * new type needs a line below and a variable class with the same name prefix, and the macro is
 * undefined at the end so that including files do not see it.
 */
#pragma once
// The reference of each value type, one line per type.
#include "framework/events/TypedBaseReference.h"
#include "framework/events/Variables.h"

namespace EventArchitecture {

// Name is pasted into both class names: Int with int32_t gives IntReference over IntVariable.
// CreateCopy is generated in each class because make_unique must name the concrete type to copy
// the whole object.
#define EVENT_ARCHITECTURE_REFERENCE(Name, Type)                                                                    \
  class Name##Reference final : public TypedBaseReference<Type, Name##Variable> {                                   \
   public:                                                                                                          \
    using TypedBaseReference<Type, Name##Variable>::TypedBaseReference;                                             \
    std::unique_ptr<BaseReference> CreateCopy() const override { return std::make_unique<Name##Reference>(*this); } \
  }

EVENT_ARCHITECTURE_REFERENCE(AnimationCurve, engine::AnimationCurve);
EVENT_ARCHITECTURE_REFERENCE(AudioClip, engine::AudioClipPtr);
EVENT_ARCHITECTURE_REFERENCE(Bool, bool);
EVENT_ARCHITECTURE_REFERENCE(Byte, uint8_t);
EVENT_ARCHITECTURE_REFERENCE(Char, char16_t);
// The type is this namespace's own Color32, while Color on the next line is the engine's.
EVENT_ARCHITECTURE_REFERENCE(Color32, Color32);
EVENT_ARCHITECTURE_REFERENCE(Color, engine::Color);
EVENT_ARCHITECTURE_REFERENCE(Double, double);
EVENT_ARCHITECTURE_REFERENCE(Float, float);
EVENT_ARCHITECTURE_REFERENCE(SceneObject, engine::SceneObject*);
EVENT_ARCHITECTURE_REFERENCE(Int, int32_t);
EVENT_ARCHITECTURE_REFERENCE(Long, int64_t);
EVENT_ARCHITECTURE_REFERENCE(Object, engine::Trackable*);
EVENT_ARCHITECTURE_REFERENCE(Quaternion, engine::Quat);
EVENT_ARCHITECTURE_REFERENCE(SByte, int8_t);
EVENT_ARCHITECTURE_REFERENCE(Scene, SceneInfo);
EVENT_ARCHITECTURE_REFERENCE(Short, int16_t);
EVENT_ARCHITECTURE_REFERENCE(String, std::string);
EVENT_ARCHITECTURE_REFERENCE(Transform, engine::Transform*);
EVENT_ARCHITECTURE_REFERENCE(UInt, uint32_t);
EVENT_ARCHITECTURE_REFERENCE(ULong, uint64_t);
EVENT_ARCHITECTURE_REFERENCE(UShort, uint16_t);
EVENT_ARCHITECTURE_REFERENCE(Vector2, engine::Vec2);
EVENT_ARCHITECTURE_REFERENCE(Vector3, engine::Vec3);
EVENT_ARCHITECTURE_REFERENCE(Vector4, engine::Vec4);

#undef EVENT_ARCHITECTURE_REFERENCE

}  // namespace EventArchitecture
