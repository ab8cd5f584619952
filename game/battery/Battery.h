#pragma once
// One battery of the chain: reacts to the tagged track pieces it meets,
// leaves the chain when destroyed, plugged or thrown, plugs itself into
// sockets, rolls while it runs, flips in a spiral after a jump and shows the
// selected skin. Its sideways motion, probes, tilt and following are driven
// by steering (MovementHandler) every physics step.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Rigidbody;
class Collider;
class MeshFilter;
class MeshRenderer;
}  // namespace engine

namespace game {

class GameConfigs;

// Centre to centre, where a trailing battery settles behind the one ahead
// when the chain runs at `speed` on a straight road.
float SettledSpacing(const GameConfigs& configs, float speed);

class Battery : public engine::Component {
 public:
  // ---- designer-set (on the template) ----
  engine::Weak<engine::Rigidbody> rigidbody;
  engine::Weak<engine::SceneObject> model;
  engine::Weak<engine::Collider> baseCollider;
  engine::Weak<engine::Collider> finishCollider;
  engine::Weak<engine::SceneObject> batteryBaseModel;
  engine::Weak<engine::SceneObject> rayOrigin;
  engine::Weak<engine::SceneObject> leftWallCheckPoint;
  engine::Weak<engine::SceneObject> rightWallCheckPoint;
  engine::Weak<engine::MeshFilter> meshFilter;
  engine::Weak<engine::MeshRenderer> meshRenderer;
  engine::Weak<engine::SceneObject> modelRoot;
  float downForce = 0;

  engine::Rigidbody* Rigidbody() const { return rigidbody.Get(); }
  bool IsThrowed() const { return isThrowed_; }
  bool IsFirstBattery() const { return isFirstBattery_; }
  bool IsDisabled() const { return isDisabled_; }
  bool IsRotateDisabled() const { return isRotateDisabled_; }

  // ---- called by the chain and the pieces ----
  void OnSpawned();
  void SetFirstBattery(bool isFirst);
  void StartSpiralAnimation(float duration, float delay);
  void PlayRotateAnimation(bool isRotated);
  void StopRotateAnimation() { isRotateDisabled_ = true; }
  void EnableRotateAnimation() { isRotateDisabled_ = false; }
  // Plugs into a toy's or a finish's socket; the caller has taken it out of the chain.
  void OnTriggerToy(engine::SceneObject& parent, std::function<void()> onComplete, bool onFinish);
  void OnInDecreaseGate();
  void Throw();
  void ChangeBatterySkin(int index);
  // Grows the visible model from nothing to its own size; the collider keeps its size.
  void GrowIn(float duration);

  // ---- motion, driven by steering in the physics step ----
  void SetCenterPosition(float speed);
  void MoveHorizontal(engine::Vec2 screenDelta, float clampedX, float horizontalSpeed);
  void CheckWall(float clampedX);
  void CheckGround();
  void Tilt(engine::Vec2 screenDelta);
  void AddDownForce();
  void UpdateWorldTransformation(const engine::Vec3& referencePos, const engine::Quat& referenceRot);

  void OnFirstFrame() override;
  void OnDeactivate() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void Destroyed();
  void LeaveChainAfterObstacle();
  void PlugIntoTrackSocket(engine::SceneObject& socket);
  void Jump(float power, engine::Collider& touched);
  void EnterTurn(engine::Collider& touched);
  bool ReactAsFirstBattery(const std::string& tag, engine::Collider& other);
  // The wall probes of MoveHorizontal and CheckWall: x kept one unit off the walls seen.
  float ProbeWalls(float x, float clampedX, uint32_t layerMask);
  // The space steering works in: the container's (the first battery's parent).
  engine::Vec3 ToSpace(const engine::Vec3& world) const;

  float tiltVelocity_ = 0;
  // The model's own sizes, taken before the first grow-in.
  bool restScalesKnown_ = false;
  engine::Vec3 modelRootScale_{1, 1, 1};
  engine::Vec3 baseModelScale_{1, 1, 1};
  engine::Tween growTweens_[2];
  bool isDisabled_ = false;
  bool isRotateDisabled_ = false;
  bool isThrowed_ = false;
  bool isFirstBattery_ = false;
  engine::Tween throwTween_;
  engine::RaycastHit hit_;
};

}  // namespace game
