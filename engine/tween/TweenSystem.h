#pragma once
// Runs every tween of the runtime. Add it once, before the physics world, so
// that physics-step tweens move their objects before the world steps:
//   runtime.AddSubsystem<engine::TweenSystem>();
//
// Frame tweens advance in OnUpdate by the scaled frame time, unscaled ones by
// the real frame time, physics-step tweens in OnFixedStep by the fixed step.
// A tween first advances on the pass of its kind after the one during which
// it was made: a frame tween made
// at any point of frame N first moves in frame N+1. While the time scale is 0
// tweens other than unscaled ones stand still: no physics steps run and the
// frame pass moves only the unscaled tweens.
// A tween whose target (or bound owner) has been destroyed stops by itself.
#include "engine/runtime/Subsystem.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <vector>

namespace engine {

class Clock;
class TweenCore;

class TweenSystem : public Subsystem {
 public:
  // Belongs to the current runtime.
  TweenSystem();
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The current runtime's; throws std::logic_error when none was added.
  static TweenSystem& Current();

  Tween Add(std::shared_ptr<TweenCore> tween);
  // Tweens not yet finished or killed.
  size_t ActiveCount() const;
  void KillAll(bool complete = false);

  void OnFixedStep() override;
  void OnUpdate() override;
  void OnQuit() override;

 private:
  using List = std::vector<std::shared_ptr<TweenCore>>;
  void Distribute();
  void Run(List& list, double dt, double unscaledDt, bool physics);

  Clock* clock_;
  List incoming_;
  List frame_;
  List physics_;
};

}  // namespace engine
