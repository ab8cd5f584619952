#pragma once
// Internal to engine/physics: conversions between the engine's math types and Bullet's.
#include "engine/core/Math.h"

#include <LinearMath/btTransform.h>

namespace engine::bullet {

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform Pose(const Quat& rotation, const Vec3& position) {
  return btTransform(ToBt(rotation), ToBt(position));
}

}  // namespace engine::bullet
