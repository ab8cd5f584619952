/*
 * Registers the camera with the current rig while it is active; without a rig, activation does
 * nothing and IsLive is false.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraRig.h"

namespace engine {

bool VirtualCamera::IsLive() const {
  const CameraRig* rig = CameraRig::Find();
  return rig && rig->LiveCamera() == this;
}

void VirtualCamera::OnActivate() {
  if (CameraRig* rig = CameraRig::Find()) rig->Add(*this);
}

void VirtualCamera::OnDeactivate() {
  if (CameraRig* rig = CameraRig::Find()) rig->Remove(*this);
}

}  // namespace engine
