#include "game/battery/BatteryContainer.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/reactive/FrameStreams.h"
#include "engine/scene/SceneObject.h"
#include "engine/spline/SplineFollower.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "framework/events/EventManager.h"
#include "game/battery/ActiveConfigs.h"
#include "game/battery/Battery.h"
#include "game/battery/ChainFeedback.h"
#include "game/battery/ChannelStreams.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/PoolingSystem.h"
#include "game/content/GameConfigs.h"
#include "game/flow/GameManager.h"
#include "game/flow/ProjectLayers.h"

namespace game {

using engine::Unit;

namespace {
// The pool's name for the item, passed to InstantiateItem.
constexpr const char* kBatteryItem = "Battery";
constexpr float kGrowInDuration = 0.3f;
constexpr float kSpeedChangeDuration = 1.0f;
constexpr double kCrowdFinishWinDelay = 1.25;
}  // namespace

// The container's own reference comes first; the scene's asset stands in when it is unset.
const GameConfigs& BatteryContainer::Configs() const { return gameConfigs ? *gameConfigs : ActiveConfigs(); }

// ---- the chain -----------------------------------------------------------------

void BatteryContainer::SpawnBattery() {
  if (batteries.empty()) return;  // nothing to place the new one behind
  Battery* last = batteries.back();
  engine::Transform& space = GetTransform();
  // The offset is taken in the container's space, so "behind" follows the road's direction: a last
  // battery at local z -4 with an offset of 1 puts the new one at -5, however the container is
  // turned.
  engine::Vec3 local = space.InverseTransformPoint(last->GetTransform().Position());
  local.z -= Configs().BatteryUpgradePosOffset();
  const engine::Vec3 position = space.TransformPoint(local);

  PoolingSystem* pool = PoolingSystem::Instance();
  // From here on each failed step leaves the chain as it was.
  if (!pool) return;
  engine::SceneObject* object = pool->InstantiateItem(kBatteryItem, position, last->GetTransform().Rotation());
  if (!object) return;
  auto* battery = object->GetComponent<Battery>();
  if (!battery) return;

  // The model grows in, not the object: a collider that changed size every step would be rebuilt every step.
  battery->GrowIn(kGrowInDuration);
  // Runs before the battery joins the list; it takes its spiral orientation from the battery at
  // the front.
  battery->OnSpawned();
  batteries.push_back(battery);

  if (Battery* first = GetFirstBattery()) {
    const engine::Transform& f = first->GetTransform();
    ChainFeedback::SpawnCollectFX(f.Position(), f.Rotation(), Owner());
  }
}

void BatteryContainer::Add(Battery* battery) { batteries.push_back(battery); }

// Safe to call with null or with a battery that is not in the list. The leaving battery loses its
// flag before the front one gets it, so two never hold it at once.
void BatteryContainer::Remove(Battery* battery) {
  if (!battery) return;
  if (auto it = std::find(batteries.begin(), batteries.end(), battery); it != batteries.end()) batteries.erase(it);
  battery->SetFirstBattery(false);
  if (batteries.empty()) return;
  // Runs after every removal: the first battery is re-flagged, re-parented and re-armed even if it was first already.
  firstBattery_ = batteries.front();
  firstBattery_->SetFirstBattery(true);
  // Steering and the run speed measure the first battery in the container's space, so it has to be
  // a child of it; the world position is kept.
  firstBattery_->GetTransform().SetParent(&GetTransform(), true);
  firstBattery_->OnSpawned();
}

void BatteryContainer::Clear() { batteries.clear(); }

int BatteryContainer::GetBatteryCount() const { return static_cast<int>(batteries.size()); }

// Gives null for an index outside the chain, negative ones included.
Battery* BatteryContainer::GetBatteryByIndex(int index) const {
  if (index < 0 || index >= GetBatteryCount()) return nullptr;
  return batteries[static_cast<size_t>(index)];
}

Battery* BatteryContainer::GetFirstBattery() const { return batteries.empty() ? nullptr : batteries.front(); }

Battery* BatteryContainer::GetLastBattery() const { return batteries.empty() ? nullptr : batteries.back(); }

// ---- speed and spiral ------------------------------------------------------------

void BatteryContainer::SetSpeed(float target) {
  // Changes overlap: each tween writes every frame, the one started last wins at the end.
  engine::tweens::Float(speed_, target, kSpeedChangeDuration, [this](float v) { speed_ = v; }).BoundTo(*this);
}

// Runs through the chain from front to back: each battery starts one delay later than the one
// before, so with a delay of 0.1 the third starts at 0.2. The flag flips with each call and
// remembers which way up the chain is.
void BatteryContainer::StartSpiralAnimation() {
  isRotated_ = !isRotated_;
  const GameConfigs& configs = ActiveConfigs();
  for (size_t i = 0; i < batteries.size(); ++i)
    batteries[i]->StartSpiralAnimation(configs.SpiralAnimationDuration(),
                                       configs.SpiralAnimationDelay() * static_cast<float>(i));
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayJumpClip();
}

void BatteryContainer::StartRunSpeed() {
  runSpeed_ = engine::streams::EveryUpdate()
                  .TakeUntil(engine::Merge(Raised(onGameEnded), Raised(onFortuneFinishFulled)))
                  .Subscribe([this] { UpdateRunSpeed(); });
}

// Slows the carrier when the first battery drifts from its spot, ahead or behind, so that the two
// come together again. At speed 10 a drift of 0.25 gives 7.5; from a drift of 1 the result is zero
// or less and the minimum speed takes over.
void BatteryContainer::UpdateRunSpeed() {
  engine::SplineFollower* follower = splineFollower.Get();
  if (!follower || !firstBattery_) return;
  const float z = GetTransform().InverseTransformPoint(firstBattery_->GetTransform().Position()).z;
  const float a = speed_ * (1.0f - std::fabs(z));
  const float minSpeed = Configs().MinSpeed();
  follower->followSpeed = a < minSpeed ? minSpeed : std::min(a, speed_);
}

// After a plain or bulb finish the carrier stops at the road's end, where the
// removal collider waits (at a vertical or fortune finish, the sockets wait
// behind it). A battery that becomes first short of it would stay there for
// good, and the run would never end: once the carrier has stopped, the first
// battery walks on to the carrier's spot at the run speed, and the others
// follow it in.
void BatteryContainer::StartWalkOn() {
  // More than one finish event may arrive, and a second subscription would double the walking
  // speed.
  if (walkingOn_) return;
  walkingOn_ = true;
  walkOn_ = engine::streams::EveryFixedUpdate().TakeUntil(Raised(onGameEnded)).Subscribe([this] { WalkOn(); });
}

void BatteryContainer::WalkOn() {
  const engine::SplineFollower* follower = splineFollower.Get();
  // Waits until the carrier stands still at the end; a mob finish has its own course and is left
  // out.
  if (isReachedMobFinish_ || batteries.empty() || !follower || !follower->IsAtEnd()) return;
  engine::Transform& t = batteries.front()->GetTransform();
  // The local z is the distance to the carrier only while the battery is the container's child.
  if (t.Parent() != &GetTransform()) return;
  engine::Vec3 p = t.LocalPosition();
  if (p.z == 0) return;
  const float step = std::max(speed_, Configs().MinSpeed()) * engine::Time::DeltaTime();
  // Closes in from either side and stops exactly at zero: with a step of 0.2, -0.5 goes to -0.3,
  // -0.1 and then 0.
  p.z = p.z < 0 ? std::min(p.z + step, 0.0f) : std::max(p.z - step, 0.0f);
  t.SetLocalPosition(p);
}

void BatteryContainer::SetFollow(bool follow) {
  if (engine::SplineFollower* follower = splineFollower.Get()) follower->follow = follow;
}

// ---- creation ----------------------------------------------------------------------

void BatteryContainer::OnCreate() { Singleton<BatteryContainer>::OnCreate(); }

// Sets up the event reactions and flags the first battery the scene placed. The chain's length is
// watched rather than reported, so a battery lost by any route, Clear included, reaches the
// outcome check.
void BatteryContainer::OnAwakeEvent() {
  SubscribeChannels();
  SubscribeHub();
  if (!batteries.empty()) {
    firstBattery_ = batteries.front();
    firstBattery_->SetFirstBattery(true);
  }
  // Batteries of the chain pass through one another.
  if (engine::PhysicsWorld* world = engine::PhysicsWorld::Current())
    world->IgnoreLayerCollision(layers::kBattery, layers::kBattery);
  engine::streams::EveryValueChanged<int>([this] {
    return GetBatteryCount();
  }).Subscribe([this](int count) {
      OnBatteryCountChanged(count);
    }).AddTo(*this);
}

void BatteryContainer::SubscribeChannels() {
  auto on = [this](const EventArchitecture::GameEventBase* channel, std::function<void()> reaction) {
    Raised(channel).Subscribe(std::move(reaction)).AddTo(*this);
  };
  on(onGameStart, [this] { SetFollow(true); });
  on(onGameStart, [this] { StartRunSpeed(); });
  on(onGameEnded, [this] { SetFollow(false); });
  on(onFinishFulled, [this] { SetFollow(true); });
  on(onFortuneFinishFulled, [this] { isFortuneFinishFulled_ = true; });
  on(onFinishAllSocketsReserved, [this] {
    SetFollow(false);
    // The tower is full and the chain has jumped ahead to the bonus pad: the
    // carrier, left behind at the tower, catches up at the run's speed.
    if (Configs().FinishForwardSpeed() > 0) SetSpeed(Configs().ForwardSpeed());
  });
  on(onFortuneFinishFulled, [this] { SetFollow(false); });
  on(onReachedMobFinish, [this] {
    if (engine::SplineFollower* follower = splineFollower.Get()) follower->SetEnabled(false);
    isReachedMobFinish_ = true;
  });
  for (auto* finish : {onReachedFinish, onReachedBulbFinish, onReachedMobFinish, onReachedFortuneFinish})
    on(finish, [this] { isReachedFinish_ = true; });
  on(onReachedBulbFinish, [this] { isReachedBulbFinish_ = true; });
  for (auto* finish : {onReachedFinish, onReachedBulbFinish, onReachedFortuneFinish})
    on(finish, [this] {
      StartWalkOn();
      // Past the line the chain slows, so its batteries pay off one by one; a
      // chain longer than kPacedBatteries slows less, so its payoff lasts no longer.
      const GameConfigs& configs = Configs();
      if (configs.FinishForwardSpeed() <= 0) return;
      const float longer = std::max(1.0f, static_cast<float>(GetBatteryCount()) / kPacedBatteries);
      SetSpeed(std::min(configs.FinishForwardSpeed() * longer, std::max(speed_, configs.FinishForwardSpeed())));
    });
}

// These subscriptions are held apart from the channel ones, so that OnDeactivate can end them
// while the others last as long as the component.
void BatteryContainer::SubscribeHub() {
  const EventArchitecture::EventManager* hub = EventArchitecture::EventManager::Instance();
  if (!hub) return;
  auto on = [this](const EventArchitecture::GameEventBase* channel, std::function<void()> reaction) {
    Raised(channel).Subscribe(std::move(reaction)).AddTo(hubSubscriptions_);
  };
  on(hub->OnStartSpiralAnimation, [this] { StartSpiralAnimation(); });
  on(hub->OnSpeedIncreased, [this] { SetSpeed(Configs().FastForwardSpeed); });
  on(hub->OnSpeedDecreased, [this] { SetSpeed(kSlowPadSpeed); });
  // A new level starts at full pace at once, without the easing of SetSpeed.
  on(hub->OnLevelLoaded, [this] { speed_ = Configs().ForwardSpeed(); });
}

void BatteryContainer::OnDeactivate() { hubSubscriptions_.Dispose(); }

// ---- the outcome -------------------------------------------------------------------

void BatteryContainer::OnBatteryCountChanged(int count) {
  if (count == 1 && isReachedFinish_ && !isReachedBulbFinish_ && !isFinishBatteriesSpawned_ &&
      (!extraBatteriesPay || extraBatteriesPay())) {
    isFinishBatteriesSpawned_ = true;
    RaiseIfSet(onShowExtraBattery);
    engine::Time::SetTimeScale(0);  // the offer resumes the run
  }
  if (count != 0 || !gameManager) return;
  if (!isReachedFinish_) {
    gameManager->LoseGame();
  } else if (isReachedMobFinish_) {
    engine::streams::Timer(kCrowdFinishWinDelay)
        .Subscribe([this] {
          if (gameManager) gameManager->WinGame();
        })
        .AddTo(*this);
  } else if (!isFortuneFinishFulled_) {
    gameManager->WinGame();
  }
}

}  // namespace game
