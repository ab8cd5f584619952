/*
 * Turns contacts and steering calls into the movement, looks and departure of one link in a chain.
 * Trigger contacts are sorted by the touched object's tag, first through the cases only the head
 * answers, then through those open to the whole chain. Destruction, track sockets, the end
 * collider and throwing all hand the battery to BatteryContainer::Remove, which promotes the next
 * one with SetFirstBattery and then OnSpawned; OnTriggerToy leaves the removal to its caller. The
 * motion methods work in the parent's local space, except the follow step, which places the
 * battery in world space behind a reference pose.
 */
#include "game/battery/Battery.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reactive/FrameStreams.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "framework/events/EventManager.h"
#include "game/battery/ActiveConfigs.h"
#include "game/battery/BatteryContainer.h"
#include "game/battery/BatterySkin.h"
#include "game/battery/ChainFeedback.h"
#include "game/battery/ChainToy.h"
#include "game/battery/ChannelStreams.h"
#include "game/battery/Key.h"
#include "game/battery/MovementHandler.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/HapticController.h"
#include "game/feedback/PoolingSystem.h"
#include "game/economy/CoinReward.h"
#include "game/content/GameConfigs.h"
#include "game/flow/ProjectLayers.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr const char* kBatteryTag = "Battery";
constexpr float kMaxScreenDelta = 30.0f;
// Measured in the parent's local units: a left wall met at x = -3 holds the battery at -2.
constexpr float kWallGap = 1.0f;
constexpr float kLeftProbeLength = 10.0f;
constexpr float kRightProbeLength = 20.0f;
constexpr float kGroundProbeLength = 10.0f;
constexpr float kTurnSlideDuration = 0.3f;
// Longer than the 0.3 s slide, so steering comes back only after the battery has reached the
// centre.
constexpr double kTurnSteeringPause = 1.0;

// Compares the squared length, so the cut-off is a delta shorter than 1e-5.
bool IsZero(Vec2 v) { return engine::SqrLength(v) < 1e-10f; }

EventArchitecture::EventManager* Hub() { return EventArchitecture::EventManager::Instance(); }

// Takes a member function so that the check for a missing controller sits in one place; without an
// instance the impact is simply skipped.
void Haptic(void (HapticController::*impact)()) {
  if (HapticController* h = HapticController::Instance()) (h->*impact)();
}

void Sound(void (AudioManager::*clip)()) {
  if (AudioManager* a = AudioManager::Instance()) (a->*clip)();
}

}  // namespace

float SettledSpacing(const GameConfigs& configs, float speed) {
  // The catch-up closes 3 x forwardSpeed x d^2 / batteryMinDistance a second;
  // it matches the speed at d, and the step then closes one step's run of it.
  const float ahead = std::sqrt(speed * configs.BatteryMinDistance() / (3 * configs.ForwardSpeed()));
  // With both speeds at 10, a minimum distance of 3 and a step of 0.02 s, ahead is 1 and one
  // step's run is 0.2, so the chain settles at 0.8 unless BatteryMinSpacing is larger.
  // ForwardSpeed must not be zero.
  return std::max(configs.BatteryMinSpacing(), ahead - speed * engine::Time::FixedDeltaTime());
}

// ---- chain membership ------------------------------------------------------------

void Battery::OnSpawned() {
  // Resets what LeaveChainAfterObstacle left on a pooled battery: the disabled flag, the missing
  // tag and the stopped roll. BatteryContainer::Remove also calls this on the head after each
  // removal that leaves a chain, so everything here must bear repeating on a battery that is
  // already running.
  isDisabled_ = false;
  Owner().SetTag(kBatteryTag);
  if (engine::SceneObject* m = model.Get()) m->SetActive(true);
  // A newcomer shows the chain's current spiral orientation.
  if (!BatteryContainer::IsInstanceNull())
    if (Battery* first = BatteryContainer::Instance().FirstBattery(); first && first != this)
      if (engine::SceneObject* theirs = first->modelRoot.Get())
        if (engine::SceneObject* ours = modelRoot.Get())
          ours->GetTransform().SetLocalRotation(theirs->GetTransform().LocalRotation());
  if (engine::SceneObject* base = batteryBaseModel.Get()) base->SetActive(true);
  isRotateDisabled_ = false;
  // Only the first battery needs the world's physics (ground, ramps, jumps, walls); a
  // trailing one is placed by the follow rule and only has to find the pieces it meets.
  if (engine::Rigidbody* rb = rigidbody.Get()) rb->SetSensor(!isFirstBattery_);
}

