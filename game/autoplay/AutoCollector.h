#pragma once
// The built-in player's visits between runs, after its other menu business:
// it buys a skin when it can afford one, then opens the map and unlocks the
// first station it can afford, looks at it close up and leaves. One fixed
// rule, through taps only, once per "Game" scene.
#include "engine/core/Math.h"
#include "engine/core/Weak.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
}

namespace game {

class Currency;
class SkinManager;
class Station;

// What the player can see of the collections in the current "Game" scene.
struct CollectionsView {
  engine::Weak<engine::Button> shopButton;
  engine::Weak<engine::Button> mapButton;
  engine::Weak<SkinManager> shop;
  engine::Weak<engine::Button> shopBuy;
  engine::Weak<engine::Button> shopBack;
  engine::Weak<engine::Button> mapExit;
  std::vector<engine::Weak<Station>> stations;
  std::vector<engine::Weak<engine::Button>> closeUpBacks;  // one per station
  const Currency* currency = nullptr;
};

class AutoCollector {
 public:
  using Tap = std::function<void(engine::Vec2 screen)>;

  // A new "Game" scene: everything may be visited again.
  void Reset();
  // Acts or waits; false once there is nothing (more) to do in this scene.
  bool Poll(const CollectionsView& view, const Tap& tap);

 private:
  enum class Step { Shop, Buy, Roulette, Map, TapStation, LookCloser, CloseUpBack, LeaveMap, Done };
  bool TapButton(const engine::Weak<engine::Button>& button, const Tap& tap);
  Station* AffordableStation(const CollectionsView& view) const;

  Step step_ = Step::Shop;
  int wait_ = 0;
  int station_ = -1;
};

}  // namespace game
