#pragma once
// A toy whose sockets ("ChainSocket") stand in the chain's way: every battery
// running over a free one plugs in as it passes. When no socket is left free
// a spark runs along the toy's path to its tower, the toy's animations play
// and its filled list runs, whatever order the sockets were filled in.
#include <vector>

#include "engine/core/Weak.h"
#include "engine/reactive/Subscription.h"
#include "engine/scene/Component.h"
#include "framework/events/CallbackList.h"
#include "game/flow/PoweredPieces.h"

namespace engine {
class SceneObject;
class SplineFollower;
class SplinePath;
class TweenAnimation;
}  // namespace engine

namespace game {

class GameConfigs;

class ChainToy : public engine::Component, public FillingPiece {
 public:
  // ---- designer-set ----
  // Each socket has one child of its own; a plugged battery becomes its second.
  std::vector<engine::Weak<engine::SceneObject>> sockets;
  engine::Weak<engine::SplineFollower> electricFX;  // inactive until the sockets are complete
  const GameConfigs* gameConfigs = nullptr;
  std::vector<engine::Weak<engine::TweenAnimation>> animations;
  engine::Weak<engine::SplinePath> splinePath;      // the spark's way
  engine::Weak<engine::SceneObject> elevatorOrigin;  // where the path ends

  EventArchitecture::CallbackList<>& OnFilled() override { return onFilled_; }

  // Called by a battery right after it plugged into one of the sockets.
  void CheckIfComplete();
  // Keeps the end of the spark's path on the moving elevator.
  void OnUpdate() override;

  void OnActivate() override;
  void OnDeactivate() override;
  std::string TypeName() const override { return "ChainToy"; }

 private:
  void OnSparkArrived();

  EventArchitecture::CallbackList<> onFilled_;
  engine::ScopedSubscription endReached_;
};

}  // namespace game
