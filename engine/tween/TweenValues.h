/*
 * Gives tweened values one set of operations: add, subtract, scale and measure. The templates rely
 * on the type's own operators, while Color has plain overloads that work channel by channel and
 * are preferred over the templates.
 */
#pragma once
// Arithmetic on the value types a tween can carry (float, Vec2, Vec3, Color).
#include "engine/core/Math.h"

#include <cmath>

namespace engine::tween_values {

template <class T>
T Add(const T& a, const T& b) {
  return a + b;
}
template <class T>
T Sub(const T& a, const T& b) {
  return a - b;
}
template <class T>
T Scale(const T& a, double s) {
  return a * static_cast<float>(s);
}
inline double Magnitude(float v) { return std::fabs(v); }
inline double Magnitude(const Vec2& v) { return std::sqrt(SqrLength(v)); }
inline double Magnitude(const Vec3& v) { return Length(v); }

inline Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
// Nothing is clamped, as a change may be negative: alpha 1 to 0.25 gives -0.75.
inline Color Sub(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline Color Scale(const Color& a, double s) {
  const auto f = static_cast<float>(s);
  return {a.r * f, a.g * f, a.b * f, a.a * f};
}
inline double Magnitude(const Color& c) { return std::sqrt(c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a); }

}  // namespace engine::tween_values
