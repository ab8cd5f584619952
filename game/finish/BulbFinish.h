#pragma once
// A finish that ends in a converter: every battery falling into it pays 10
// coins, flown to the coin counter, and is announced where it fell.
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/reactive/Observable.h"
#include "game/finish/Finish.h"

namespace engine {
class Rigidbody;
}

namespace game {

inline constexpr int kCoinsPerConvertedBattery = 10;

class BulbFinish : public Finish {
 public:
  engine::Weak<engine::Rigidbody> coverterRigidbody;
  // Flies the coins of a converted battery to the counter (from, amount); the wiring sets it.
  std::function<void(const engine::Vec3&, int)> payCoins;

  // Each battery converted, at the point it fell in (for the finish's payoff on screen).
  engine::Observable<engine::Vec3> Converted() const { return converted_.AsObservable(); }

  void OnActivate() override;

 private:
  bool watching_ = false;
  engine::Subject<engine::Vec3> converted_;
};

}  // namespace game
