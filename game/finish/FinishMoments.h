#pragma once
// What makes a finish a moment beyond its payment: each battery spent at an
// end gate pops with a spark and a flash of the curtain, and the paying
// element celebrates with confetti when the run is won there.
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace EventArchitecture {
class GameEventBase;
}

namespace game {

// On its object, beside the gate's trigger: every battery going through pops.
class EndGatePop : public engine::Component {
 public:
  std::function<void(const engine::Vec3&)> spark;  // the wiring's spark at a world point
  engine::Weak<engine::SceneObject> curtain;       // flashes a little with each battery

  void OnActivate() override;
  std::string TypeName() const override { return "EndGatePop"; }

 private:
  bool watching_ = false;
  engine::Tween flash_;
};

// Celebrates at its object (the finish's paying element) when the run is won.
class FinishCelebration : public engine::Component {
 public:
  EventArchitecture::GameEventBase* onGameWon = nullptr;
  std::function<void(const engine::Vec3&)> celebrate;

  void OnActivate() override;
  std::string TypeName() const override { return "FinishCelebration"; }

 private:
  bool watching_ = false;
};

}  // namespace game
