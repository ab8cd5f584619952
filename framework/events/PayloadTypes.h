#pragma once
// The value types channels, variables and collections are made for, and the
// short name each shows in text forms ("GameEventBase<Int>", "Collection<Vector3>(2)").
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/curve/AnimationCurve.h"
#include "framework/events/Color32.h"
#include "framework/events/SceneInfo.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class SceneObject;
class Transform;
class Trackable;
}  // namespace engine

namespace EventArchitecture {

template <class T>
struct PayloadName;  // one specialisation per payload type

#define EVENT_ARCHITECTURE_PAYLOAD_NAME(Type, Text) \
  template <>                                       \
  struct PayloadName<Type> {                        \
    static constexpr std::string_view value = Text; \
  }

EVENT_ARCHITECTURE_PAYLOAD_NAME(engine::AnimationCurve, "AnimationCurve");
// Clips are shared and never change once made: a variable holds a handle.
EVENT_ARCHITECTURE_PAYLOAD_NAME(engine::AudioClipPtr, "AudioClip");
EVENT_ARCHITECTURE_PAYLOAD_NAME(bool, "Bool");
EVENT_ARCHITECTURE_PAYLOAD_NAME(uint8_t, "Byte");
EVENT_ARCHITECTURE_PAYLOAD_NAME(char16_t, "Char");
EVENT_ARCHITECTURE_PAYLOAD_NAME(engine::Color, "Color");
EVENT_ARCHITECTURE_PAYLOAD_NAME(Color32, "Color32");
EVENT_ARCHITECTURE_PAYLOAD_NAME(double, "Double");
EVENT_ARCHITECTURE_PAYLOAD_NAME(float, "Float");
EVENT_ARCHITECTURE_PAYLOAD_NAME(engine::SceneObject*, "SceneObject");
EVENT_ARCHITECTURE_PAYLOAD_NAME(int32_t, "Int");
EVENT_ARCHITECTURE_PAYLOAD_NAME(int64_t, "Long");
// Any asset, scene object or component.
EVENT_ARCHITECTURE_PAYLOAD_NAME(engine::Trackable*, "Object");
EVENT_ARCHITECTURE_PAYLOAD_NAME(engine::Quat, "Quaternion");
EVENT_ARCHITECTURE_PAYLOAD_NAME(int8_t, "SByte");
EVENT_ARCHITECTURE_PAYLOAD_NAME(SceneInfo, "Scene");
EVENT_ARCHITECTURE_PAYLOAD_NAME(int16_t, "Short");
EVENT_ARCHITECTURE_PAYLOAD_NAME(std::string, "String");
EVENT_ARCHITECTURE_PAYLOAD_NAME(engine::Transform*, "Transform");
EVENT_ARCHITECTURE_PAYLOAD_NAME(uint32_t, "UInt");
EVENT_ARCHITECTURE_PAYLOAD_NAME(uint64_t, "ULong");
EVENT_ARCHITECTURE_PAYLOAD_NAME(uint16_t, "UShort");
EVENT_ARCHITECTURE_PAYLOAD_NAME(engine::Vec2, "Vector2");
EVENT_ARCHITECTURE_PAYLOAD_NAME(engine::Vec3, "Vector3");
EVENT_ARCHITECTURE_PAYLOAD_NAME(engine::Vec4, "Vector4");

}  // namespace EventArchitecture
