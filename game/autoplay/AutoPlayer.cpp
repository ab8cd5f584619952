#include "game/autoplay/AutoPlayer.h"

#include "engine/core/Screen.h"
#include "engine/time/Clock.h"
#include "engine/input/Input.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/battery/Battery.h"
#include "game/battery/BatteryContainer.h"
#include "game/battery/BatteryThrowHandler.h"
#include "game/battery/GateAnimator.h"
#include "game/battery/Multiplier.h"
#include "game/battery/SteeringDrag.h"
#include "game/content/GameConfigs.h"
#include "game/flow/Environment.h"
#include "game/flow/GameManager.h"
#include "game/flow/Level.h"
#include "game/flow/LevelLoader.h"
#include "game/flow/StartRoad.h"
#include "game/services/PublisherSdk.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::PointerEvent;
using engine::PointerPhase;
using engine::Vec2;

namespace {
constexpr int64_t kFinger = 0;
// Frames to wait after a tap before acting again: screens animate in.
constexpr int kSettleFrames = 6;

Vec2 RoadPoint() {
  return {static_cast<float>(engine::Screen::Width()) * 0.5f, static_cast<float>(engine::Screen::Height()) * 0.3f};
}
}  // namespace

AutoPlayer::AutoPlayer(const GameConfigs& configs, const GameManager& gameManager, const LevelLoader& loader)
    : configs_(configs), gameManager_(gameManager), loader_(loader) {}

void AutoPlayer::Press(engine::Input& input, Vec2 at) {
  position_ = at;
  fingerDown_ = true;
  input.Queue(PointerEvent{kFinger, PointerPhase::Down, at});
}

void AutoPlayer::Release(engine::Input& input) {
  if (!fingerDown_) return;
  fingerDown_ = false;
  input.Queue(PointerEvent{kFinger, PointerPhase::Up, position_});
}

bool AutoPlayer::TapButton(engine::Input& input, engine::Button& button) {
  auto* rect = button.Owner().GetComponent<engine::RectTransform>();
  if (!rect) return false;
  const Vec2 at = rect->GetScreenRect().Center();
  // Only what can be seen: not a button under the loading screen or a dialog.
  if (const auto* ui = engine::Runtime::Current().Find<engine::UiEventSystem>())
    if (ui->Raycast(at).button != &button) return false;
  Release(input);
  Press(input, at);
  tapping_ = true;
  return true;
}

bool AutoPlayer::TapVisibleButton(engine::Input& input) {
  for (auto& weak : view_.buttons) {
    engine::Button* button = weak.Get();
    if (button && button->CanBePressed() && TapButton(input, *button)) return true;
  }
  return false;
}

bool AutoPlayer::TapMenuOffer(engine::Input& input) {
  // A tap that changed nothing leaves the offer up: give up on it after a few.
  constexpr int kTapsPerOffer = 12;
  const BatteryContainer* chain = view_.container.Get();
  auto* sdk = PublisherSdk::Current();
  const bool videoReady = sdk && sdk->IsRewardedVideoAvailable();
  const bool mayWait = videoWait_ < kVideoWaitFrames;
  std::optional<size_t> best;
  MenuPrice bestPrice;
  for (size_t i = 0; i < view_.menuActions.size(); ++i) {
    const MenuAction& action = view_.menuActions[i];
    if (!action.button || !action.price || menuTaps_[i] >= kTapsPerOffer) continue;
    if (action.addsBatteries && (!chain || chain->GetBatteryCount() >= kShortChain)) continue;
    const std::optional<MenuPrice> price = action.price();
    if (!price || (price->video && !videoReady && !mayWait)) continue;
    if (!best || price->coins < bestPrice.coins) best = i, bestPrice = *price;
  }
  if (!best) return false;
  if (bestPrice.video && !videoReady) {
    ++videoWait_;
    return true;
  }
  if (!TapButton(input, *view_.menuActions[*best].button)) return false;
  ++menuTaps_[*best];
  return true;
}

SocketGroupPlaces AutoPlayer::SocketGroupsInSight() const {
  SocketGroupPlaces places;
  const auto& elements = loader_.CurrentLevelElements();
  const EnvironmentRoot* root = elements ? elements->GetEnvironmentRoot() : nullptr;
  if (!root) return places;
  for (const SocketGroup* g : root->Owner().GetComponentsInChildren<SocketGroup>(true))
    places[{g->road, g->group}] = g->GetTransform().LocalPosition().x;
  return places;
}

float AutoPlayer::RoadDistance() const {
  const BatteryContainer* container = view_.container.Get();
  const engine::SplinePath* path = view_.path.Get();
  if (!container || !container->Follower() || !path) return 0.0f;
  // Level distances count from the level's first point, after the start stretch.
  const int levelStart = static_cast<int>(kStartRoadPoints.size());
  const float offset = path->PointCount() > levelStart ? path->DistanceAtPoint(levelStart) : 0.0f;
  return container->Follower()->Distance() - offset;
}

void AutoPlayer::Steer(engine::Input& input) {
  BatteryContainer* container = view_.container.Get();
  if (!container || container->GetBatteryCount() == 0) return;
  const GameLevel* level = loader_.CurrentLevel();
  const LevelData* data = level ? level->Data() : nullptr;
  if (data && data != plannedFor_) {
    plannedFor_ = data;
    planner_.emplace(data->pieces, configs_.ClampedXValue(), SocketGroupsInSight());
  }
  if (!fingerDown_) {
    Press(input, RoadPoint());
    return;
  }
  const float x = container->FirstBattery()->GetTransform().LocalPosition().x;
  DragToward(input, x, planner_ ? planner_->TargetX(RoadDistance(), x) : 0.0f);
}

