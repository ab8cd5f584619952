#pragma once
// Drives the main camera from the live virtual camera, in late update (after
// the components have moved the rig objects). A change of live camera blends
// position, rotation and field of view over blendDuration with an ease-in-out
// curve; the first camera to go live (with none before it, or for a new main
// camera) cuts. While no
// virtual camera is active the main camera is left alone.
#include <cstdint>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Weak.h"
#include "engine/runtime/Subsystem.h"

namespace engine {

class CameraRig : public Subsystem {
 public:
  float blendDuration = 0.6f;  // seconds; 0 cuts
  // Blend in unscaled time (keeps blending while the game is paused).
  bool unscaledTime = false;

  static CameraRig* Find();

  VirtualCamera* LiveCamera() const { return live_.Get(); }
  bool IsBlending() const { return blending_; }

  // Called by virtual cameras as they activate and deactivate.
  void Add(VirtualCamera& camera);
  void Remove(VirtualCamera& camera);

  void OnLateUpdate() override;

 private:
  struct Pose {
    Vec3 position{0, 0, 0};
    Quat rotation = kIdentity;
    float fieldOfView = 60.0f;
  };
  struct Entry {
    Weak<VirtualCamera> camera;
    uint64_t activation = 0;
  };

  static Pose PoseOf(const VirtualCamera& v);
  static Pose PoseOf(const Camera& c);
  VirtualCamera* Choose();
  Camera* MainCamera();
  void BeginTransition(VirtualCamera& next, const Camera& main);

  std::vector<Entry> entries_;
  uint64_t activations_ = 0;
  bool scanned_ = false;

  Weak<VirtualCamera> live_;
  bool hasLive_ = false;
  Weak<Camera> main_;

  bool blending_ = false;
  float elapsed_ = 0.0f;
  Weak<VirtualCamera> from_;  // still active: the blend starts from where it is now
  Pose fromPose_;             // otherwise from where the main camera was
};

}  // namespace engine
