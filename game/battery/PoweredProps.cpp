/*
 * Plays the take-off of a helicopter and the lighting of a row of images. Both Play calls leave
 * the motion to run over later frames, the first through tweens and the second through a routine.
 * The helicopter's motion is split over two transforms, so the root can tilt and move forward
 * while the component's own object climbs.
 */
#include "game/battery/PoweredProps.h"

#include "engine/routine/RoutineSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/battery/ActiveConfigs.h"
#include "game/content/GameConfigs.h"

namespace game {

namespace {
constexpr float kPropellerTurn = 170.0f;  // degrees per spin step
constexpr float kPropellerStep = 0.15f;   // seconds
constexpr float kLiftHeight = 50.0f;
constexpr int kLitImages = 4;
constexpr double kImageInterval = 0.1;

// Incremental loops add each 170-degree step to the last, about 1133 degrees a second; a
// restarting loop would snap the blades back every 0.15 s.
void Spin(engine::SceneObject* propeller, const engine::Vec3& byEuler, const engine::Component& owner) {
  if (!propeller) return;
  engine::tweens::LocalRotateBy(propeller->GetTransform(), byEuler, kPropellerStep)
      .WithEase(engine::Ease::Linear)
      .WithLoops(-1, engine::LoopType::Incremental)
      .BoundTo(owner);
}
}  // namespace

void Helicopter::Play() {
  if (playing_) return;  // a second power-up finds it gone already
  playing_ = true;
  const GameConfigs& configs = gameConfigs ? *gameConfigs : ActiveConfigs();
  Spin(bigPropeller.Get(), {0, kPropellerTurn, 0}, *this);
  Spin(smallPropeller.Get(), {0, 0, kPropellerTurn}, *this);
  if (engine::SceneObject* body = root.Get()) {
    engine::Transform& t = body->GetTransform();
    engine::tweens::LocalRotate(t, {343, 0, 0}, 0.3f).BoundTo(*this);
    engine::tweens::LocalMoveZ(t, configs.ToyForwarAnimationZValue() * 0.5f, configs.ToyAnimationDuration())
        .AsRelative()
        .WithUpdate(engine::TweenUpdate::PhysicsStep)
        .WithEase(configs.ToyForwardAnimationEase())
        .BoundTo(*this);
  }
  // When the climb ends, x and z are set to zero and only the height is kept.
  engine::Transform& self = GetTransform();
  engine::tweens::MoveY(self, kLiftHeight, configs.ToyAnimationDuration())
      .AsRelative()
      .WithUpdate(engine::TweenUpdate::PhysicsStep)
      .WithEase(configs.ToyUpAnimationEase())
      .OnComplete([&self] { self.SetPosition({0, self.Position().y, 0}); })
      .BoundTo(*this);
}

void BatteryAnimation::Play() { engine::StartRoutine(*this, LightImages()); }

// Image 3 lights about 0.3 s after image 0; an empty slot still takes its wait, and a shorter list
// ends early.
engine::Routine BatteryAnimation::LightImages() {
  for (int i = 0; i < kLitImages && i < static_cast<int>(batteryImages.size()); ++i) {
    if (engine::SceneObject* image = batteryImages[static_cast<size_t>(i)].Get()) image->SetActive(true);
    co_await engine::WaitSeconds(kImageInterval);
  }
}

}  // namespace game