void AutoPlayer::DragToward(engine::Input& input, float x, float target) {
  // One physics step moves the battery by its drag (in the reference screen's
  // pixels) × step × horizontal speed; aim to close most of the gap in a step
  // without overshooting. A frame without a step hands its drag to the next.
  const float toScreen = static_cast<float>(engine::Screen::Width()) / kReferenceScreenWidth;
  const float perPixel = std::max(1e-4f, engine::Time::FixedDeltaTime() * configs_.HorizontalMovementSpeed());
  const float dx = std::clamp((target - x) * 0.6f / perPixel, -30.0f, 30.0f) * toScreen;
  Vec2 next = position_ + Vec2{dx, 0.0f};
  const float margin = 40.0f;
  if (next.x < margin || next.x > static_cast<float>(engine::Screen::Width()) - margin) {
    // Out of room on the screen: lift the finger and put it down again in the middle.
    Release(input);
    return;
  }
  position_ = next;
  input.Queue(PointerEvent{kFinger, PointerPhase::Move, position_});
}

// The rule at the crowd finish: aim where the best-paying gate will be when a
// battery thrown now reaches the conveyor, if the queue can get there; else
// straight at the middle of the crowd.
void AutoPlayer::Aim(engine::Input& input, BatteryThrowHandler& thrower) {
  if (!fingerDown_) {
    Press(input, RoadPoint());
    return;
  }
  const engine::Transform& queue = thrower.GetTransform();
  const engine::Transform* space = queue.Parent();
  const float x = queue.LocalPosition().x;
  float target = 0;
  const GateAnimator* conveyor = engine::FindFirstObjectOfType<GateAnimator>();
  const engine::SceneObject* spawn = conveyor ? conveyor->spawnPoint.Get() : nullptr;
  const engine::SceneObject* despawn = conveyor ? conveyor->despawnPoint.Get() : nullptr;
  if (conveyor && spawn && despawn && space) {
    const float span = despawn->GetTransform().LocalPosition().x - spawn->GetTransform().LocalPosition().x;
    const float perSecond = std::clamp(configs_.MobFinishGateAnimationSpeed(), 0.0f, 1.0f) * 60.0f;
    const float reach = configs_.ClampedXValue();
    int best = 0;
    for (const auto& weak : conveyor->gates) {
      const engine::SceneObject* gate = weak.Get();
      const Multiplier* value = gate ? gate->GetComponent<Multiplier>() : nullptr;
      if (!value || value->MultiplierValue() <= best) continue;
      const engine::Vec3 at = space->InverseTransformPoint(gate->GetTransform().Position());
      const float flight = std::max(0.0f, at.z - queue.LocalPosition().z) / std::max(configs_.ForwardSpeed(), 0.1f);
      // Where the gate will be, in the conveyor's own sideways direction (+x of its parent).
      float local = gate->GetTransform().LocalPosition().x + perSecond * flight;
      if (span > 0)
        while (local >= despawn->GetTransform().LocalPosition().x) local -= span;
      const engine::Transform* rail = gate->GetTransform().Parent();
      const engine::Vec3 ahead = rail ? rail->TransformPoint({local, 0, 0}) : gate->GetTransform().Position();
      const float predicted = space->InverseTransformPoint(ahead).x;
      if (std::abs(predicted) > reach) continue;
      best = value->MultiplierValue();
      target = predicted;
    }
  }
  DragToward(input, x, target);
}

void AutoPlayer::Poll(int64_t, double, engine::Input& input) {
  if (tapping_) {
    tapping_ = false;
    Release(input);
    waitFrames_ = kSettleFrames;
    return;
  }
  if (waitFrames_ > 0) {
    --waitFrames_;
    return;
  }
  if (TapVisibleButton(input)) return;

  if (gameManager_.IsGameStarted()) {
    startAttempts_ = 0;
    if (BatteryThrowHandler* thrower = view_.thrower.Get(); thrower && thrower->IsReachedMobFinish())
      Aim(input, *thrower);
    else
      Steer(input);
    return;
  }
  Release(input);
  // The start screen shows and the level is there (the loader's scene is gone while "Game" reloads).
  const auto& elements = loader_.CurrentLevelElements();
  const bool levelReady = elements && elements->GetScene();
  if (!levelReady) return;
  // A video plays (the game stands still): wait for its reward.
  if (engine::Time::TimeScale() == 0) return;
  const bool menuShown = view_.startButton && view_.startButton->CanBePressed();
  // The menu's own offers (upgrades) first, then the shop and the map when there is something to buy.
  if (menuShown && TapMenuOffer(input)) return;
  if (collector_.Poll(view_.collections, [&](Vec2 at) {
        Press(input, at);
        tapping_ = true;
      }))
    return;
  if (!menuShown) return;
  // Tap the road to start; if the start screen keeps taking the taps, use its button.
  if (startAttempts_ < 2) {
    Press(input, RoadPoint());
    tapping_ = true;
    ++startAttempts_;
    return;
  }
  if (auto* rect = view_.startButton->Owner().GetComponent<engine::RectTransform>()) {
    Press(input, rect->GetScreenRect().Center());
    tapping_ = true;
  }
  startAttempts_ = 0;
}

}  // namespace game
