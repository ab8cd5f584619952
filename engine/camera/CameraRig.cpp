#include "engine/camera/CameraRig.h"

#include <algorithm>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
// Smoothstep, with zero slope at both ends: 0.25 gives 0.0625 * 2.5 = 0.15625.
float EaseInOut(float t) {
  t = Clamp01(t);
  return t * t * (3.0f - 2.0f * t);
}
}  // namespace

CameraRig* CameraRig::Find() { return Runtime::HasCurrent() ? Runtime::Current().Find<CameraRig>() : nullptr; }

void CameraRig::Add(VirtualCamera& camera) {
  // Removing first keeps one entry per camera and gives a repeated activation the newest number.
  Remove(camera);
  entries_.push_back(Entry{&camera, ++activations_});
}

void CameraRig::Remove(VirtualCamera& camera) {
  std::erase_if(entries_, [&](const Entry& e) { return e.camera.Identity() == &camera; });
}

CameraRig::Pose CameraRig::PoseOf(const VirtualCamera& v) {
  const Transform& t = v.GetTransform();
  return {t.Position(), t.Rotation(), v.fieldOfView};
}

CameraRig::Pose CameraRig::PoseOf(const Camera& c) {
  const Transform& t = c.GetTransform();
  return {t.Position(), t.Rotation(), c.fieldOfView};
}

VirtualCamera* CameraRig::Choose() {
  // Dropping dead and inactive entries first lets the loop dereference the rest.
  std::erase_if(entries_, [](const Entry& e) { return !e.camera || !e.camera->IsActiveAndEnabled(); });
  const Entry* best = nullptr;
  for (const Entry& e : entries_) {
    // Priorities 5, 5 and 0 with activations 1, 2 and 3 pick the second camera.
    if (!best || e.camera->priority > best->camera->priority ||
        (e.camera->priority == best->camera->priority && e.activation > best->activation))
      best = &e;
  }
  return best ? best->camera.Get() : nullptr;
}

Camera* CameraRig::MainCamera() {
  Camera* c = main_.Get();
  if (!c || !c->IsActiveAndEnabled()) {
    c = Camera::Main();
    if (c && c != main_.Identity()) {
      // Another main camera (a reloaded scene's): what the old one showed is
      // gone, so its first live camera cuts instead of blending from wherever
      // the new one happens to stand.
      live_.Reset();
      hasLive_ = false;
      blending_ = false;
    }
    main_ = c;
  }
  return c;
}

void CameraRig::BeginTransition(VirtualCamera& next, const Camera& main) {
  // Read before live_ is overwritten. A destroyed camera gives null here while hasLive_ stays
  // true, so the change still blends, starting from the main camera's pose.
  VirtualCamera* previous = live_.Get();
  const bool hadLive = hasLive_;
  live_ = &next;
  hasLive_ = true;
  if (!hadLive || blendDuration <= 0.0f) {
    blending_ = false;
    return;
  }
  const bool previousStillActive = previous && previous->IsActiveAndEnabled();
  // Interrupting a blend starts the next one from what the screen shows now.
  if (previousStillActive && !blending_) {
    from_ = previous;
    fromPose_ = PoseOf(*previous);
  } else {
    from_.Reset();
    fromPose_ = PoseOf(main);
  }
  blending_ = true;
  elapsed_ = 0.0f;
}

void CameraRig::OnLateUpdate() {
  if (!scanned_) {
    // Cameras that went live before this rig existed.
    scanned_ = true;
    for (VirtualCamera* v : FindObjectsOfType<VirtualCamera>()) {
      const bool known =
          std::any_of(entries_.begin(), entries_.end(), [v](const Entry& e) { return e.camera.Identity() == v; });
      if (!known && v->IsActiveAndEnabled()) Add(*v);
    }
  }
  VirtualCamera* live = Choose();
  if (!live) {
    live_.Reset();
    hasLive_ = false;
    blending_ = false;
    return;
  }
  Camera* main = MainCamera();
  if (!main) return;
  if (live != live_.Get()) BeginTransition(*live, *main);

  Pose out = PoseOf(*live);
  if (blending_) {
    const Clock& clock = Runtime::Current().GetClock();
    if (from_ && from_->IsActiveAndEnabled()) fromPose_ = PoseOf(*from_);
    // The frame that starts the blend counts: 0.6 s later it is complete.
    elapsed_ += static_cast<float>(unscaledTime ? clock.UnscaledDelta() : clock.ScaledDelta());
    const float t = blendDuration > 0.0f ? elapsed_ / blendDuration : 1.0f;
    if (t >= 1.0f - 1e-5f) {
      blending_ = false;
      from_.Reset();
    } else {
      const float e = EaseInOut(t);
      out.position = LerpVector(fromPose_.position, out.position, e);
      out.rotation = Slerp(fromPose_.rotation, out.rotation, e);
      out.fieldOfView = Lerp(fromPose_.fieldOfView, out.fieldOfView, e);
    }
  }
  Transform& placed = main->GetTransform();
  placed.SetPositionAndRotation(out.position, out.rotation);
  main->fieldOfView = out.fieldOfView;
  // Drawn with the live camera's motion between physics steps (a rig placed in the steps).
  placed.Owner().GetScene().Manager().Motion().Follow(placed, live->GetTransform());
}

}  // namespace engine
