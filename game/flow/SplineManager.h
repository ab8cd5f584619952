#pragma once
// Builds the run's path: on every level load, the points of the level's
// platforms, in order, are appended to the path the chain's follower rides.
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"

namespace engine {
class SplinePath;
}
namespace EventArchitecture {
class GameEventBase;
}

namespace game {

class EnvironmentRoot;

class SplineManager : public engine::Component {
 public:
  engine::Weak<engine::SplinePath> splinePath;
  EventArchitecture::GameEventBase* onLevelLoaded = nullptr;

  void OnFirstFrame() override;
  void SetSplines();

 private:
  engine::Weak<EnvironmentRoot> environmentRoot_;
};

}  // namespace game
