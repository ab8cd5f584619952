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
#include "game/flow/GameConfigs.h"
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
  const float target = planner_ ? planner_->TargetX(RoadDistance(), x) : 0.0f;
  // One physics step moves the battery by delta × step × horizontal speed;
  // aim to close most of the gap in a step without overshooting.
  const float perPixel = std::max(1e-4f, engine::Time::FixedDeltaTime() * configs_.HorizontalMovementSpeed());
  const float dx = std::clamp((target - x) * 0.6f / perPixel, -30.0f, 30.0f);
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
