/*
 * Turns a request such as "move this transform there" into a tween core that the current
 * TweenSystem runs. Most functions pair an accessor, which reads and writes one property, with a
 * PropertyTween; rotations, jumps and punches have cores of their own. The core is then queued
 * with the system, which throws std::logic_error if the runtime has none. No queued tween advances
 * inside these calls, so settings chained on the returned handle, such as the update kind, are in
 * place before its first step.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Weak.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/JumpTween.h"
#include "engine/tween/PropertyTween.h"
#include "engine/tween/PunchTween.h"
#include "engine/tween/TweenAccessors.h"
#include "engine/tween/TweenSystem.h"

namespace engine::tweens {
namespace {

// The target is held weakly, so a running tween does not keep it alive. It has to be set before
// Add, which takes over the core. On each pass the system checks the target before advancing the
// tween and abandons it once the target is gone.
Tween Start(std::shared_ptr<TweenCore> core, std::weak_ptr<const void> target) {
  core->SetTarget(std::move(target));
  return TweenSystem::Current().Add(std::move(core));
}

// Accessors and cores receive the transform by address or reference, so the owner's token is what
// stops the tween before it can touch a destroyed transform.
Tween OnTransform(Transform& t, std::shared_ptr<TweenCore> core) { return Start(std::move(core), t.Owner().AliveToken()); }

// T is deduced from `to` and has to suit the accessor: Vec3 for a whole position or scale, float
// for a single axis.
template <class T, class Access>
Tween Property(Transform& t, Access access, const T& to, float duration) {
  return OnTransform(t, std::make_shared<PropertyTween<T, Access>>(std::move(access), to, duration));
}

template <class T, class Access>
Tween OnMaterial(const MaterialPtr& m, Access access, const T& to, float duration) {
  // Returns before TweenSystem::Current(), so a null material gives an empty handle even when no
  // system was added.
  if (!m) return {};
  return Start(std::make_shared<PropertyTween<T, Access>>(std::move(access), to, duration), m);
}

// No target is set here: unless the caller binds the tween, it keeps calling `get` and `set` even
// after objects they captured are gone.
template <class T>
Tween Value(std::function<T()> get, std::function<void(T)> set, const T& to, float duration) {
  // Calling an empty std::function throws, so a missing callback is turned away here rather than
  // failing in the middle of a pass.
  if (!get || !set) return {};
  using Access = tween_access::Function<T>;
  return TweenSystem::Current().Add(
      std::make_shared<PropertyTween<T, Access>>(Access{std::move(get), std::move(set)}, to, duration));
}

}  // namespace

// In the position accessors the flag picks world (true) or local (false) space, and the number
// picks the axis: 0 is x, 1 is y, 2 is z.
Tween Move(Transform& t, const Vec3& to, float d) { return Property(t, tween_access::Position{&t, true}, to, d); }
Tween MoveX(Transform& t, float to, float d) { return Property(t, tween_access::PositionAxis{&t, true, 0}, to, d); }
Tween MoveY(Transform& t, float to, float d) { return Property(t, tween_access::PositionAxis{&t, true, 1}, to, d); }
Tween MoveZ(Transform& t, float to, float d) { return Property(t, tween_access::PositionAxis{&t, true, 2}, to, d); }
Tween LocalMove(Transform& t, const Vec3& to, float d) { return Property(t, tween_access::Position{&t, false}, to, d); }
Tween LocalMoveX(Transform& t, float to, float d) {
  return Property(t, tween_access::PositionAxis{&t, false, 0}, to, d);
}
Tween LocalMoveY(Transform& t, float to, float d) {
  return Property(t, tween_access::PositionAxis{&t, false, 1}, to, d);
}
Tween LocalMoveZ(Transform& t, float to, float d) {
  return Property(t, tween_access::PositionAxis{&t, false, 2}, to, d);
}

Tween Rotate(Transform& t, const Vec3& euler, float d, RotationPath path) {
  return OnTransform(t, std::make_shared<RotationTween>(t, true, euler, path, d));
}
Tween LocalRotate(Transform& t, const Vec3& euler, float d, RotationPath path) {
  return OnTransform(t, std::make_shared<RotationTween>(t, false, euler, path, d));
}
// Full keeps the whole turn: by the shortest way, 360 degrees would end where it began and show no
// motion. AsRelative makes the angles an addition to the start's.
Tween RotateBy(Transform& t, const Vec3& euler, float d) {
  return Rotate(t, euler, d, RotationPath::Full).AsRelative();
}
Tween LocalRotateBy(Transform& t, const Vec3& euler, float d) {
  return LocalRotate(t, euler, d, RotationPath::Full).AsRelative();
}

Tween Scale(Transform& t, const Vec3& to, float d) { return Property(t, tween_access::LocalScale{&t}, to, d); }
Tween Scale(Transform& t, float to, float d) { return Scale(t, Vec3{to, to, to}, d); }

Tween PunchScale(Transform& t, const Vec3& punch, float d, int vibrato, float elasticity) {
  return OnTransform(t, std::make_shared<PunchTween>(t, punch, d, vibrato, elasticity));
}

Tween Jump(Transform& t, const Vec3& to, float power, int jumps, float d) {
  return OnTransform(t, std::make_shared<JumpTween>(t, true, to, power, jumps, d));
}
Tween LocalJump(Transform& t, const Vec3& to, float power, int jumps, float d) {
  return OnTransform(t, std::make_shared<JumpTween>(t, false, to, power, jumps, d));
}

// The start is the given `from`, not a value read back, so only a setter is needed. As in Value,
// nothing ties the tween to an object until the caller binds it.
Tween Float(float from, float to, float d, std::function<void(float)> onValue) {
  if (!onValue) return {};
  using Access = tween_access::FromValue<float>;
  return TweenSystem::Current().Add(
      std::make_shared<PropertyTween<float, Access>>(Access{from, std::move(onValue)}, to, d));
}
// The tween serves purely as a timer: it runs from 0 to 1 over `seconds` into a setter that does
// nothing, and the work is done on completion. Unscaled time lets it run out even while the time
// scale is 0.
Tween ShowFor(SceneObject& o, float seconds) {
  // Switching off first makes an object that is already shown go through activation again.
  o.SetActive(false);
  o.SetActive(true);
  Weak<SceneObject> shown = &o;
  return Start(std::make_shared<PropertyTween<float, tween_access::FromValue<float>>>(
                   tween_access::FromValue<float>{0, [](float) {}}, 1.0f, seconds),
               o.AliveToken())
      .WithUpdate(TweenUpdate::Unscaled)
      .OnComplete([shown] {
        // The object is looked up again through the weak reference, so one destroyed in the
        // meantime is skipped.
        if (SceneObject* s = shown.Get()) s->SetActive(false);
      });
}
Tween FloatTo(std::function<float()> get, std::function<void(float)> set, float to, float d) {
  return Value<float>(std::move(get), std::move(set), to, d);
}
Tween Vec2To(std::function<Vec2()> get, std::function<void(Vec2)> set, const Vec2& to, float d) {
  return Value<Vec2>(std::move(get), std::move(set), to, d);
}
Tween Vec3To(std::function<Vec3()> get, std::function<void(Vec3)> set, const Vec3& to, float d) {
  return Value<Vec3>(std::move(get), std::move(set), to, d);
}
Tween ColorTo(std::function<Color()> get, std::function<void(Color)> set, const Color& to, float d) {
  return Value<Color>(std::move(get), std::move(set), to, d);
}

// The accessor is built before OnMaterial checks for null, which is harmless because it only
// stores the pointer and is dropped unused when `m` is null.
Tween MaterialColor(const MaterialPtr& m, const Color& to, float d) {
  return OnMaterial(m, tween_access::MaterialColor{m.get()}, to, d);
}
Tween MaterialFade(const MaterialPtr& m, float alpha, float d) {
  return OnMaterial(m, tween_access::MaterialAlpha{m.get()}, alpha, d);
}
Tween MaterialOffset(const MaterialPtr& m, const Vec2& to, float d) {
  return OnMaterial(m, tween_access::MaterialOffset{m.get()}, to, d);
}

}  // namespace engine::tweens
