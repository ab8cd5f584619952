#include "game/finish/VerticalFinisCameraController.h"

#include <algorithm>

#include "engine/camera/FollowConstraint.h"
#include "engine/camera/VirtualCamera.h"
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
  if (channel) channel->Subscribe([this, reaction] { (this->*reaction)(); }).AddTo(*this);
}

void VerticalFinisCameraController::OnFixedStep() {
  if (isReachedFinish_) return;
  const auto lead = readout.LeadingBatteryPosition();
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
  const float target = defaultFOV_ + static_cast<float>(count) / Configs().CameraZoomOutDivider();
  tweens::Float(lens->fieldOfView, target, Configs().CameraZoomOutDuration(), [weak](float v) {
    if (engine::VirtualCamera* l = weak.Get()) l->fieldOfView = std::min(v, kMaxFieldOfView);
  }).BoundTo(*this);
}

void VerticalFinisCameraController::SwitchOffConstraint() {
  if (engine::FollowConstraint* c = parentConstraint.Get()) c->SwitchOff();
}

void VerticalFinisCameraController::ReachedFinish() {
  isReachedFinish_ = true;
  if (engine::VirtualCamera* lens = camera.Get()) lens->Owner().SetActive(true);
  SwitchOffConstraint();
  tween_ = tweens::MoveY(GetTransform(), riseHeight, Configs().CameraFinishRiseSpeed()).AsSpeedBased();
}

void VerticalFinisCameraController::FinishFulled() {
  isFinishFulled_ = true;
  tween_.Kill();
  const auto lead = readout.LeadingBatteryPosition();
  if (!lead) return;
  const engine::Vec3 to{lead->x, lead->y + Configs().CameraBatteryYOffset(), lead->z};
  engine::Weak<VerticalFinisCameraController> self(this);
  // The rig hangs under the finish piece: the move is to the battery's world point.
  tweens::Move(GetTransform(), to, kReturnSeconds).OnComplete([self] {
    VerticalFinisCameraController* c = self.Get();
    if (!c) return;
    if (engine::FollowConstraint* constraint = c->parentConstraint.Get()) {
      if (engine::SceneObject* pad = c->fullSource.Get()) constraint->SetSource(pad);
      constraint->SwitchOn();
    }
    c->isReachedFinish_ = false;
  });
}

void VerticalFinisCameraController::GameEnded() { tween_.Kill(); }

void VerticalFinisCameraController::GameWon() {
  SwitchOffConstraint();
  if (!isFinishFulled_) return;
  tweens::Rotate(GetTransform(), {0, 170, 0}, 3.0f)
      .WithEase(engine::Ease::Linear)
      .WithLoops(-1, engine::LoopType::Incremental);
}

}  // namespace game
