/*
 * Scalar, vector and quaternion helpers that keep no state of their own; SmoothDamp carries its
 * speed between calls in the caller's variable. The interpolators other than LerpUnclamped clamp t
 * to 0..1, so running past the end holds the end value. Normalized returns a zero vector for input
 * too short to have a direction, and LookRotation relies on that to detect it.
 */
#include "engine/core/Math.h"

#include <algorithm>

namespace engine {

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends give 0 instead of dividing by zero.
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

// floor rounds down, so negative input wraps upward: -30 with length 360 gives 330. The clamp
// absorbs rounding error at the ends.
float Repeat(float v, float length) { return Clamp(v - std::floor(v / length) * length, 0.0f, length); }

// A triangle wave with period 2 * length: t = 7 with length 5 gives 5 - |7 - 5| = 3.
float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

// From 350 to 10 the wrapped difference is 20; from 10 to 350 it is 340, which becomes -20.
float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

bool Approximately(float a, float b, float epsilon) { return std::fabs(a - b) <= epsilon; }

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  // The floor keeps omega finite when smoothTime is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float originalTarget = target;
  // Speed is limited by pulling the target closer: the spring never sees a gap above maxSpeed *
  // smoothTime. The overshoot test below still needs the real target.
  const float maxChange = maxSpeed * smoothTime;
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // Going from 0 to 10, a result of 10.2 makes both sides true; going from 10 to 0, a result of
  // -0.2 makes both false. Either way the target has been passed.
  if ((originalTarget - current > 0.0f) == (result > originalTarget)) {
    result = originalTarget;
    velocity = 0.0f;
  }
  return result;
}

Quat AngleAxis(float degrees, const Vec3& axis) { return glm::angleAxis(degrees * kDeg2Rad, Normalized(axis)); }

Quat QuatFromEuler(const Vec3& d) {
  const Quat qx = AngleAxis(d.x, {1, 0, 0});
  const Quat qy = AngleAxis(d.y, {0, 1, 0});
  const Quat qz = AngleAxis(d.z, {0, 0, 1});
  // Quaternion products act from right to left, so the roll is applied first.
  return glm::normalize(qy * qx * qz);
}

Vec3 EulerFromQuat(const Quat& q) {
  // R = Ry * Rx * Rz; glm matrices are column-major: m[col][row].
  const Mat3 m = glm::mat3_cast(glm::normalize(q));
  // The y of the rotated forward axis is -sin(pitch). Yaw and roll can be told apart only while
  // cos(pitch) is not close to zero.
  const float r12 = m[2][1];
  float x, y, z;
  if (std::fabs(r12) < 0.999999f) {
    x = std::asin(-Clamp(r12, -1.0f, 1.0f));
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: pitch is +-90, fold the roll into the yaw.
    x = r12 < 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  auto wrap = [](float rad) {
    float deg = Repeat(rad * kRad2Deg, 360.0f);
    // A tiny negative angle wraps to about 360, so it is snapped to 0.
    return deg >= 359.9999f ? 0.0f : deg;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  Vec3 f = Normalized(forward);
  if (SqrLength(f) < 1e-12f) return kIdentity;
  Vec3 r = glm::cross(up, f);
  // With up parallel to forward the cross product vanishes. Looking straight up then uses (0, 0,
  // -1) as up and straight down (0, 0, 1); right comes out as +x in both cases.
  if (SqrLength(r) < 1e-12f) r = glm::cross(Vec3{0, 0, -1} * (f.y > 0 ? 1.0f : -1.0f), f);
  r = Normalized(r);
  const Vec3 u = glm::cross(f, r);
  Mat3 m;
  m[0] = r;
  m[1] = u;
  m[2] = f;
  return glm::normalize(glm::quat_cast(m));
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::normalize(glm::slerp(a, b, Clamp01(t))); }

Vec3 SlerpVector(const Vec3& a, const Vec3& b, float t) {
  t = Clamp01(t);
  const float la = Length(a), lb = Length(b);
  // A vector this short has no usable direction to turn, so the blend is a straight line.
  if (la < 1e-6f || lb < 1e-6f) return LerpVector(a, b, t);
  const Vec3 na = a / la, nb = b / lb;
  const float dot = Clamp(glm::dot(na, nb), -1.0f, 1.0f);
  const float theta = std::acos(dot) * t;
  Vec3 dir;
  // For nearly parallel directions the perpendicular part is too small to be precise, and a
  // normalized lerp is practically the same.
  if (dot > 0.9995f) {
    dir = Normalized(LerpVector(na, nb, t));
  } else {
    Vec3 ortho = nb - na * dot;
    if (SqrLength(ortho) < 1e-12f) {
      // Opposite vectors: any perpendicular axis will do.
      ortho = glm::cross(na, std::fabs(na.x) < 0.9f ? Vec3{1, 0, 0} : Vec3{0, 1, 0});
    }
    ortho = Normalized(ortho);
    dir = na * std::cos(theta) + ortho * std::sin(theta);
  }
  // Halfway from (2, 0, 0) to (0, 4, 0) the direction has turned 45 degrees and the length is 3,
  // giving about (2.12, 2.12, 0).
  return dir * (la + (lb - la) * t);
}

Vec3 LerpVector(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }

float AngleBetween(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, hence the absolute value; the cap keeps rounding from pushing
  // acos out of its domain.
  const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return 2.0f * std::acos(d) * kRad2Deg;
}

Vec3 Rotate(const Quat& q, const Vec3& v) { return q * v; }

float Length(const Vec3& v) { return std::sqrt(glm::dot(v, v)); }
float SqrLength(const Vec3& v) { return glm::dot(v, v); }
float SqrLength(const Vec2& v) { return glm::dot(v, v); }
float Distance(const Vec3& a, const Vec3& b) { return Length(a - b); }
Vec3 Normalized(const Vec3& v) {
  const float l = Length(v);
  return l > 1e-12f ? v / l : Vec3{0, 0, 0};
}

Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale) {
  Mat4 m = glm::mat4_cast(rotation);
  // Scaling the rotation's columns applies the scale first, along the object's own axes.
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = Vec4(position, 1.0f);
  return m;
}

}  // namespace engine
