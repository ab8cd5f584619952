#include "game/battery/MovementHandler.h"

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reactive/FrameStreams.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "game/battery/Battery.h"
#include "game/battery/BatteryContainer.h"
#include "game/battery/ChannelStreams.h"
#include "game/content/GameConfigs.h"

namespace game {

namespace {
constexpr int kTargetFrameRate = 60;
constexpr float kBulbFinishLane = 5.0f;
constexpr float kFinishSlideDuration = 0.3f;
}  // namespace

void MovementHandler::OnFirstFrame() {
  instance_ = this;
  const GameConfigs defaults;
  const GameConfigs& configs = gameConfigs ? *gameConfigs : defaults;

  moveToCenterSpeed_ = configs.MoveToCenterSpeed();
  Raised(onReachedBulbFinish).Subscribe([this] { moveToCenterSpeed_ = 1; }).AddTo(*this);
  clampedX_ = configs.ClampedXValue();
  horizontalMoveSpeed_ = configs.HorizontalMovementSpeed();
  engine::Time::SetTargetFrameRate(kTargetFrameRate);
  batteryContainer_ = &BatteryContainer::Instance();
  if (engine::PhysicsWorld* world = engine::PhysicsWorld::Current()) world->SetGravity({0, -configs.Gravity(), 0});

  // Any finger, also one that went down on a button: lifting it must always clear the flag.
  if (engine::Input* input = engine::Input::Find()) {
    input->FingerDown().Subscribe([this] { isFingerDown_ = true; }).AddTo(fingerHandlers_);
    input->FingerUp().Subscribe([this] { isFingerDown_ = false; }).AddTo(fingerHandlers_);
  }

  Raised(onFinishFulled).Subscribe([this] { enableMovement_ = true; }).AddTo(*this);
  Raised(onReachedMobFinish)
      .Subscribe([this] {
        enableMovement_ = false;
        isReachedMobFinish_ = true;
      })
      .AddTo(*this);
  Raised(onReachedFinish)
      .Subscribe([this] {
        enableMovement_ = false;
        if (BatteryContainer* c = batteryContainer_.Get())
          if (Battery* first = c->FirstBattery())
            engine::tweens::LocalMoveX(first->GetTransform(), 0, kFinishSlideDuration);
      })
      .AddTo(*this);
  Raised(onReachedBulbFinish)
      .Subscribe([this] {
        clampedX_ = kBulbFinishLane;
        isReachedFinish_ = true;
        if (BatteryContainer* c = batteryContainer_.Get()) bulbHead_ = c->FirstBattery();
      })
      .AddTo(*this);

  Raised(onGameStart)
      .Subscribe([this] {
        drag_.Clear();
        engine::streams::EveryFixedUpdate()
            .TakeUntil(Raised(onGameEnded))
            .Subscribe([this] { PhysicsStep(); })
            .AddTo(*this);
        // After the frame's physics steps: a frame that had none keeps its drag for the next.
        engine::streams::EveryUpdate().TakeUntil(Raised(onGameEnded)).Subscribe([this] { GatherDrag(); }).AddTo(*this);
      })
      .AddTo(*this);
}

void MovementHandler::OnDeactivate() { fingerHandlers_.Dispose(); }

void MovementHandler::GatherDrag() {
  // A paused game (an advertisement, the extra-battery offer) is not steered, then or later.
  if (engine::Time::TimeScale() == 0) {
    // Returning before AddFrame leaves the frame unreported, and clearing also drops drag gathered
    // before the pause.
    drag_.Clear();
    return;
  }
  const engine::Input* input = engine::Input::Find();
  const engine::Vec2 pixels = input ? input->ScreenDelta(use_) : engine::Vec2{0, 0};
  drag_.AddFrame(engine::Time::FrameCount(), ToReferencePixels(pixels, engine::Screen::Width()));
}

void MovementHandler::PhysicsStep() {
  // Once the bulb finish has converted the battery that led the chain in, the
  // rest ride in with the carrier, as at the plain finish. Pulled onto the
  // carrier (past the end gate by then) each new first battery left the chain
  // the step it took the lead: a chain of 64 vanished in under a second.
  if (bulbHead_.Identity() && enableMovement_)
    if (BatteryContainer* c = batteryContainer_.Get(); c && c->FirstBattery() != bulbHead_.Identity())
      enableMovement_ = false;
  GatherDrag();
  // Every pixel of drag steers once: a second step in the same frame finds nothing left.
  const engine::Vec2 delta = drag_.Take();
  if (enableMovement_) MoveFirstBattery(delta);
  PositionFollowers();
}

void MovementHandler::MoveFirstBattery(engine::Vec2 delta) {
  BatteryContainer* container = batteryContainer_.Get();
  // An empty chain still remembers its last battery, which may sit in a socket by now.
  if (!container || container->GetBatteryCount() == 0) return;
  Battery* first = container->FirstBattery();
  if (!first) return;
  first->SetCenterPosition(moveToCenterSpeed_);
  if (isFingerDown_) first->MoveHorizontal(delta, clampedX_, horizontalMoveSpeed_);
  if (isReachedFinish_) first->CheckWall(clampedX_);
  first->CheckGround();
  if (engine::SqrLength(delta) < 1e-10f) first->Tilt(delta);
  first->AddDownForce();
}

void MovementHandler::PositionFollowers() {
  // Nothing in this class clears the flag, so followers and roll stay stopped after the mob
  // finish.
  if (isReachedMobFinish_) return;
  BatteryContainer* container = batteryContainer_.Get();
  if (!container) return;
  const auto& batteries = container->Batteries();
  if (batteries.empty()) return;
  const bool rotated = container->IsRotated();
  batteries.front()->PlayRotateAnimation(rotated);
  for (size_t i = 1; i < batteries.size(); ++i) {
    Battery* ahead = batteries[i - 1];
    // The position comes from the transform, but the rotation comes from the rigidbody when there
    // is one.
    const engine::Rigidbody* body = ahead->Rigidbody();
    batteries[i]->PlayRotateAnimation(rotated);
    batteries[i]->UpdateWorldTransformation(ahead->GetTransform().Position(),
                                            body ? body->Rotation() : ahead->GetTransform().Rotation());
  }
}

}  // namespace game
