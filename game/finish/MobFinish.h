#pragma once
// The crowd finish: its own virtual camera goes live when the crowd-finish
// channel is raised (the throwing takes over from steering there).
#include "engine/core/Weak.h"
#include "game/finish/Finish.h"

namespace game {

class MobFinish : public Finish {
 public:
  engine::Weak<engine::SceneObject> virtualCam;
  EventArchitecture::GameEventBase* onReachedMobFinish = nullptr;

  void OnActivate() override;
  // Every battery more is one more throw at the gates and the crowd.
  bool ExtraBatteriesPay() const override { return true; }

 private:
  bool watching_ = false;
};

}  // namespace game