void Battery::GrowIn(float duration) {
  engine::SceneObject* parts[2] = {modelRoot.Get(), batteryBaseModel.Get()};
  // The sizes are read only once. A pooled battery may come back while its last growth is
  // unfinished, and reading again would take that partial scale for the full size.
  if (!restScalesKnown_) {
    restScalesKnown_ = true;
    if (parts[0]) modelRootScale_ = parts[0]->GetTransform().LocalScale();
    if (parts[1]) baseModelScale_ = parts[1]->GetTransform().LocalScale();
  }
  const engine::Vec3 rest[2] = {modelRootScale_, baseModelScale_};
  for (int i = 0; i < 2; ++i) {
    // The old tween goes first; otherwise two of them would write the same scale. The index ties
    // parts, rest and growTweens_ together: 0 is the model root, 1 the base model.
    growTweens_[i].Kill();
    if (!parts[i]) continue;
    engine::Transform& t = parts[i]->GetTransform();
    t.SetLocalScale({0, 0, 0});
    growTweens_[i] = engine::tweens::Scale(t, rest[i], duration).BoundTo(*this);
  }
}

// Only records the role. The sensor setting that depends on it changes in OnSpawned, so a
// promotion must set the flag first and call OnSpawned afterwards, as BatteryContainer::Remove
// does.
void Battery::SetFirstBattery(bool isFirst) {
  isFirstBattery_ = isFirst;
  if (engine::Rigidbody* rb = rigidbody.Get()) rb->SetDrag(0);
}

void Battery::OnFirstFrame() {
  if (EventArchitecture::EventManager* hub = Hub())
    Raised(hub->OnGameStart).Subscribe([this] { isRotateDisabled_ = false; }).AddTo(*this);
  SelectedSkinChanges().Subscribe([this](int index) { ChangeBatterySkin(index); }).AddTo(*this);
}

void Battery::OnDeactivate() {
  isRotateDisabled_ = true;
  // The throw loops without end, so it has to be stopped here, or it would go on moving the object
  // after its return to use.
  throwTween_.Kill();
  isThrowed_ = false;
}

void Battery::ChangeBatterySkin(int index) {
  ApplyBatterySkin(meshFilter.Get(), meshRenderer.Get(), ActiveConfigs(), index);
}

// ---- what the battery meets ----------------------------------------------------------

void Battery::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject& touched = other.Owner();
  // Bound by reference, while PlugIntoTrackSocket gives the socket a new tag: read it before a
  // reaction, not after one.
  const std::string& tag = touched.Tag();
  // True means the tag was one of the head's own. Any other tag falls through, so the head also
  // collects and plugs in like the rest.
  if (isFirstBattery_ && ReactAsFirstBattery(tag, other)) return;

  if (tag == "Collectable") {
    CoinReward::Instance().IncreaseCurrentLevelReward(1);
    Haptic(&HapticController::SelectionImpact);
    // Switched off at the first touch, so the batteries behind do not collect the same piece
    // again.
    touched.SetActive(false);
    BatteryContainer::Instance().SpawnBattery();
    Sound(&AudioManager::PlayCollectClip);
  } else if (tag == "Socket") {
    // A battery that has already plugged in here or left after an obstacle takes no socket.
    if (isDisabled_) return;
    PlugIntoTrackSocket(touched);
    isDisabled_ = true;
  } else if (tag == "ChainSocket") {
    PlugIntoTrackSocket(touched);
    if (auto* toy = touched.GetComponentInParent<ChainToy>(true)) toy->CheckIfComplete();
  } else if (tag == "Gem") {
    ChainFeedback::AddCoins(GetTransform().Position(), 1);
    Haptic(&HapticController::SelectionImpact);
    touched.SetActive(false);
    Sound(&AudioManager::PlayCoinClip);
  } else if (tag == "Key") {
    if (auto* key = touched.GetComponent<Key>()) key->Collect();
  } else if (tag == "EndCollider") {
    // Leaves the chain as a destroyed battery does, but without the explosion, haptic and obstacle
    // clip.
    LeaveChainAfterObstacle();
    Owner().SetActive(false);
  }
}

