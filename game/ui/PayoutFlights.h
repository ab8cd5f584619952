#pragma once
// The picture of a payout made outside the run (a watched video, a chest, the
// hours away): a handful of coins burst from where the player tapped and fly
// into the coin counter, which holds the paid amount back and counts it in
// share by share as they land. The coins are already in the balance: the
// flights only show them arriving, and a flight cut short (the scene goes)
// leaves the balance as it is.
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Tween.h"

#include <deque>
#include <vector>

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

namespace game {

class PayoutFlights : public engine::Component {
 public:
  static constexpr int kMinCoins = 6;
  static constexpr int kMaxCoins = 14;
  static constexpr float kStagger = 0.05f;
  static constexpr float kFlightSeconds = 0.6f;

  // ---- designer-set ----
  engine::Prefab coinTemplate;
  engine::Weak<engine::RectTransform> target;  // the coin counter
  float spread = 60;                           // screen units around the start

  // Flies `amount` paid coins from the screen point `from` to the counter.
  void Fly(engine::Vec2 from, int amount);
  // Coins paid but not landed yet: the counter shows the balance less these.
  int Held() const { return held_; }
  size_t FlightsInAir() const;

  void OnCreate() override;
  // Whatever was still flying has landed: the counter shows the whole balance.
  void OnDeactivate() override;
  std::string TypeName() const override { return "PayoutFlights"; }

 private:
  std::deque<engine::Weak<engine::SceneObject>> idle_;
  std::vector<engine::Tween> flights_;
  int held_ = 0;
};

}  // namespace game
