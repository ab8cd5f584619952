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
#include <vector>

namespace engine {
class Button;
class SplinePath;
}  // namespace engine

namespace game {

class BatteryContainer;
class GameConfigs;
class GameManager;
class LevelLoader;
struct LevelData;

// What the player can see of the current "Game" scene; refreshed by the wiring on every build.
struct AutoplayView {
  engine::Weak<BatteryContainer> container;
  engine::Weak<engine::SplinePath> path;
  // Buttons in the order the player presses them when several show.
  std::vector<engine::Weak<engine::Button>> buttons;
  engine::Weak<engine::Button> startButton;
  CollectionsView collections;
};

class AutoPlayer : public engine::PointerSource {
 public:
  AutoPlayer(const GameConfigs& configs, const GameManager& gameManager, const LevelLoader& loader);

  void SetView(AutoplayView view) {
    view_ = std::move(view);
    collector_.Reset();
  }
  void Poll(int64_t frame, double time, engine::Input& input) override;

 private:
  void Press(engine::Input& input, engine::Vec2 at);
  void Release(engine::Input& input);
  bool TapVisibleButton(engine::Input& input);
  void Steer(engine::Input& input);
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
};

}  // namespace game