bool Battery::ReactAsFirstBattery(const std::string& tag, engine::Collider& other) {
  const GameConfigs& configs = ActiveConfigs();
  EventArchitecture::EventManager* hub = Hub();
  if (tag == "IncreaseSpeed") {
    if (hub) RaiseIfSet(hub->OnSpeedIncreased);
  } else if (tag == "DecreaseSpeed") {
    if (hub) RaiseIfSet(hub->OnSpeedDecreased);
  } else if (tag == "Slicer") {
    // Only the head is cut. Its removal promotes the next battery, which then answers to slicers
    // in turn.
    Destroyed();
  } else if (tag == "JumpRamp" || tag == "JumpButton") {
    // Ramp and button differ only in power. Both also raise the spiral event, which the container
    // passes along the whole chain; the overpass further down lifts without a spiral.
    Jump(tag == "JumpRamp" ? configs.JumpPower() : configs.ButtonJumpPower(), other);
    if (hub) RaiseIfSet(hub->OnStartSpiralAnimation);
    Haptic(&HapticController::HeavyImpact);
  } else if (tag == "Overpass") {
    Jump(configs.OverpassJumpPower(), other);
  } else if (tag == "Turn") {
    EnterTurn(other);
  } else {
    return false;
  }
  return true;
}

void Battery::Jump(float power, engine::Collider& touched) {
  if (engine::Rigidbody* rb = rigidbody.Get()) rb->AddForce({0, power, 0}, engine::ForceMode::Force);
  touched.SetEnabled(false);  // each ramp, button and overpass launches once
}

void Battery::EnterTurn(engine::Collider& touched) {
  touched.SetEnabled(false);
  MovementHandler* steering = MovementHandler::Instance();
  // Steering is paused before the slide starts, so that sideways moves do not pull against the
  // tween to local x = 0.
  if (steering) steering->SetMovement(false);
  engine::tweens::LocalMoveX(GetTransform(), 0, kTurnSlideDuration);
  // Without steering the battery is still centred; there is just nothing to switch back on.
  if (!steering) return;
  // Kept by steering, not by this battery: steering must come back even if the battery is lost meanwhile.
  engine::Weak<MovementHandler> weak(steering);
  engine::streams::Timer(kTurnSteeringPause)
      .Subscribe([weak] {
        if (MovementHandler* s = weak.Get()) s->SetMovement(true);
      })
      .AddTo(*steering);
}

// ---- leaving the chain --------------------------------------------------------------

void Battery::OnInDecreaseGate() { Destroyed(); }

void Battery::Destroyed() {
  const Vec3 at = GetTransform().Position();
  Owner().SetActive(false);
  ChainFeedback::SpawnExplodeFX(at);
  Haptic(&HapticController::HeavyImpact);
  LeaveChainAfterObstacle();
  Sound(&AudioManager::PlayObstacleClip);
}

void Battery::LeaveChainAfterObstacle() {
  // Passing true keeps the world position, so the change of parent does not shift the battery.
  if (PoolingSystem* pool = PoolingSystem::Instance()) GetTransform().SetParent(&pool->GetTransform(), true);
  isDisabled_ = true;
  // Without the tag, pieces that look for a battery, such as AdsArea, no longer react to this one.
  // OnSpawned puts it back.
  Owner().SetTag(engine::kUntagged);
  // Also clears this battery's first flag and, if any are left, makes the next in line the head.
  BatteryContainer::Instance().Remove(this);
  isRotateDisabled_ = true;
}

