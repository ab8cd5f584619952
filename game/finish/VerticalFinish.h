#pragma once
// A tower of battery sockets at the end of the road. Each arriving battery
// climbs into the next socket; once every socket is handed out, the next
// battery to arrive sends the rest of the chain jumping over to the bonus
// point, and the landing of the leading battery announces the finish full.
#include <vector>

#include "engine/core/Weak.h"
#include "game/finish/Finish.h"

namespace game {

class GameConfigs;

class VerticalFinish : public Finish {
 public:
  // ---- designer-set ----
  std::vector<engine::Weak<engine::SceneObject>> batterySockets;
  EventArchitecture::GameEventBase* onFinishFulled = nullptr;
  EventArchitecture::GameEventBase* onFinishAllSockectReserved = nullptr;
  engine::Weak<engine::SceneObject> bonusPoint;
  GameConfigs* gameConfigs = nullptr;
  // What each battery crossing the bonus pad pays (the pad's own converter pays it).
  int bonusCoins = 0;

  // ---- state, for the camera and tests ----
  int EmptySocketIndex() const { return emptySocketIndex_; }
  bool IsFulled() const { return isFulled_; }
  bool IsJumped() const { return isJumped_; }

  void OnActivate() override;
  void OnReachedFinish(engine::Collider& other) override;
  bool ExtraBatteriesPay() const override { return bonusCoins > 0; }

 private:
  void JumpToBonusArea();
  const GameConfigs& Configs() const;

  int emptySocketIndex_ = 0;
  bool isFulled_ = false;
  bool isJumped_ = false;
};

}  // namespace game
