/*
 * Builds the display text of each payload type, mostly by formatting its fields with fmt. The
 * overload is picked from the static type, so typed variables and references can call ToText on
 * whatever they hold. Pointers are tested before use. The Trackable overload goes further and
 * looks at the object's run-time type.
 */
#include "framework/events/ValueText.h"

#include "engine/scene/DataAsset.h"
#include "engine/scene/SceneObject.h"
#include "framework/events/TypeName.h"

#include <fmt/format.h>

namespace EventArchitecture {

std::string ToText(const engine::AnimationCurve& v) { return fmt::format("AnimationCurve({} keys)", v.Keys().size()); }
std::string ToText(const engine::AudioClipPtr& v) { return v ? v->Name() : "null"; }
std::string ToText(bool v) { return v ? "true" : "false"; }
// fmt prints uint8_t as a number, so 65 reads "65" and not "A"; int8_t below behaves the same.
std::string ToText(uint8_t v) { return fmt::format("{}", v); }

std::string ToText(char16_t v) {
  // One UTF-16 unit to UTF-8; a lone surrogate comes out as its 3-byte form.
  const auto c = static_cast<uint32_t>(v);
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // Two bytes: U+00E9 gives 0xC0 | 0x03 and 0x80 | 0x29, which is C3 A9.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    // Three bytes: U+20AC gives E2 82 AC, from its top 4, middle 6 and low 6 bits. No char16_t
    // needs a fourth byte.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

std::string ToText(const engine::Color& v) { return fmt::format("RGBA({}, {}, {}, {})", v.r, v.g, v.b, v.a); }
std::string ToText(const Color32& v) { return fmt::format("RGBA({}, {}, {}, {})", v.r, v.g, v.b, v.a); }
std::string ToText(double v) { return fmt::format("{}", v); }
// Kept apart from double: 0.1f prints "0.1", but widened to double it would print
// 0.10000000149011612.
std::string ToText(float v) { return fmt::format("{}", v); }
std::string ToText(const engine::SceneObject* v) { return v ? v->ToString() : "null"; }
std::string ToText(int32_t v) { return fmt::format("{}", v); }
std::string ToText(int64_t v) { return fmt::format("{}", v); }

std::string ToText(const engine::Trackable* v) {
  // This test must come first: typeid on a dereferenced null pointer, as in the last line, would
  // throw std::bad_typeid.
  if (!v) return "null";
  if (auto* o = dynamic_cast<const engine::SceneObject*>(v)) return o->ToString();
  if (auto* c = dynamic_cast<const engine::Component*>(v)) return c->ToString();
  // typeid of the dereferenced pointer names the most derived class, not DataAsset.
  if (auto* a = dynamic_cast<const engine::DataAsset*>(v)) return a->Name() + " (" + DemangledName(typeid(*a)) + ")";
  return DemangledName(typeid(*v));
}

std::string ToText(const engine::Quat& v) { return fmt::format("({}, {}, {}, {})", v.x, v.y, v.z, v.w); }
std::string ToText(int8_t v) { return fmt::format("{}", v); }
std::string ToText(const SceneInfo& v) { return v.sceneName; }
std::string ToText(int16_t v) { return fmt::format("{}", v); }
std::string ToText(const std::string& v) { return v; }
std::string ToText(const engine::Transform* v) { return v ? v->Owner().Name() + " (Transform)" : "null"; }
std::string ToText(uint32_t v) { return fmt::format("{}", v); }
std::string ToText(uint64_t v) { return fmt::format("{}", v); }
std::string ToText(uint16_t v) { return fmt::format("{}", v); }
std::string ToText(const engine::Vec2& v) { return fmt::format("({}, {})", v.x, v.y); }
std::string ToText(const engine::Vec3& v) { return fmt::format("({}, {}, {})", v.x, v.y, v.z); }
std::string ToText(const engine::Vec4& v) { return fmt::format("({}, {}, {}, {})", v.x, v.y, v.z, v.w); }

}  // namespace EventArchitecture
