#pragma once
// The built-in player's visits between runs, after its other menu business.
// One fixed rule, through taps only: while it can afford something, it buys the
// cheaper of the next skin (common ones first, then rare ones) and the cheapest
// locked station, the skin on a tie. A station is looked at close up once
// bought. So skins and stations take turns as prices climb; a purchase that
// moves no coin ends the visits for this "Game" scene.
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
  engine::Weak<engine::Button> shopRare;
  engine::Weak<engine::Button> shopCommon;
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
  enum class Step { Choose, Shop, PickSet, Buy, Roulette, Map, TapStation, LookCloser, CloseUpBack, LeaveMap, Done };
  bool TapButton(const engine::Weak<engine::Button>& button, const Tap& tap);
  int CheapestStation(const CollectionsView& view) const;  // -1: none left
  Step Choose(const CollectionsView& view);
  bool Waited();  // false once the patience for the current step has run out

  Step step_ = Step::Choose;
  int wait_ = 0;
  int station_ = -1;
  bool rareSet_ = false;
  int balanceBefore_ = -1;  // when the last purchase began
  int patience_ = 0;
};

}  // namespace game
