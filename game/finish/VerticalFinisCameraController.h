#pragma once
// The vertical finish's own camera: a rig that follows the chain as the run
// camera does (a follow constraint along the road, the leading battery's
// height plus cameraBatteryYOffset, set in the physics steps so that it is
// drawn between them with the chain) and carries a lens that
// looks at the tower from the front and side. The lens widens with the
// chain's count. When the finish is reached the lens goes live and the rig
// lets go and eases up and back until the whole tower, its top and every
// socket, stands in the frame below the HUD while the batteries climb it;
// once the finish is full it eases back over the leading battery and follows
// again (the chain on the bonus pad); after a win there it keeps turning.
// Both moves ease in and out: a cut this far would read as a whip-pan.
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/finish/RunCameraReadout.h"

namespace engine {
class FollowConstraint;
class VirtualCamera;
}  // namespace engine
namespace EventArchitecture {
class GameEventBase;
}

namespace game {

class GameConfigs;

class VerticalFinisCameraController : public engine::Component {
 public:
  static constexpr float kMaxFieldOfView = 85.0f;
  static constexpr float kTowerViewSeconds = 1.0f;
  static constexpr float kReturnSeconds = 0.8f;
  // Share of the frame's height the tower takes, and where its middle sits
  // (from the bottom, and from the left): low and right of the top bar and the tally.
  static constexpr float kTowerShare = 0.72f;
  static constexpr float kTowerMiddleFromBottom = 0.46f;
  static constexpr float kTowerMiddleFromLeft = 0.58f;

  // ---- designer-set ----
  EventArchitecture::GameEventBase* onReachedFinish = nullptr;
  EventArchitecture::GameEventBase* onGameEnded = nullptr;
  EventArchitecture::GameEventBase* onGameWon = nullptr;
  EventArchitecture::GameEventBase* onGameLost = nullptr;
  EventArchitecture::GameEventBase* onFinishFulled = nullptr;
  engine::Weak<engine::FollowConstraint> parentConstraint;
  const GameConfigs* gameConfigs = nullptr;
  // The lens this rig carries; it is handed to the main camera from the finish on.
  engine::Weak<engine::VirtualCamera> camera;
  // The tower the lens frames at the finish: its foot, and its height to the top.
  engine::Weak<engine::SceneObject> tower;
  float towerHeight = 0;
  // What the constraint follows once the finish is full, when set: the bonus
  // pad, where the chain runs on while its carrier rides on to the road's end.
  engine::Weak<engine::SceneObject> fullSource;
  RunCameraReadout readout;

  // ---- state, for tests ----
  bool IsReachedFinish() const { return isReachedFinish_; }
  bool IsFinishFulled() const { return isFinishFulled_; }
  float DefaultFieldOfView() const { return defaultFOV_; }

  void OnCreate() override;
  void OnFixedStep() override;
  std::string TypeName() const override { return "VerticalFinisCameraController"; }

 private:
  void Listen(EventArchitecture::GameEventBase* channel, void (VerticalFinisCameraController::*reaction)());
  void CountZoom(int count);
  void ReachedFinish();
  void FinishFulled();
  void GameEnded();
  void GameWon();
  void SwitchOffConstraint();
  // Where the rig stands when its lens frames the whole tower; none without a tower.
  std::optional<engine::Vec3> TowerView() const;
  const GameConfigs& Configs() const;

  engine::Tween tween_;
  bool isFinishFulled_ = false;
  bool isReachedFinish_ = false;
  float defaultFOV_ = 60.0f;
};

}  // namespace game