void Battery::PlugIntoTrackSocket(engine::SceneObject& socket) {
  engine::Transform& t = GetTransform();
  // Parented before the tweens start: local zero is then the socket's own origin, and the battery
  // arrives there even if the socket moves during the slide.
  t.SetParent(&socket.GetTransform(), true);
  Owner().SetLayer(layers::kDefault);
  // With the collider off and the body kinematic, neither contacts nor gravity disturb the slide
  // into the socket.
  if (engine::Collider* c = baseCollider.Get()) c->SetEnabled(false);
  if (engine::Rigidbody* rb = rigidbody.Get()) rb->SetKinematic(true);
  const float duration = ActiveConfigs().BatteryFillDuration();
  engine::tweens::LocalMove(t, {0, 0, 0}, duration).OnComplete([this] { StopRotateAnimation(); });
  engine::tweens::LocalRotate(t, {0, 0, 0}, duration);
  BatteryContainer::Instance().Remove(this);
  socket.SetTag(engine::kUntagged);  // one battery per socket
  engine::Transform& s = socket.GetTransform();
  if (s.ChildCount() > 0)
    if (auto* cap = s.GetChild(0)->Owner().GetComponent<engine::Collider>()) cap->SetEnabled(true);
  Sound(&AudioManager::PlaySocketClip);
  Haptic(&HapticController::MediumImpact);
  ChainFeedback::SpawnSocketFX(t.Position(), s.Rotation(), socket, 0, 0);
}

void Battery::OnTriggerToy(engine::SceneObject& parent, std::function<void()> onComplete, bool onFinish) {
  engine::Transform& t = GetTransform();
  t.SetParent(&parent.GetTransform(), true);
  if (engine::Rigidbody* rb = rigidbody.Get()) rb->SetKinematic(true);
  if (engine::Collider* c = baseCollider.Get()) c->SetEnabled(false);
  const GameConfigs& configs = ActiveConfigs();
  // Held weakly because the socket may be gone when the slide ends. In that case only the effect
  // is dropped; onComplete still runs.
  engine::Weak<engine::SceneObject> socket(&parent);
  engine::tweens::LocalMove(t, {0, 0, 0}, configs.BatteryFillDuration())
      .WithEase(configs.BatteryFillEase())
      .OnComplete([this, socket, done = std::move(onComplete)] {
        if (engine::SceneObject* s = socket.Get())
          ChainFeedback::SpawnSocketFX(s->GetTransform().Position(), s->GetTransform().Rotation(), *s, 0.2f, 4.0f);
        isRotateDisabled_ = true;
        if (done) done();
      });
  // Turning has its own duration and does not hold up onComplete: with a move of 0.3 s and a turn
  // of 0.5 s, the callback runs at 0.3 s.
  engine::tweens::LocalRotate(t, {0, 0, 0}, configs.BatteryFillRotateDuration())
      .WithEase(configs.BatteryFillRotateEase());
  // The battery's base collider was switched off above; on a finish this other one is enabled in
  // its place.
  if (onFinish)
    if (engine::Collider* c = finishCollider.Get()) c->SetEnabled(true);
}

void Battery::Throw() {
  engine::Transform& t = GetTransform();
  if (engine::Rigidbody* rb = rigidbody.Get()) rb->SetKinematic(true);
  throwTween_.Kill();
  // Speed-based, so the last argument is units per second, not seconds: at 10, each one-unit loop
  // takes 0.1 s. Incremental loops start where the previous one ended, which gives an endless
  // straight flight.
  throwTween_ = engine::tweens::Move(t, t.Forward(), ActiveConfigs().ForwardSpeed())
                    .AsRelative()
                    .AsSpeedBased()
                    .WithEase(engine::Ease::Linear)
                    .WithLoops(-1, engine::LoopType::Incremental);
  // Detached so that the moving container no longer carries it along; from here the tween alone
  // moves it.
  t.SetParent(nullptr, true);
  BatteryContainer::Instance().Remove(this);
  isThrowed_ = true;
}

// ---- looks ---------------------------------------------------------------------------

void Battery::PlayRotateAnimation(bool isRotated) {
  if (isDisabled_ || isRotateDisabled_) return;
  engine::SceneObject* m = model.Get();
  if (!m) return;
  // Scaled by frame time: 360 degrees per second at 60 frames per second gives 6 degrees a call.
  // For a model under a root that has made a half turn about z, x points the other way, and the
  // reversed sign keeps the roll in the same direction.
  const float angle = ActiveConfigs().BatteryRotateSpeed() * engine::Time::DeltaTime();
  // About the model's own x: one axis, so no Euler composition.
  engine::Transform& t = m->GetTransform();
  t.SetLocalRotation(t.LocalRotation() * engine::AngleAxis(isRotated ? -angle : angle, {1, 0, 0}));
}

