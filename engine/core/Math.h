#pragma once
// Vector and rotation conventions of the whole game: x right, y up, z forward
// (along the road). Angles exposed to game code are degrees; Euler angles are
// applied roll (z), then pitch (x), then yaw (y), and read back in [0, 360).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  static Color FromBytes(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  Vec4 ToVec4() const { return {r, g, b, a}; }
  bool operator==(const Color&) const = default;
};

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

inline const Quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};  // glm order: w, x, y, z

float Clamp(float v, float lo, float hi);
float Clamp01(float v);
int Clamp(int v, int lo, int hi);
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);
// v wrapped into [0, length).
float Repeat(float v, float length);
float PingPong(float t, float length);
// Shortest signed difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
bool Approximately(float a, float b, float epsilon = 1e-5f);

// Critically damped spring toward target (the cubic approximation of the
// exponential decay). Never overshoots: on overshoot it lands on the target
// and zeroes the velocity.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = INFINITY);

Quat QuatFromEuler(const Vec3& degrees);
Vec3 EulerFromQuat(const Quat& q);
Quat AngleAxis(float degrees, const Vec3& axis);
Quat LookRotation(const Vec3& forward, const Vec3& up = {0, 1, 0});
Quat Slerp(const Quat& a, const Quat& b, float t);
// Direction turns by t of the angle between the vectors, length moves linearly.
Vec3 SlerpVector(const Vec3& a, const Vec3& b, float t);
Vec3 LerpVector(const Vec3& a, const Vec3& b, float t);
float AngleBetween(const Quat& a, const Quat& b);
Vec3 Rotate(const Quat& q, const Vec3& v);

inline Vec3 Forward(const Quat& q) { return Rotate(q, {0, 0, 1}); }
inline Vec3 Right(const Quat& q) { return Rotate(q, {1, 0, 0}); }
inline Vec3 Up(const Quat& q) { return Rotate(q, {0, 1, 0}); }

float Length(const Vec3& v);
float SqrLength(const Vec3& v);
float SqrLength(const Vec2& v);
float Distance(const Vec3& a, const Vec3& b);
Vec3 Normalized(const Vec3& v);

Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale);

}  // namespace engine
