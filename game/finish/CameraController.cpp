/*
 * Reacts to the battery count, to event channels and to physics steps, moving three separate
 * things: the rig, the framing holder under it, and the lens. Control of the rig's height passes
 * from the fixed step to the climb or the homing through the finish and game-ended flags, so that
 * they don't write it against each other. Zoom tweens share one handle, and each new one kills the
 * last.
 */
#include "game/finish/CameraController.h"

#include "engine/camera/FollowConstraint.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/reactive/FrameStreams.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEventBase.h"
#include "game/content/GameConfigs.h"

#include <algorithm>

namespace game {

namespace tweens = engine::tweens;
using engine::Ease;

void CameraController::OnCreate() {
  // Read before any zoom touches the lens, since CountZoom adds to this value. Without a virtual
  // camera it stays at 60.
  defaultFOV_ = FieldOfView();

  auto counts = engine::streams::EveryValueChanged<int>([this] { return readout.BatteryCount(); });
  // From the mob finish on, batteries spent there no longer change the zoom or the framing.
  if (onReachedMobFinish) counts = counts.TakeUntil(onReachedMobFinish->AsObservable());
  counts.Subscribe([this](const int& n) {
          CountZoom(n);
          Frame(n);
        })
      .AddTo(*this);

  auto* hub = EventArchitecture::EventManager::Instance();
  // The batteries a level starts with are framed at once: the level's first frame shows the run's framing.
  if (hub && hub->OnLevelLoaded)
    hub->OnLevelLoaded->Subscribe([this] { snapFramingFrame_ = engine::Time::FrameCount(); }).AddTo(*this);
  if (hub && hub->OnSpeedIncreased) hub->OnSpeedIncreased->Subscribe([this] { SpeedUpView(); }).AddToActivePeriod(*this);
  if (hub && hub->OnSpeedDecreased)
    hub->OnSpeedDecreased->Subscribe([this] { SpeedDownView(); }).AddToActivePeriod(*this);

  Listen(onFinishFulled, &CameraController::FinishFulled);
  Listen(onReachedFinish, &CameraController::ReachedFinish);
  Listen(onReachedFortuneFinish, &CameraController::ReachedFinish);
  Listen(onGameEnded, &CameraController::GameEnded);
  Listen(onGameLost, &CameraController::SwitchOffConstraint);
  Listen(onGameWon, &CameraController::GameWon);
  Listen(onReachedMobFinish, &CameraController::SwitchOffConstraint);
  Listen(onFortuneFinishFulled, &CameraController::SwitchOffConstraint);
  if (hub && hub->OnStartSpiralAnimation) hub->OnStartSpiralAnimation->Subscribe([this] { JumpShake(); }).AddTo(*this);
}

// A channel left unset is skipped, so a rig can be wired with only some of them.
void CameraController::Listen(EventArchitecture::GameEventBase* channel, void (CameraController::*reaction)()) {
  if (channel) channel->Subscribe([this, reaction] { (this->*reaction)(); }).AddTo(*this);
}

void CameraController::OnFixedStep() {
  // Past this point the climb or the homing sets the height, and following here would pull against
  // them.
  if (isReachedFinish_ || isGameEnded_) return;
  const auto lead = readout.LeadingBatteryPosition();
  if (!lead) return;
  engine::Transform& rig = GetTransform();
  engine::Vec3 p = rig.Position();
  // Only the height is replaced; x and z stay as the constraint left them.
  p.y = lead->y + gameConfigs->CameraBatteryYOffset();
  rig.SetPosition(p);
}

// ---- lens ----

float CameraController::FieldOfView() const {
  const engine::VirtualCamera* v = virtualCamera.Get();
  return v ? v->fieldOfView : defaultFOV_;
}

float CameraController::WidestCountFieldOfView() const { return gameConfigs->CameraMaxFieldOfView(); }

void CameraController::SetFieldOfView(float degrees) {
  if (engine::VirtualCamera* v = virtualCamera.Get()) v->fieldOfView = degrees;
}

// Eases the lens from its present width to the default plus count / divider: with a default of 60,
// a divider of 2 and 10 batteries, to 65.
void CameraController::CountZoom(int count) {
  if (!collectZoomEnable_) return;
  zoomTween_.Kill();
  const float target = defaultFOV_ + static_cast<float>(count) / gameConfigs->CameraZoomOutDivider();
  zoomTween_ = tweens::Float(FieldOfView(), target, gameConfigs->CameraZoomOutDuration(), [this](float v) {
                 // The cap applies to each tweened value, not to the target. A target beyond the
                 // widest view therefore reaches the cap before the tween ends and holds there.
                 SetFieldOfView(std::min(v, WidestCountFieldOfView()));
               }).BoundTo(*this);
}

void CameraController::Frame(int count) {
  engine::SceneObject* holder = framing.Get();
  if (!holder) return;
  // The batteries behind the first, up to the framed limit. With a limit of 20 and a rise of 0.1,
  // 5 batteries give 4 behind and a rise of 0.4; a count of 0 or 1 gives no offset.
  const float behind = static_cast<float>(std::clamp(count, 1, std::max(gameConfigs->CameraFramedBatteries(), 1)) - 1);
  const engine::Vec3 to{0, behind * gameConfigs->CameraRisePerBattery(), -behind * gameConfigs->CameraPullBackPerBattery()};
  // Killed before the snap too, or a running tween would move the holder off the spot just set.
  framingTween_.Kill();
  if (!framed_ || engine::Time::FrameCount() == snapFramingFrame_) {
    framed_ = true;
    holder->GetTransform().SetLocalPosition(to);
    return;
  }
  framingTween_ = tweens::LocalMove(holder->GetTransform(), to, kFramingDuration).WithEase(Ease::OutSine).BoundTo(*this);
}

void CameraController::SpeedUpView() {
  // Count changes would otherwise kill this tween and pull the lens back during the speed-up.
  collectZoomEnable_ = false;
  zoomTween_.Kill();
  zoomTween_ = tweens::Float(WidestCountFieldOfView(), kSpeedUpFieldOfView, 1.0f, [this](float v) {
                 SetFieldOfView(v);
               }).BoundTo(*this);
}

// Mirrors SpeedUpView, but hands the lens back to the count zoom only on completion. Counts that
// changed meanwhile are not replayed: the lens stays at the widest count view until the next
// change.
void CameraController::SpeedDownView() {
  zoomTween_.Kill();
  zoomTween_ = tweens::Float(kSpeedUpFieldOfView, WidestCountFieldOfView(), 1.0f, [this](float v) {
                 SetFieldOfView(v);
               })
                   .BoundTo(*this)
                   .OnComplete([this] { collectZoomEnable_ = true; });
}

void CameraController::JumpShake() {
  engine::VirtualCamera* v = virtualCamera.Get();
  if (!v) return;
  // Two yoyo loops make one second out and one second back. The virtual camera itself moves, so
  // the rig and the framing holder keep their own positions.
  tweens::LocalMoveZ(v->GetTransform(), -7.5f, 1.0f).WithLoops(2, engine::LoopType::Yoyo);
}

// ---- the finish ----

void CameraController::SwitchOffConstraint() {
  if (engine::FollowConstraint* c = parentConstraint.Get()) c->SwitchOff();
}

void CameraController::ReachedFinish() {
  if (isReachedFinish_) return;
  // Set before the vertical check because it also stops the height following in OnFixedStep, on
  // flat finishes as well. Those keep the constraint.
  isReachedFinish_ = true;
  if (!readout.FinishIsVertical()) return;
  SwitchOffConstraint();
  // Speed-based, so the setting is units per second and not a duration: from height 10 at speed 8,
  // the 40 units to the top take 5 seconds.
  tween_ = tweens::MoveY(GetTransform(), kFinishRiseHeight, gameConfigs->CameraFinishRiseSpeed())
               .AsSpeedBased()
               .WithEase(Ease::Linear)
               .WithUpdate(engine::TweenUpdate::PhysicsStep);
}

void CameraController::FinishFulled() {
  // Set even when no battery leads, since GameWon turns the rig only after a full finish.
  isFinishFulled_ = true;
  const auto lead = readout.LeadingBatteryPosition();
  // The climb must end before the move below, which sets the height as well.
  tween_.Kill();
  if (!lead) return;
  const engine::Vec3 to{lead->x, lead->y + gameConfigs->CameraBatteryYOffset(), lead->z};
  tweens::LocalMove(GetTransform(), to, 0.3f).WithEase(Ease::Linear).OnComplete([this] { StartHoming(); });
}

void CameraController::StartHoming() {
  auto steps = engine::streams::EveryFixedUpdate();
  if (onGameEnded) steps = steps.TakeUntil(onGameEnded->AsObservable());
  steps
      .Subscribe([this] {
        const auto lead = readout.LeadingBatteryPosition();
        if (!lead) return;
        // The lens hangs at the rig's own height: home in on the spot cameraBatteryYOffset
        // above the battery, as the run follows it, not into the chain itself.
        const engine::Vec3 target = *lead + engine::Vec3{0, gameConfigs->CameraBatteryYOffset(), 0};
        engine::Transform& rig = GetTransform();
        const engine::Vec3 p = rig.Position();
        // Closes a fixed share of the gap per physics step: at 0.1, a gap of 10 becomes 9, then
        // 8.1. Clamping to 1 keeps a larger setting from overshooting.
        rig.SetPosition(p + (target - p) * engine::Clamp01(gameConfigs->CameraSpeed()));
      })
      .AddTo(*this);
}

void CameraController::GameWon() {
  SwitchOffConstraint();
  if (!isFinishFulled_) return;
  // Incremental loops each start where the last ended, so the rig keeps turning by 170 degrees
  // every 3 seconds instead of jumping back.
  tweens::Rotate(GetTransform(), {0, 170, 0}, 3.0f)
      .WithEase(Ease::Linear)
      .WithLoops(-1, engine::LoopType::Incremental);
}

void CameraController::GameEnded() {
  isGameEnded_ = true;
  tween_.Kill();
  SwitchOffConstraint();
}

}  // namespace game