void Battery::StartSpiralAnimation(float duration, float delay) {
  // Rolling stops at once, even while the delay runs, and resumes when the turn completes. The
  // container staggers the delay by index: at 0.05 s per battery, the third one waits 0.1 s.
  isRotateDisabled_ = true;
  engine::SceneObject* root = modelRoot.Get();
  if (!root) return;
  engine::tweens::LocalRotateBy(root->GetTransform(), {0, 0, 180}, duration)
      .WithDelay(delay)
      .OnComplete([this] { EnableRotateAnimation(); })
      .BoundTo(*this);
}

// ---- motion, driven by steering -------------------------------------------------------

Vec3 Battery::ToSpace(const Vec3& world) const {
  // Without a parent, local and world space are the same, so the point is returned unchanged.
  const engine::Transform* space = GetTransform().Parent();
  return space ? space->InverseTransformPoint(world) : world;
}

void Battery::SetCenterPosition(float speed) {
  // Despite its name, speed is the share of local z removed per call: 0.25 turns z = 4 into 3, and
  // 1 or more puts the battery at z = 0. x and y are untouched.
  const float t = engine::Clamp01(speed);
  engine::Transform& tr = GetTransform();
  Vec3 p = tr.LocalPosition();
  p.z *= 1.0f - t;
  tr.SetLocalPosition(p);
}

void Battery::MoveHorizontal(Vec2 screenDelta, float clampedX, float horizontalSpeed) {
  // A zero delta also skips Tilt, so this call does not turn the battery back to straight.
  if (IsZero(screenDelta)) return;
  const float dx = engine::Clamp(screenDelta.x, -kMaxScreenDelta, kMaxScreenDelta);
  const float t = engine::Clamp01(engine::Time::DeltaTime() * horizontalSpeed);
  engine::Transform& tr = GetTransform();
  Vec3 p = tr.LocalPosition();
  // A delta of 50 is cut to 30; with a step of 0.02 s and a horizontal speed of 5, t is 0.1 and
  // the battery moves 3 units, then is held within clampedX. The walls are probed afterwards, so
  // they have the last word.
  float x = engine::Clamp(p.x + t * dx, -clampedX, clampedX);
  x = ProbeWalls(x, clampedX, engine::Layers::Mask({"Wall", "TurnWall"}));
  p.x = x;
  tr.SetLocalPosition(p);
  Tilt({dx, screenDelta.y});
}

float Battery::ProbeWalls(float x, float clampedX, uint32_t layerMask) {
  engine::SceneObject* origin = rayOrigin.Get();
  // With no ray origin the walls go unseen and x passes through unchanged.
  if (!origin) return x;
  const Vec3 from = origin->GetTransform().Position();
  if (engine::SceneObject* left = leftWallCheckPoint.Get())
    if (engine::Physics::Raycast(from, left->GetTransform().Position() - from, kLeftProbeLength, layerMask, hit_)) {
      // The hit is in world space while x is local, so it must be converted before the two are
      // compared.
      const float w = ToSpace(hit_.point).x;
      if (x < w + kWallGap) {
        x = w + kWallGap;
      } else if (x > clampedX) {
        x = clampedX;
      }
    }
  // Runs on the x the left probe may have corrected, so where the walls leave less than two gaps
  // between them, the right one decides. clampedX is applied here only when a probe hits; with no
  // wall in reach, x stays as it came.
  if (engine::SceneObject* right = rightWallCheckPoint.Get())
    if (engine::Physics::Raycast(from, right->GetTransform().Position() - from, kRightProbeLength, layerMask, hit_)) {
      const float w = ToSpace(hit_.point).x;
      if (x < -clampedX) {
        x = -clampedX;
      } else if (x > w - kWallGap) {
        x = w - kWallGap;
      }
    }
  return x;
}

void Battery::CheckWall(float clampedX) {
  engine::Transform& tr = GetTransform();
  Vec3 p = tr.LocalPosition();
  // TurnWall is left out here, unlike in MoveHorizontal, so this check does not push the battery
  // off such walls.
  p.x = ProbeWalls(p.x, clampedX, engine::Layers::Mask({"Wall"}));
  tr.SetLocalPosition(p);
}

