#pragma once
// A tween described by the designer on a scene object and played on demand
// (a flag being raised, a trap swinging, a screen fading). Play() starts the
// described tween from the target's current value; playing again first stops
// the previous play where it is. The tween ends with this component.
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/graphics/Material.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/RotationTween.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <optional>
#include <string_view>

namespace engine {

class SceneObject;

enum class TweenKind {
  Move, MoveX, MoveY, MoveZ,                       // world position
  LocalMove, LocalMoveX, LocalMoveY, LocalMoveZ,   // local position
  Rotate, LocalRotate,                             // Euler angles (rotationPath; relative: by)
  Scale,                                           // local scale
  PunchScale,                                      // endValue is the punch
  MaterialColor, MaterialFade, MaterialOffset,     // `material`
  Color, Fade,                                     // colour through `getColor` / `setColor`
};

// "LocalMoveX", "PunchScale", ... as content files name them (any letter case).
std::optional<TweenKind> ParseTweenKind(std::string_view name);

class TweenAnimation : public Component {
 public:
  TweenKind kind = TweenKind::LocalMove;
  // The moved object; none means this component's own object.
  Weak<SceneObject> target;
  MaterialPtr material;
  // Bound by the scene's wiring for the Color and Fade kinds (a UI image's colour).
  std::function<engine::Color()> getColor;
  std::function<void(engine::Color)> setColor;
  // Vector kinds use x, y, z; one-axis kinds and fades x; MaterialOffset x, y;
  // colour kinds r, g, b, a as x, y, z, w.
  Vec4 endValue{0, 0, 0, 0};
  float duration = 1;
  Ease ease = Ease::Unset;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  float delay = 0;
  bool relative = false;
  bool speedBased = false;  // duration is then a speed
  TweenUpdate update = TweenUpdate::Frame;
  RotationPath rotationPath = RotationPath::Shortest;
  int vibrato = 10;
  float elasticity = 1;
  std::function<void()> onComplete;

  void Play();
  // Stops the current play; completing first jumps to its end.
  void Stop(bool complete = false);
  bool IsPlaying() const { return tween_.IsActive(); }
  Tween Current() const { return tween_; }

  void OnDestroy() override;

 private:
  Tween Make();
  Tween tween_;
};

}  // namespace engine
