#pragma once
// A finish that ends in a converter: every battery falling into it pays 10
// coins, flown to the coin counter.
#include "engine/core/Weak.h"
#include "game/finish/Finish.h"

namespace engine {
class Rigidbody;
}

namespace game {

inline constexpr int kCoinsPerConvertedBattery = 10;

class BulbFinish : public Finish {
 public:
  engine::Weak<engine::Rigidbody> coverterRigidbody;

  void OnActivate() override;

 private:
  bool watching_ = false;
};

}  // namespace game
