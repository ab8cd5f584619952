#pragma once
// Quaternion <-> 4-vector, component by component (x, y, z, w), no normalising.
#include "engine/core/Math.h"

namespace EventArchitecture {

inline engine::Vec4 ToVector4(const engine::Quat& q) { return {q.x, q.y, q.z, q.w}; }

inline engine::Quat ToQuaternion(const engine::Vec4& v) {
  engine::Quat q;
  q.x = v.x;
  q.y = v.y;
  q.z = v.z;
  q.w = v.w;
  return q;
}

}  // namespace EventArchitecture
