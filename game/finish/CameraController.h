#pragma once
// Drives the run's camera rig. During the run a follow constraint carries the
// rig along the road while this component keeps its height at the leading
// battery's plus an offset (every physics step); the virtual camera under the
// rig widens its lens as the chain grows, jumps wide while the chain is sped
// up, and pushes in and out when the chain takes off from a ramp. At the
// finish the rig lets go of the constraint: it climbs with a vertical finish,
// homes in on the leading battery once that finish is full, and turns about
// itself after a win there.
#include "engine/core/Weak.h"
#include "engine/tween/Tween.h"
#include "framework/events/Singleton.h"
#include "game/finish/RunCameraReadout.h"

namespace engine {
class FollowConstraint;
class SceneObject;
class VirtualCamera;
}  // namespace engine
namespace EventArchitecture {
class GameEventBase;
}

namespace game {

class GameConfigs;

class CameraController : public EventArchitecture::Singleton<CameraController> {
 public:
  // The speed-up view widens the lens from the count zoom's widest to this.
  static constexpr float kSpeedUpFieldOfView = 100.0f;
  static constexpr float kFinishRiseHeight = 50.0f;
  static constexpr float kFramingDuration = 0.6f;

  // ---- designer-set ----
  EventArchitecture::GameEventBase* onReachedFinish = nullptr;
  engine::Weak<engine::FollowConstraint> parentConstraint;
  EventArchitecture::GameEventBase* onGameEnded = nullptr;
  EventArchitecture::GameEventBase* onGameWon = nullptr;
  EventArchitecture::GameEventBase* onGameLost = nullptr;
  GameConfigs* gameConfigs = nullptr;
  EventArchitecture::GameEventBase* onFinishFulled = nullptr;
  EventArchitecture::GameEventBase* onReachedMobFinish = nullptr;
  EventArchitecture::GameEventBase* onFortuneFinishFulled = nullptr;
  // The fortune finish announces itself on a channel of its own: the rig rises there too.
  EventArchitecture::GameEventBase* onReachedFortuneFinish = nullptr;
  engine::Weak<engine::VirtualCamera> virtualCamera;
  // Between the rig and the virtual camera: pulled back and up as the chain
  // grows (cameraPullBackPerBattery, cameraRisePerBattery, up to
  // cameraFramedBatteries), so more of its tail stays on screen while the
  // next gate's numbers can still be read two seconds ahead. None leaves the
  // framing fixed. The count zoom widens the lens up to cameraMaxFieldOfView.
  engine::Weak<engine::SceneObject> framing;
  // The chain and the finish, as the wiring lets the camera see them.
  RunCameraReadout readout;

  // ---- state, for tests ----
  bool IsFinishFulled() const { return isFinishFulled_; }
  bool IsReachedFinish() const { return isReachedFinish_; }
  bool IsGameEnded() const { return isGameEnded_; }
  bool CollectZoomEnabled() const { return collectZoomEnable_; }
  float DefaultFieldOfView() const { return defaultFOV_; }

  // Replaces the singleton's own registration: every subscription is made here.
  void OnCreate() override;
  void OnFixedStep() override;

 private:
  void Listen(EventArchitecture::GameEventBase* channel, void (CameraController::*reaction)());
  void CountZoom(int count);
  void Frame(int count);
  void SpeedUpView();
  void SpeedDownView();
  void SetFieldOfView(float degrees);
  float FieldOfView() const;
  float WidestCountFieldOfView() const;
  void SwitchOffConstraint();

  void ReachedFinish();
  void FinishFulled();
  void StartHoming();
  void GameWon();
  void GameEnded();
  void JumpShake();

  engine::Tween tween_;
  bool isFinishFulled_ = false;
  bool isReachedFinish_ = false;
  bool isGameEnded_ = false;
  bool collectZoomEnable_ = true;
  bool framed_ = false;
  int64_t snapFramingFrame_ = -1;
  engine::Tween zoomTween_;
  engine::Tween framingTween_;
  float defaultFOV_ = 60.0f;
};

}  // namespace game
