/*
 * Turns the component's fields into a running tween. Play() stops the previous tween, has Make()
 * pick the factory for the kind, then lays the shared settings over the returned handle. That
 * order works because a new tween does not advance until a later pass. The fields are copied at
 * Play(), so changing one during a play affects the next play.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

// The length must match the rows: a missing row would leave an entry with an empty name and the
// zero kind, Move.
constexpr std::array<std::pair<std::string_view, TweenKind>, 17> kKinds = {{
    {"Move", TweenKind::Move},
    {"MoveX", TweenKind::MoveX},
    {"MoveY", TweenKind::MoveY},
    {"MoveZ", TweenKind::MoveZ},
    {"LocalMove", TweenKind::LocalMove},
    {"LocalMoveX", TweenKind::LocalMoveX},
    {"LocalMoveY", TweenKind::LocalMoveY},
    {"LocalMoveZ", TweenKind::LocalMoveZ},
    {"Rotate", TweenKind::Rotate},
    {"LocalRotate", TweenKind::LocalRotate},
    {"Scale", TweenKind::Scale},
    {"PunchScale", TweenKind::PunchScale},
    {"MaterialColor", TweenKind::MaterialColor},
    {"MaterialFade", TweenKind::MaterialFade},
    {"MaterialOffset", TweenKind::MaterialOffset},
    {"Color", TweenKind::Color},
    {"Fade", TweenKind::Fade},
}};

bool SameLetters(std::string_view a, std::string_view b) {
  // Equal lengths keep b[i] in range below and stop "Move" from matching "MoveX".
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

std::optional<TweenKind> ParseTweenKind(std::string_view name) {
  for (const auto& [n, k] : kKinds)
    if (SameLetters(name, n)) return k;
  return std::nullopt;
}

void TweenAnimation::Play() {
  // Killed without completing, so the old play's onComplete does not fire and the value stays
  // where it was. A relative move of 2 replayed at 0.5 therefore ends at 2.5.
  tween_.Kill();
  tween_ = Make();
  // An empty handle from Make() passes through this chain unchanged. BoundTo matters when the
  // target is another object, which may outlive this component and its callbacks.
  tween_.WithEase(ease)
      .WithDelay(delay)
      .WithLoops(loops, loopType)
      .AsRelative(relative)
      .AsSpeedBased(speedBased)
      .WithUpdate(update)
      .BoundTo(*this)
      .OnComplete(onComplete);
}

void TweenAnimation::Stop(bool complete) { tween_.Kill(complete); }

void TweenAnimation::OnDestroy() { tween_.Kill(); }

Tween TweenAnimation::Make() {
  // A target that was set and has since been destroyed plays nothing.
  if (target.Identity() && !target) return {};
  // An empty target here was never set, as a destroyed one has returned above.
  SceneObject* object = target ? target.Get() : &Owner();
  Transform& t = object->GetTransform();
  const Vec3 v{endValue.x, endValue.y, endValue.z};
  const engine::Color c{endValue.x, endValue.y, endValue.z, endValue.w};
  switch (kind) {
    case TweenKind::Move: return tweens::Move(t, v, duration);
    case TweenKind::MoveX: return tweens::MoveX(t, v.x, duration);
    case TweenKind::MoveY: return tweens::MoveY(t, v.x, duration);
    // One-axis kinds read x whatever axis they move: endValue (3, 0, 0) brings z to 3.
    case TweenKind::MoveZ: return tweens::MoveZ(t, v.x, duration);
    case TweenKind::LocalMove: return tweens::LocalMove(t, v, duration);
    case TweenKind::LocalMoveX: return tweens::LocalMoveX(t, v.x, duration);
    case TweenKind::LocalMoveY: return tweens::LocalMoveY(t, v.x, duration);
    case TweenKind::LocalMoveZ: return tweens::LocalMoveZ(t, v.x, duration);
    case TweenKind::Rotate: return tweens::Rotate(t, v, duration, rotationPath);
    case TweenKind::LocalRotate: return tweens::LocalRotate(t, v, duration, rotationPath);
    case TweenKind::Scale: return tweens::Scale(t, v, duration);
    case TweenKind::PunchScale: return tweens::PunchScale(t, v, duration, vibrato, elasticity);
    case TweenKind::MaterialColor: return tweens::MaterialColor(material, c, duration);
    case TweenKind::MaterialFade: return tweens::MaterialFade(material, endValue.x, duration);
    case TweenKind::MaterialOffset: return tweens::MaterialOffset(material, {endValue.x, endValue.y}, duration);
    case TweenKind::Color: return tweens::ColorTo(getColor, setColor, c, duration);
    case TweenKind::Fade: {
      // Checked here because the lambdas below are never empty themselves, so FloatTo could not
      // notice a missing accessor inside them.
      if (!getColor || !setColor) return {};
      return tweens::FloatTo([get = getColor] { return get().a; },
                             [get = getColor, set = setColor](float a) {
                               // The colour is read again on each write, so changes made elsewhere
                               // to r, g and b survive the fade.
                               engine::Color now = get();
                               now.a = a;
                               set(now);
                             },
                             endValue.x, duration);
    }
  }
  return {};
}

}  // namespace engine
