/*
 * Destroys the owning object on request, and copies an aspect variable into a camera at creation
 * and on each change.
 */
#include "framework/events/SceneUtilities.h"

#include "engine/scene/SceneObject.h"

namespace EventArchitecture {

void DestroySceneObject::Destroy() { Owner().Destroy(); }

void CameraAspectSetter::OnCreate() {
  if (!aspect) return;
  Apply();
  aspect->Subscribe([this] { Apply(); }).AddTo(*this);
}

// Relies on OnCreate having ruled out a null aspect; a camera that is gone is skipped.
void CameraAspectSetter::Apply() {
  if (auto* c = camera.Get()) c->aspect = aspect->Value();
}

}  // namespace EventArchitecture
