#pragma once
// The run camera's objects in the Game scene: the main camera (tagged
// "MainCamera"), the rig carried along the road by a follow constraint and
// driven by the CameraController, and under it the virtual camera the rig
// hands to the main camera, behind and above the chain and pitched so that
// the road ahead fills a portrait screen.
#include "engine/core/Math.h"
#include "game/finish/RunCameraReadout.h"

namespace engine {
class Camera;
class FollowConstraint;
class Scene;
class SceneObject;
class VirtualCamera;
}  // namespace engine

namespace game {

class CameraController;
struct GameAssets;

struct CameraRigSettings {
  // What the rig follows along the road: the chain container's object. May be
  // set later on the constraint (SetSource); the offset stays zero.
  engine::SceneObject* followSource = nullptr;
  RunCameraReadout readout;
  engine::Color sky{0.53f, 0.83f, 0.98f, 1.0f};
  float fieldOfView = 60.0f;
  // The virtual camera in the rig's space; the rig itself sits
  // cameraBatteryYOffset above the leading battery.
  engine::Vec3 offset{0, 0, -9.5f};
  float pitch = 30.0f;  // degrees down
};

struct CameraRigObjects {
  engine::Camera* mainCamera = nullptr;
  engine::SceneObject* rig = nullptr;
  engine::FollowConstraint* constraint = nullptr;
  engine::VirtualCamera* virtualCamera = nullptr;
  CameraController* controller = nullptr;
};

// Channels and tuning values come from `assets`. The objects are created as
// one batch, so the controller starts with every field set.
CameraRigObjects BuildCameraRig(engine::Scene& scene, const GameAssets& assets, const CameraRigSettings& settings);

}  // namespace game
