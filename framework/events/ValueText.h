/*
 * Declares one overload per payload type. ToString() of the typed variables and references calls
 * ToText on the value they hold, so a type used with them needs an overload here.
 */
#pragma once
// Text forms of the payload types. Empty references read "null".
#include "framework/events/PayloadTypes.h"

#include <string>

namespace EventArchitecture {

// "AnimationCurve(<n> keys)".
std::string ToText(const engine::AnimationCurve& v);
// The clip's name, "null" without one.
std::string ToText(const engine::AudioClipPtr& v);
// A string literal would land here, since pointer to bool beats the conversion to std::string.
std::string ToText(bool v);
std::string ToText(uint8_t v);
std::string ToText(char16_t v);
std::string ToText(const engine::Color& v);
std::string ToText(const Color32& v);
std::string ToText(double v);
std::string ToText(float v);
std::string ToText(const engine::SceneObject* v);
std::string ToText(int32_t v);
std::string ToText(int64_t v);
// A SceneObject held as a Trackable pointer arrives here, and its real type is found at run time.
std::string ToText(const engine::Trackable* v);
std::string ToText(const engine::Quat& v);
std::string ToText(int8_t v);
std::string ToText(const SceneInfo& v);
std::string ToText(int16_t v);
std::string ToText(const std::string& v);
std::string ToText(const engine::Transform* v);
std::string ToText(uint32_t v);
std::string ToText(uint64_t v);
std::string ToText(uint16_t v);
std::string ToText(const engine::Vec2& v);
std::string ToText(const engine::Vec3& v);
std::string ToText(const engine::Vec4& v);

}  // namespace EventArchitecture
