/*
 * Turns the wheel's spin angle into kicks on a damped spring, stepped each frame into the
 * pointer's local x rotation.
 */
#include "game/finish/NeedleSwing.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "game/finish/BonusWheel.h"

namespace game {

void NeedleSwing::OnUpdate() {
  const BonusWheel* w = wheel.Get();
  const engine::Rigidbody* b = body.Get();
  if (!w) return;
  const float spin = w->SpinAngle();
  if (!started_) {
    started_ = true;
    lastSpin_ = spin;
  }
  // The spin is still recorded while frozen, so edges passed meanwhile don't all flick at once on
  // release.
  if (b && b->IsRotationFrozen(engine::Axis::X)) {
    lastSpin_ = spin;
    return;
  }
  const float dt = engine::Time::DeltaTime();
  const float piece = std::max(w->AngleOnePiece(), 1.0f);
  // A flick for every piece edge the wheel carried past the pointer this frame, against its turn.
  const float crossed = std::floor(spin / piece) - std::floor(lastSpin_ / piece);
  lastSpin_ = spin;
  // With 36-degree pieces, a spin going from 35 to 37 crosses one edge and takes 320 off the
  // speed.
  speed_ -= crossed * kFlick;
  speed_ += (-kSpring * angle_ - kDamping * speed_) * dt;
  angle_ = std::clamp(angle_ + speed_ * dt, -kMaxSwing, kMaxSwing);
  if (std::abs(angle_) >= kMaxSwing) speed_ = 0;
  GetTransform().SetLocalEulerAngles({angle_, 0, 0});
}

}  // namespace game