void Battery::CheckGround() {
  engine::SceneObject* origin = rayOrigin.Get();
  if (!origin) return;
  if (!engine::Physics::Raycast(origin->GetTransform().Position(), {0, -1, 0}, kGroundProbeLength,
                                engine::Layers::Mask({"Ramp"}), hit_))
    return;
  engine::Transform& tr = GetTransform();
  Vec3 p = tr.LocalPosition();
  const float h = ToSpace(hit_.point).y;
  // Lifts but never lowers: a surface at 1.2 raises a battery from 1.0, while one at 1.5 stays
  // there, so a jump is not pulled back to the ramp.
  if (h > p.y) {
    p.y = h;
    tr.SetLocalPosition(p);
    // Set onto the surface, the battery stands on it: a fall gathered while climbing would swallow the ramp's jump.
    if (engine::Rigidbody* rb = rigidbody.Get()) {
      Vec3 v = rb->Velocity();
      if (v.y < 0) rb->SetVelocity({v.x, 0, v.z});
    }
  }
}

void Battery::Tilt(Vec2 screenDelta) {
  const GameConfigs& configs = ActiveConfigs();
  const float limit = configs.ClampedTiltAngle();
  const float target = engine::Clamp(screenDelta.x, -limit, limit) * configs.TiltMultiplier();
  engine::Transform& tr = GetTransform();
  const float current = tr.LocalEulerAngles().y;
  float d = target - current;
  // Takes the shorter way round: from 350 to a target of 30 the difference is -320, which becomes
  // 40, so the yaw eases up towards 390 instead of swinging back through 320 degrees.
  d -= 360.0f * std::floor(d / 360.0f);
  if (d > 180.0f) d -= 360.0f;
  const float yaw =
      engine::SmoothDamp(current, current + d, tiltVelocity_, configs.TiltDuration(), engine::Time::DeltaTime());
  // Only the yaw is kept; local pitch and roll are set to zero on each call.
  tr.SetLocalEulerAngles({0, yaw, 0});
}

void Battery::AddDownForce() {
  if (engine::Rigidbody* rb = rigidbody.Get()) rb->AddForce({0, -downForce, 0}, engine::ForceMode::Force);
}

void Battery::UpdateWorldTransformation(const Vec3& referencePos, const engine::Quat& referenceRot) {
  engine::Rigidbody* rb = rigidbody.Get();
  engine::Transform& tr = GetTransform();
  const GameConfigs& configs = ActiveConfigs();
  const Vec3 bodyPos = rb ? rb->Position() : tr.Position();  // a trailing battery's is where it was placed last
  const float d = engine::Distance(bodyPos, referencePos);
  // The share of the gap closed grows with the gap itself. With a step of 0.02 s, a minimum
  // distance of 3 and a forward speed of 10, a gap of 1 gives 0.2; a gap of 3 would give 0.6 and
  // is capped at 0.5, so one step covers at most half the way.
  const float t =
      std::min(d * (engine::Time::DeltaTime() * 3.0f) / configs.BatteryMinDistance() * configs.ForwardSpeed(), 0.5f);
  // Straight toward the one ahead: turned about the world's origin instead,
  // a battery passing near it (every chain does, at the start) swings round
  // it, off to the side of the road.
  Vec3 next = engine::LerpVector(tr.Position(), referencePos, t);
  // The catch-up alone closes every gap once the chain slows or stops (and
  // lets a landing tail run into its head): keep neighbours apart across the
  // road's plane, pushed back along the line they already stand on, or
  // straight behind the one ahead when they stand on one spot. Never up or
  // down: a battery pushed into the ground is thrown out of it.
  const float floor = configs.BatteryMinSpacing();
  Vec3 back = next - referencePos;
  back.y = 0;
  const float apart = engine::Length(back);
  if (apart < floor) {
    // Below 1e-4 the direction would come from dividing by almost nothing, so the reference's own
    // backward direction is used. With a floor of 0.8 and a neighbour 0.5 behind, the battery is
    // set back to 0.8 on the same line.
    const Vec3 away = apart > 1e-4f ? back / apart : referenceRot * Vec3{0, 0, -1};
    next.x = referencePos.x + away.x * floor;
    next.z = referencePos.z + away.z * floor;
  }
  // TiltOffsetDuration serves as a blend fraction per call, not as seconds: 0.2 turns the battery
  // a fifth of the remaining angle towards the reference.
  tr.SetPositionAndRotation(next, engine::Slerp(tr.Rotation(), referenceRot, configs.TiltOffsetDuration()));
}

}  // namespace game
