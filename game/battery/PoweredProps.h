#pragma once
// Props that a filled toy powers through the level's wiring: a helicopter
// that spins up, tilts and flies away, and a board of battery images that
// light one after another. The socket generator is scenery only.
#include <vector>

#include "engine/core/Weak.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/flow/PoweredPieces.h"

namespace engine {
class SceneObject;
}

namespace game {

class GameConfigs;

class Helicopter : public engine::Component, public PlayablePiece {
 public:
  engine::Weak<engine::SceneObject> bigPropeller;
  engine::Weak<engine::SceneObject> smallPropeller;
  engine::Weak<engine::SceneObject> root;
  const GameConfigs* gameConfigs = nullptr;

  // Take-off: propellers spin without end, the body tilts nose-down and
  // moves forward while the whole helicopter rises out of sight.
  void Play() override;
  bool HasTakenOff() const { return playing_; }
  std::string TypeName() const override { return "Helicopter"; }

 private:
  bool playing_ = false;
};

class BatteryAnimation : public engine::Component, public PlayablePiece {
 public:
  std::vector<engine::Weak<engine::SceneObject>> batteryImages;  // at least four, inactive at first

  // Lights images 0 to 3, a tenth of a second apart.
  void Play() override;
  std::string TypeName() const override { return "BatteryAnimation"; }

 private:
  engine::Routine LightImages();
};

// Marks a generator prop; it has no behaviour of its own.
class SocketGenerator : public engine::Component {
 public:
  std::string TypeName() const override { return "SocketGenerator"; }
};

}  // namespace game
