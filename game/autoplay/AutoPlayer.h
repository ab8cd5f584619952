#pragma once
// The built-in player. It plays only through the pointer: it taps to start,
// holds a finger down and drags it sideways to steer, and presses the
// screens' buttons where they show, exactly as a person would. It reads the
// game to decide (where the chain is, what lies ahead, which button shows)
// but changes nothing except through the input queue.
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/input/PointerSource.h"
#include "game/autoplay/AutoCollector.h"
#include "game/autoplay/LanePlanner.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class SplinePath;
}  // namespace engine

namespace game {

class BatteryContainer;
class BatteryThrowHandler;
class GameConfigs;
class GameManager;
class LevelLoader;
struct LevelData;

struct MenuPrice {
  int coins = 0;
  bool video = false;  // paid by watching a rewarded video instead
};

// Something the menu offers before a run: a button, and what pressing it costs now.
struct MenuAction {
  std::string name;
  engine::Weak<engine::Button> button;
  // Nothing when it cannot be had now (hidden, shut, unaffordable).
  std::function<std::optional<MenuPrice>()> price;
  bool addsBatteries = false;  // grows the chain for this run only
};

// What the player can see of the current "Game" scene; refreshed by the wiring on every build.
struct AutoplayView {
  engine::Weak<BatteryContainer> container;
  engine::Weak<engine::SplinePath> path;
  engine::Weak<BatteryThrowHandler> thrower;  // the queue at the crowd finish
  // Buttons in the order the player presses them when several show.
  std::vector<engine::Weak<engine::Button>> buttons;
  engine::Weak<engine::Button> startButton;
  CollectionsView collections;
  // The menu's offers; other screens add theirs.
  std::vector<MenuAction> menuActions;
};

// Between runs it plays the menu as a thrifty player would: it takes the
// cheapest offer it can have (videos first, as they cost no coins), one at a
// time, until none is left, then visits the collections (AutoCollector), then starts. It waits a few seconds for a video
// to be ready rather than pay coins; batteries for a video it takes only
// while its chain is shorter than kShortChain.
class AutoPlayer : public engine::PointerSource {
 public:
  static constexpr int kShortChain = 10;
  static constexpr int kVideoWaitFrames = 300;

  AutoPlayer(const GameConfigs& configs, const GameManager& gameManager, const LevelLoader& loader);

  void SetView(AutoplayView view) {
    view_ = std::move(view);
    collector_.Reset();
    menuTaps_.assign(view_.menuActions.size(), 0);
    videoWait_ = 0;
  }
  void Poll(int64_t frame, double time, engine::Input& input) override;

 private:
  void Press(engine::Input& input, engine::Vec2 at);
  void Release(engine::Input& input);
  bool TapVisibleButton(engine::Input& input);
  bool TapMenuOffer(engine::Input& input);
  // False when the button cannot be seen at its place.
  bool TapButton(engine::Input& input, engine::Button& button);
  void Steer(engine::Input& input);
  // At the crowd finish: holds the finger down (the queue throws) and aims the queue.
  void Aim(engine::Input& input, BatteryThrowHandler& thrower);
  // Drags the finger so that a sideways position `x` now at `current` gets to `target`.
  void DragToward(engine::Input& input, float current, float target);
  float RoadDistance() const;

  const GameConfigs& configs_;
  const GameManager& gameManager_;
  const LevelLoader& loader_;
  AutoplayView view_;
  AutoCollector collector_;
  std::optional<LanePlanner> planner_;
  const LevelData* plannedFor_ = nullptr;
  bool fingerDown_ = false;
  bool tapping_ = false;  // the finger goes up on the next frame
  engine::Vec2 position_{0, 0};
  int waitFrames_ = 0;
  int startAttempts_ = 0;
  std::vector<int> menuTaps_;  // per offer, since the scene was built
  int videoWait_ = 0;          // frames waited on this menu for a video to load
};

}  // namespace game
