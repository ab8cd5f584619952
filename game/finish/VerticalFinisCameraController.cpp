/*
 * Moves the camera rig through a vertical finish: it follows the leading battery's height, glides
 * to a view of the whole tower when the finish is reached, and returns to the battery once the
 * finish is full. Event channels drive the changes, and isReachedFinish_ keeps the fixed-step
 * height follow off from the tower view until the return move ends. Separately, the lens widens
 * with the battery count.
 */
#include "game/finish/VerticalFinisCameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/FollowConstraint.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Screen.h"
#include "engine/reactive/FrameStreams.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "framework/events/GameEventBase.h"
#include "game/battery/ActiveConfigs.h"
#include "game/content/GameConfigs.h"

namespace game {

namespace tweens = engine::tweens;

const GameConfigs& VerticalFinisCameraController::Configs() const {
  return gameConfigs ? *gameConfigs : ActiveConfigs();
}

void VerticalFinisCameraController::OnCreate() {
  // Read before the count subscription is made, because CountZoom adds its widening to this base.
  if (const engine::VirtualCamera* lens = camera.Get()) defaultFOV_ = lens->fieldOfView;
  engine::streams::EveryValueChanged<int>([this] { return readout.BatteryCount(); })
      .Subscribe([this](const int& n) { CountZoom(n); })
      .AddTo(*this);
  Listen(onReachedFinish, &VerticalFinisCameraController::ReachedFinish);
  Listen(onFinishFulled, &VerticalFinisCameraController::FinishFulled);
  Listen(onGameEnded, &VerticalFinisCameraController::GameEnded);
  Listen(onGameLost, &VerticalFinisCameraController::SwitchOffConstraint);
  Listen(onGameWon, &VerticalFinisCameraController::GameWon);
}

void VerticalFinisCameraController::Listen(EventArchitecture::GameEventBase* channel,
                                           void (VerticalFinisCameraController::*reaction)()) {
  // A channel left unset is skipped, so its reaction simply doesn't run.
  if (channel) channel->Subscribe([this, reaction] { (this->*reaction)(); }).AddTo(*this);
}

void VerticalFinisCameraController::OnFixedStep() {
  if (isReachedFinish_) return;
  const auto lead = readout.LeadingBatteryPosition();
  // With no leading battery the rig keeps its last height.
  if (!lead) return;
  engine::Transform& rig = GetTransform();
  engine::Vec3 p = rig.Position();
  p.y = lead->y + Configs().CameraBatteryYOffset();
  rig.SetPosition(p);
}

void VerticalFinisCameraController::CountZoom(int count) {
  engine::VirtualCamera* lens = camera.Get();
  if (!lens) return;
  // Earlier zooms are left running: overlapping ones all write the lens.
  engine::Weak<engine::VirtualCamera> weak(lens);
  // The widening is measured from the default lens, not the current one, so zooms don't add up:
  // with a divider of 10, going from 20 to 30 batteries moves the target from +2 to +3 degrees.
  const float target = defaultFOV_ + static_cast<float>(count) / Configs().CameraZoomOutDivider();
  tweens::Float(lens->fieldOfView, target, Configs().CameraZoomOutDuration(), [weak](float v) {
    // The limit applies to each written value, not to the target, so a zoom aimed past it stops at
    // the limit partway through.
    if (engine::VirtualCamera* l = weak.Get()) l->fieldOfView = std::min(v, kMaxFieldOfView);
  }).BoundTo(*this);
}

void VerticalFinisCameraController::SwitchOffConstraint() {
  if (engine::FollowConstraint* c = parentConstraint.Get()) c->SwitchOff();
}

void VerticalFinisCameraController::ReachedFinish() {
  isReachedFinish_ = true;
  if (engine::VirtualCamera* lens = camera.Get()) lens->Owner().SetActive(true);
  // Switched off before the move starts, so that the constraint and the tween don't both steer the
  // rig.
  SwitchOffConstraint();
  if (const auto view = TowerView())
    tween_ = tweens::Move(GetTransform(), *view, kTowerViewSeconds).WithEase(engine::Ease::InOutSine);
}

std::optional<engine::Vec3> VerticalFinisCameraController::TowerView() const {
  const engine::SceneObject* foot = tower.Get();
  const engine::VirtualCamera* lens = camera.Get();
  if (!foot || !lens || towerHeight <= 0) return std::nullopt;
  const engine::Transform& eye = lens->GetTransform();
  // The narrowest the lens gets: the count zoom only widens it, so the tower stays in.
  const float halfHeight = std::tan(glm::radians(defaultFOV_) * 0.5f);
  // Chosen so that the tower takes up kTowerShare of the frame's height: at a share of 0.5, a
  // tower 10 high gives a frame 20 high at that distance.
  const float distance = towerHeight / (kTowerShare * 2 * halfHeight);
  const float frameHeight = 2 * distance * halfHeight;
  const float frameWidth = frameHeight * engine::Screen::Aspect();
  const engine::Vec3 middle = foot->GetTransform().Position() + engine::Vec3{0, towerHeight * 0.5f, 0};
  // The lens aims off the tower's middle so that the middle lands where it should in the frame.
  const engine::Vec3 aim = middle + eye.Up() * ((0.5f - kTowerMiddleFromBottom) * frameHeight) +
                           eye.Right() * ((0.5f - kTowerMiddleFromLeft) * frameWidth);
  const engine::Vec3 lensAt = aim - eye.Forward() * distance;
  // The result is a position for the rig, not the lens: the rig is shifted by the offset the lens
  // needs, which relies on the lens moving along with it.
  return GetTransform().Position() + (lensAt - eye.Position());
}

void VerticalFinisCameraController::FinishFulled() {
  isFinishFulled_ = true;
  // The move to the tower view may still be running and would write the same position as the
  // return move.
  tween_.Kill();
  const auto lead = readout.LeadingBatteryPosition();
  if (!lead) return;
  const engine::Vec3 to{lead->x, lead->y + Configs().CameraBatteryYOffset(), lead->z};
  engine::Weak<VerticalFinisCameraController> self(this);
  // The rig hangs under the finish piece: the move is to the battery's world point.
  tweens::Move(GetTransform(), to, kReturnSeconds).WithEase(engine::Ease::InOutSine).OnComplete([self] {
    VerticalFinisCameraController* c = self.Get();
    if (!c) return;
    if (engine::FollowConstraint* constraint = c->parentConstraint.Get()) {
      // The new source is set before the constraint goes back on, so it doesn't resume on the old
      // one.
      if (engine::SceneObject* pad = c->fullSource.Get()) constraint->SetSource(pad);
      constraint->SwitchOn();
    }
    // Cleared only after the move, because OnFixedStep would otherwise overwrite the tween's
    // height.
    c->isReachedFinish_ = false;
  });
}

void VerticalFinisCameraController::GameEnded() { tween_.Kill(); }

void VerticalFinisCameraController::GameWon() {
  SwitchOffConstraint();
  if (!isFinishFulled_) return;
  // Each incremental loop carries on from where the last one ended, so the rig keeps circling:
  // from a yaw of 0 it reaches 170 degrees after 3 s and 340 after 6 s.
  tweens::Rotate(GetTransform(), {0, 170, 0}, 3.0f)
      .WithEase(engine::Ease::Linear)
      .WithLoops(-1, engine::LoopType::Incremental);
}

}  // namespace game
