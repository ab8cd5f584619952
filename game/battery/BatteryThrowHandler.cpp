#include "game/battery/BatteryThrowHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/reactive/FrameStreams.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "game/battery/ActiveConfigs.h"
#include "game/battery/Battery.h"
#include "game/battery/BatteryContainer.h"
#include "game/battery/SteeringDrag.h"
#include "game/battery/ChannelStreams.h"
#include "game/content/GameConfigs.h"

#include <algorithm>

namespace game {

namespace {
constexpr float kMaxScreenDelta = 30.0f;
}

const GameConfigs& BatteryThrowHandler::Configs() const { return gameConfigs ? *gameConfigs : ActiveConfigs(); }

float BatteryThrowHandler::ThrowInterval() const {
  const GameConfigs& configs = Configs();
  return std::min(configs.BatteryThrowInterval(),
                  configs.BatteryThrowMaxDuration() / static_cast<float>(std::max(1, queued_)));
}

void BatteryThrowHandler::OnActivate() {
  // Any finger, as steering: lifting it must always stop the throwing.
  if (engine::Input* input = engine::Input::Find()) {
    input->FingerDown().Subscribe([this] { isFingerDown_ = true; }).AddTo(fingerHandlers_);
    input->FingerUp().Subscribe([this] { isFingerDown_ = false; }).AddTo(fingerHandlers_);
  }
  if (subscribed_) return;
  subscribed_ = true;
  Raised(onReachedMobFinish).Subscribe([this] { FormQueue(); }).AddTo(*this);
  Raised(onSpawnedExtraBatteries)
      .Subscribe([this] {
        if (isReachedMobFinish_) LineUp();
      })
      .AddTo(*this);
}

void BatteryThrowHandler::OnDeactivate() { fingerHandlers_.Dispose(); }

void BatteryThrowHandler::FormQueue() {
  if (isReachedMobFinish_ || BatteryContainer::IsInstanceNull()) return;
  isReachedMobFinish_ = true;
  BatteryContainer& container = BatteryContainer::Instance();
  engine::Transform& queue = GetTransform();
  queue.SetParent(&container.GetTransform(), false);
  const Battery* first = container.FirstBattery();
  queue.SetLocalPosition(first ? first->GetTransform().LocalPosition() : engine::Vec3{0, 0, 0});
  queue.SetLocalEulerAngles({0, 0, 0});
  LineUp();
  engine::streams::Timer(kReadyDelay).Subscribe([this] { isReadyToThrow_ = true; }).AddTo(*this);
  drag_.Clear();
  engine::streams::EveryFixedUpdate()
      .TakeUntil(Raised(onGameEnded))
      .Subscribe([this] { PhysicsStep(); })
      .AddTo(*this);
  // After the frame's physics steps: a frame that had none keeps its drag for the next.
  engine::streams::EveryUpdate().TakeUntil(Raised(onGameEnded)).Subscribe([this] { GatherDrag(); }).AddTo(*this);
}

// Every battery of the chain joins the queue: onto its centre line, facing ahead.
void BatteryThrowHandler::LineUp() {
  if (BatteryContainer::IsInstanceNull()) return;
  engine::Transform& queue = GetTransform();
  queued_ = BatteryContainer::Instance().GetBatteryCount();
  for (Battery* battery : BatteryContainer::Instance().Batteries()) {
    engine::Transform& t = battery->GetTransform();
    t.SetParent(&queue, true);
    engine::tweens::LocalMoveX(t, 0, kLineUpDuration);
    engine::tweens::LocalRotate(t, {0, 0, 0}, kLineUpDuration);
  }
}

void BatteryThrowHandler::GatherDrag() {
  // A paused game (the extra-battery offer) is not aimed, then or later.
  if (engine::Time::TimeScale() == 0) {
    drag_.Clear();
    return;
  }
  const engine::Input* input = engine::Input::Find();
  // Aimed with the same drag as steering, in the reference screen's pixels: the two share their tuning.
  const engine::Vec2 pixels = input ? input->ScreenDelta(use_) : engine::Vec2{0, 0};
  drag_.AddFrame(engine::Time::FrameCount(), ToReferencePixels(pixels, engine::Screen::Width()));
}

void BatteryThrowHandler::PhysicsStep() {
  GatherDrag();
  const engine::Vec2 delta = drag_.Take();
  const GameConfigs& configs = Configs();
  if (engine::SqrLength(delta) >= 1e-10f) {
    const float dx = engine::Clamp(delta.x, -kMaxScreenDelta, kMaxScreenDelta);
    const float t = engine::Clamp01(engine::Time::DeltaTime() * configs.HorizontalMovementSpeed());
    engine::Transform& queue = GetTransform();
    engine::Vec3 p = queue.LocalPosition();
    p.x = engine::Clamp(p.x + t * dx, -configs.ClampedXValue(), configs.ClampedXValue());
    queue.SetLocalPosition(p);
  }
  if (isReadyToThrow_ && isFingerDown_) ThrowingStep();
}

void BatteryThrowHandler::ThrowingStep() {
  const GameConfigs& configs = Configs();
  throwTimer_ += engine::Time::DeltaTime();
  if (throwTimer_ >= ThrowInterval()) {
    // A long queue's interval may be shorter than a physics step or not a whole
    // number of them: its throws keep their pace. The tuned interval starts over from zero.
    throwTimer_ = ThrowInterval() < configs.BatteryThrowInterval() ? std::fmod(throwTimer_, ThrowInterval()) : 0;
    BatteryContainer& container = BatteryContainer::Instance();
    // An empty chain still names its last battery, thrown already: nothing to throw then.
    Battery* first = container.GetBatteryCount() > 0 ? container.FirstBattery() : nullptr;
    if (first && !first->IsThrowed()) {
      first->Throw();
      // The container takes the new first battery under itself; it stays in the
      // queue, so the aim keeps moving the battery that goes next.
      if (container.GetBatteryCount() > 0)
        if (Battery* next = container.FirstBattery()) next->GetTransform().SetParent(&GetTransform(), true);
    }
  }
  engine::Transform& queue = GetTransform();
  engine::Vec3 p = queue.LocalPosition();
  p.z += engine::Clamp01(configs.ThrowQueueSpeed() * engine::Time::DeltaTime());
  queue.SetLocalPosition(p);
}

}  // namespace game
