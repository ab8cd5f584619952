#pragma once
// Making tweens. Each function starts a tween on the current runtime's
// TweenSystem and returns its handle for further settings (see Tween.h).
// Transform tweens stop by themselves when their object is destroyed,
// material tweens when the material is freed. Durations are in seconds (or
// a speed, with AsSpeedBased()); the ease is kDefaultEase unless set.
//
//   tweens::LocalMoveX(battery, 0, 0.3f);
//   tweens::PunchScale(label, {0.2f, 0.2f, 0.2f}, 0.2f, 10, 1);
//   tweens::Float(1, 0, d, [this](float v) { timer.fill = v; }).WithEase(Ease::Linear).BoundTo(*this);
//   tweens::LocalRotate(needle, {0, 0, -140}, 1).WithEase(Ease::Linear).WithLoops(-1, LoopType::Yoyo);
//   tweens::MoveY(rig, 50, riseSpeed).AsSpeedBased().WithUpdate(TweenUpdate::PhysicsStep);
#include "engine/core/Math.h"
#include "engine/graphics/Material.h"
#include "engine/tween/RotationTween.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace engine {

class SceneObject;
class Transform;

namespace tweens {

// Position: world or local, the whole vector or one axis.
Tween Move(Transform& t, const Vec3& to, float duration);
Tween MoveX(Transform& t, float to, float duration);
Tween MoveY(Transform& t, float to, float duration);
Tween MoveZ(Transform& t, float to, float duration);
Tween LocalMove(Transform& t, const Vec3& to, float duration);
Tween LocalMoveX(Transform& t, float to, float duration);
Tween LocalMoveY(Transform& t, float to, float duration);
Tween LocalMoveZ(Transform& t, float to, float duration);

// Rotation to Euler angles in degrees (the shortest way unless asked), or by
// Euler angles added to the start's.
Tween Rotate(Transform& t, const Vec3& euler, float duration, RotationPath path = RotationPath::Shortest);
Tween LocalRotate(Transform& t, const Vec3& euler, float duration, RotationPath path = RotationPath::Shortest);
Tween RotateBy(Transform& t, const Vec3& euler, float duration);
Tween LocalRotateBy(Transform& t, const Vec3& euler, float duration);

// Local scale.
Tween Scale(Transform& t, const Vec3& to, float duration);
Tween Scale(Transform& t, float to, float duration);
// Out to scale + punch and oscillating back to the scale (see PunchTween.h).
Tween PunchScale(Transform& t, const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1);

// To a position in `jumps` arcs of height `power` (see JumpTween.h).
Tween Jump(Transform& t, const Vec3& to, float power, int jumps, float duration);
Tween LocalJump(Transform& t, const Vec3& to, float power, int jumps, float duration);

// Plain values. `onValue` / `set` receive the value at every step; bind the
// tween to the component they touch with BoundTo().
Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
Tween FloatTo(std::function<float()> get, std::function<void(float)> set, float to, float duration);
Tween Vec2To(std::function<Vec2()> get, std::function<void(Vec2)> set, const Vec2& to, float duration);
Tween Vec3To(std::function<Vec3()> get, std::function<void(Vec3)> set, const Vec3& to, float duration);
Tween ColorTo(std::function<Color()> get, std::function<void(Color)> set, const Color& to, float duration);

// Shows `o` afresh (so its entrance plays again) and hides it after `seconds`
// of unscaled time: a note that answers a tap for a while.
Tween ShowFor(SceneObject& o, float seconds);

// Materials (shared: every renderer holding the material changes with it).
// A null material gives an empty handle.
Tween MaterialColor(const MaterialPtr& m, const Color& to, float duration);
Tween MaterialFade(const MaterialPtr& m, float alpha, float duration);
Tween MaterialOffset(const MaterialPtr& m, const Vec2& to, float duration);

}  // namespace tweens
}  // namespace engine
