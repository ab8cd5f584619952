/*
 * Play replaces a running spin with a fresh endless one in step with physics, so repeated calls
 * never stack tweens.
 */
#include "game/battery/RotateTrapAnimation.h"

#include "engine/tween/Tweens.h"

namespace game {

void RotateTrapAnimation::Play() {
  spin_.Kill();
  spin_ = engine::tweens::LocalRotate(GetTransform(), {0, 170, 0}, duration, engine::RotationPath::Full)
              .WithEase(engine::Ease::Linear)
              .WithUpdate(engine::TweenUpdate::PhysicsStep)
              .WithLoops(-1, engine::LoopType::Incremental);
}

}  // namespace game
