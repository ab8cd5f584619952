#pragma once
// The trigger across the road where a level ends. The first battery of the
// chain to enter announces the finish on its channel, once; later batteries
// only reach what a finish kind adds in OnReachedFinish.
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"

namespace EventArchitecture {
class GameEventBase;
}

namespace game {

class Finish : public engine::Component {
 public:
  EventArchitecture::GameEventBase* onReachedFinish = nullptr;
  // The finish's own camera, live from the first battery on (none: the run camera stays).
  engine::Weak<engine::SceneObject> finishCamera;

  // Vertical finishes rise the camera; they set this when they become active.
  bool IsVertical() const { return isVertical_; }
  void SetIsVertical(bool vertical) { isVertical_ = vertical; }
  bool IsTriggered() const { return isTrigger_; }

  // Finish kinds replace the activation hook with their own set-up.
  void OnActivate() override {}
  void OnTriggerEnter(engine::Collider& other) override;
  // Each battery that enters; kinds that add to it call this first.
  virtual void OnReachedFinish(engine::Collider& other);
  // Whether batteries added now would earn anything here: the extra-battery
  // offer is made only where they do. A plain or bulb finish's last battery
  // pays nothing more for fifteen behind it.
  virtual bool ExtraBatteriesPay() const { return false; }

 private:
  bool isVertical_ = false;
  bool isTrigger_ = false;
};

}  // namespace game
