#pragma once
// The chain's length on a small badge that rides above the leading battery
// through the run, so a player can weigh a multiplier against an adder and
// see how long the chain has grown. It pops on each change and gives way to
// the finish's own tally once the line is crossed.
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Label;
class SceneObject;
}  // namespace engine

namespace game {

class GameConfigs;
class GameManager;

class ChainCountBadge : public engine::Component {
 public:
  // The badge's own size in canvas units; chainBadgeSize scales its height into the world.
  static constexpr float kWidth = 150, kHeight = 64;
  // Its tuned placement and size hold at this distance from the camera; it
  // grows and shrinks with the distance, within these bounds, to keep its size on screen.
  static constexpr float kViewDistance = 10, kMinZoom = 0.6f, kMaxZoom = 3.0f;
  // Pixels it keeps from the screen's edges, however near the curb the chain runs.
  static constexpr float kScreenMargin = 12;

  // ---- set by the builder ----
  GameConfigs* gameConfigs = nullptr;
  GameManager* gameManager = nullptr;
  engine::Weak<engine::SceneObject> badge;  // the world canvas, hidden outside the run
  engine::Weak<engine::Label> countText;

  // ---- state, for tests ----
  int ShownCount() const { return shown_; }
  bool IsShowing() const;

  void OnLateUpdate() override;
  std::string TypeName() const override { return "ChainCountBadge"; }

 private:
  void Show(int count);
  float RestingScale() const;

  int shown_ = -1;
  float zoom_ = 1;
  engine::Tween pop_;
};

// The badge and its world canvas, a root of its own.
ChainCountBadge& BuildChainCountBadge(GameConfigs* configs, GameManager* gameManager);

}  // namespace game
