#pragma once
// The vertical finish's own camera: a rig that follows the chain as the run
// camera does (a follow constraint along the road, the leading battery's
// height plus cameraBatteryYOffset, set in the physics steps so that it is
// drawn between them with the chain) and carries a lens that
// looks at the tower from the front and side. The lens widens with the
// chain's count. When the finish is reached the lens goes live and the rig
// lets go and rises while the batteries climb the tower; once the finish is
// full it moves back over the leading battery in 0.3 s and follows again
// (the chain on the bonus pad); after a win there it keeps turning.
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
  static constexpr float kReturnSeconds = 0.3f;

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
  // World height the rig rises to at the finish: over the tower's top.
  float riseHeight = 50.0f;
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
  const GameConfigs& Configs() const;

  engine::Tween tween_;
  bool isFinishFulled_ = false;
  bool isReachedFinish_ = false;
  float defaultFOV_ = 60.0f;
};

}  // namespace game
