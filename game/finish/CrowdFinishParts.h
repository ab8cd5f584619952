#pragma once
// What the thrown batteries meet at the crowd finish: the gates riding the
// conveyor, each paying its holder's value for every battery through it, and
// the crowd, whose members a battery knocks over (paying a coin each). A
// catcher behind the crowd takes the batteries that fly past.
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"

namespace engine {
class Label;
}

namespace game {

class Battery;
class Multiplier;

// A thrown battery in flight, or null for any other collider.
Battery* ThrownBattery(engine::Collider& other);

class CrowdGate : public engine::Component {
 public:
  engine::Weak<Multiplier> multiplier;                 // the value and its "X{0}" label
  engine::Weak<engine::SceneObject> gemCannonSpawnPoint;
  std::function<void(int amount)> addBonus;            // tells the run what the counter took

  void OnActivate() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Vec3 defaultScale_{1, 1, 1};
};

class CrowdMember : public engine::Component {
 public:
  static constexpr int kCoinsPerKnock = 1;
  std::function<void(const engine::Vec3& from, int amount)> payBonus;

  bool IsKnocked() const { return knocked_; }
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool knocked_ = false;
};

// Takes every thrown battery that reaches it out of play.
class ThrowCatcher : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
