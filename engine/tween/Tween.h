#pragma once
// Handle to a running tween. Copies refer to the same tween; a default
// handle refers to none. Every operation on a handle whose tween has
// finished, been killed or never existed does nothing, so game code may kill
// a stored handle without checking it first.
//
// Configure a tween right after making it (see Tweens.h), before its first
// pass: the delay, "relative", "speed-based" and the update kind are read
// when it starts.
//   tweens::LocalMoveX(t, 0, 0.3f);
//   tweens::Move(t, t.Forward(), speed).AsRelative().AsSpeedBased()
//       .WithEase(Ease::Linear).WithLoops(-1, LoopType::Incremental);
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

#include <functional>
#include <memory>

namespace engine {

class AnimationCurve;
class Trackable;

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}

  // The tween exists and has neither finished nor been killed.
  bool IsActive() const;
  // Past its delay.
  bool IsStarted() const;
  // Seconds played since the start; length of one loop.
  float Elapsed() const;
  float Duration() const;

  // Stops the tween where it is; with `complete`, first jumps to the end value
  // and fires completion.
  void Kill(bool complete = false);

  // Ease::Unset leaves the tween's ease as it is (by default kDefaultEase).
  Tween& WithEase(Ease ease);
  // A curve from time 0-1 to progress, in place of an ease.
  Tween& WithEase(const AnimationCurve& curve);
  Tween& WithEase(std::shared_ptr<const AnimationCurve> curve);
  Tween& WithDelay(float seconds);
  // `count` plays in all (1: no repeat; -1: endless, as is any negative count).
  Tween& WithLoops(int count, LoopType type = LoopType::Restart);
  // The end value is added to the value at the start.
  Tween& AsRelative(bool relative = true);
  // The duration given at creation is a speed (units or degrees per second);
  // the duration follows from the distance when the tween starts.
  Tween& AsSpeedBased(bool speedBased = true);
  Tween& WithUpdate(TweenUpdate update);
  // The tween also stops, without completing, once `owner` is destroyed: bind
  // value tweens to the component their callbacks touch.
  Tween& BoundTo(const Trackable& owner);
  Tween& OnStart(std::function<void()> f);
  Tween& OnUpdate(std::function<void()> f);
  Tween& OnComplete(std::function<void()> f);

 private:
  std::weak_ptr<TweenCore> core_;
};

}  // namespace engine
