/*
 * Builds the run camera as a chain of objects: the rig follows the source, an empty framing node
 * sits under it, and the lens with the virtual camera hangs below that. The main camera is a
 * separate object outside this chain. The controller goes on the rig last, when the constraint,
 * framing and virtual camera it needs exist.
 */
#include "game/wiring/CameraRigBuilder.h"

#include "engine/camera/Camera.h"
#include "engine/camera/FollowConstraint.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "game/finish/CameraController.h"
#include "game/content/GameConfigs.h"
#include "game/flow/StartRoad.h"
#include "game/wiring/GameAssets.h"

namespace game {

CameraRigObjects BuildCameraRig(engine::Scene& scene, const GameAssets& assets, const CameraRigSettings& settings) {
  // Held to the end of the function, so the batch closes after the last controller field is set.
  engine::Lifecycle::Batch batch(scene.Manager().GetLifecycle());
  CameraRigObjects out;

  engine::SceneObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.SetTag(engine::kMainCameraTag);
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.fieldOfView = settings.fieldOfView;
  camera.backgroundColor = settings.sky;
  camera.nearClip = 0.3f;
  camera.farClip = 400.0f;
  out.mainCamera = &camera;

  // Until the chain moves, the rig waits above its first battery's place.
  const float height = assets.configs->CameraBatteryYOffset();
  engine::SceneObject& rig = scene.CreateObject("Camera Rig");
  rig.GetTransform().SetPosition(kStartRoadPoints.front() + engine::Vec3{0, height, 0});
  out.rig = &rig;

  auto& constraint = rig.AddComponent<engine::FollowConstraint>();
  constraint.constrainY = false;  // the controller owns the height
  constraint.SetSource(settings.followSource);
  // Zero offset puts the rig on the source itself along the constrained axes instead of keeping
  // the present gap.
  constraint.SwitchOnWithOffset({0, 0, 0}, engine::kIdentity);
  out.constraint = &constraint;

  // This node keeps the controller's framing changes apart from the lens's own offset and pitch.
  engine::SceneObject& framing = scene.CreateObject("Framing", &rig.GetTransform());
  engine::SceneObject& lens = scene.CreateObject("Run Camera", &framing.GetTransform());
  lens.GetTransform().SetLocalPosition(settings.offset);
  // With the defaults the lens is 9.5 behind the rig and looks 30 degrees down, so its line of
  // sight passes about 5.5 below the rig (9.5 × tan 30°).
  lens.GetTransform().SetLocalEulerAngles({settings.pitch, 0, 0});
  auto& virtualCamera = lens.AddComponent<engine::VirtualCamera>();
  virtualCamera.fieldOfView = settings.fieldOfView;
  out.virtualCamera = &virtualCamera;

  auto& controller = rig.AddComponent<CameraController>();
  const GameChannels& c = assets.channels;
  controller.onReachedFinish = c.onReachedFinish;
  controller.parentConstraint = &constraint;
  controller.onGameEnded = c.onGameEnded;
  controller.onGameWon = c.onGameWon;
  // The controller's lost channel is the game's fail channel; the names differ.
  controller.onGameLost = c.onGameFail;
  controller.gameConfigs = assets.configs;
  controller.onFinishFulled = c.onFinishFulled;
  controller.onReachedMobFinish = c.onReachedMobFinish;
  controller.onFortuneFinishFulled = c.onFortuneFinishFulled;
  controller.onReachedFortuneFinish = c.onReachedFortuneFinish;
  controller.virtualCamera = &virtualCamera;
  controller.framing = &framing;
  controller.readout = settings.readout;
  out.controller = &controller;
  return out;
}

}  // namespace game
