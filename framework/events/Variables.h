/*
 * Defines the concrete variable classes on top of TypedBaseVariable. A write runs through
 * ValueToStore, which asks ReadOnly(), Clampable() and ClampValue() what to keep, and then raises
 * the variable. The macro-made classes keep the base's answers, while the hand-written ones change
 * them.
 */
#pragma once
// The variable of each value type, one line per type. Int and Float can be
// clamped; the Scene variable is always read-only.
#include "framework/events/TypedBaseVariable.h"

#include <cstdint>
#include <string>

namespace EventArchitecture {

// (Bool, bool) makes the final class BoolVariable with the base's constructors; the semicolon
// comes from the place of use.
#define EVENT_ARCHITECTURE_VARIABLE(Name, Type)                 \
  class Name##Variable final : public TypedBaseVariable<Type> { \
   public:                                                      \
    using TypedBaseVariable<Type>::TypedBaseVariable;           \
  }

// Limits writes to [MinClampValue, MaxClampValue] when clamping is switched on.
template <class T>
class ClampableVariable : public TypedBaseVariable<T> {
 public:
  using TypedBaseVariable<T>::TypedBaseVariable;
  // Also makes MinClampValue() and MaxClampValue() report the set limits instead of T{}. Writes
  // are limited only once isClamped is set too.
  bool Clampable() const override { return true; }
  // With limits 0 and 10, writing 15 stores 10, -3 stores 0 and 7 stays 7. Only writes come
  // through here: a constructor's initial value, or one stored before the limits changed, is left
  // as it is.
  T ClampValue(const T& value) const override {
    if (value < this->MinClampValue()) return this->MinClampValue();
    if (value > this->MaxClampValue()) return this->MaxClampValue();
    return value;
  }
};

class IntVariable final : public ClampableVariable<int32_t> {
 public:
  using ClampableVariable<int32_t>::ClampableVariable;
};

class FloatVariable final : public ClampableVariable<float> {
 public:
  using ClampableVariable<float>::ClampableVariable;
};

class SceneVariable final : public TypedBaseVariable<SceneInfo> {
 public:
  using TypedBaseVariable<SceneInfo>::TypedBaseVariable;
  SceneInfo Value() const override { return value_; }
  // Overrides the readOnly flag, so ValueToStore hands back the scene given at construction; a
  // write still raises the variable.
  bool ReadOnly() const override { return true; }
};

EVENT_ARCHITECTURE_VARIABLE(AnimationCurve, engine::AnimationCurve);
EVENT_ARCHITECTURE_VARIABLE(AudioClip, engine::AudioClipPtr);
EVENT_ARCHITECTURE_VARIABLE(Bool, bool);
EVENT_ARCHITECTURE_VARIABLE(Byte, uint8_t);
EVENT_ARCHITECTURE_VARIABLE(Char, char16_t);
EVENT_ARCHITECTURE_VARIABLE(Color32, Color32);
EVENT_ARCHITECTURE_VARIABLE(Color, engine::Color);
EVENT_ARCHITECTURE_VARIABLE(Double, double);
// Held as a plain pointer, null by default; the variable does not own the object.
EVENT_ARCHITECTURE_VARIABLE(SceneObject, engine::SceneObject*);
EVENT_ARCHITECTURE_VARIABLE(Long, int64_t);
EVENT_ARCHITECTURE_VARIABLE(Object, engine::Trackable*);
EVENT_ARCHITECTURE_VARIABLE(Quaternion, engine::Quat);
EVENT_ARCHITECTURE_VARIABLE(SByte, int8_t);
EVENT_ARCHITECTURE_VARIABLE(Short, int16_t);
EVENT_ARCHITECTURE_VARIABLE(String, std::string);
EVENT_ARCHITECTURE_VARIABLE(Transform, engine::Transform*);
EVENT_ARCHITECTURE_VARIABLE(UInt, uint32_t);
EVENT_ARCHITECTURE_VARIABLE(ULong, uint64_t);
EVENT_ARCHITECTURE_VARIABLE(UShort, uint16_t);
EVENT_ARCHITECTURE_VARIABLE(Vector2, engine::Vec2);
EVENT_ARCHITECTURE_VARIABLE(Vector3, engine::Vec3);
EVENT_ARCHITECTURE_VARIABLE(Vector4, engine::Vec4);

#undef EVENT_ARCHITECTURE_VARIABLE

}  // namespace EventArchitecture
