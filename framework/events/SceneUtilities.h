#pragma once
// Small operations a callback list can call: destroy a component or the
// list's own scene object, set a label's text, and the camera's aspect.
#include "engine/camera/Camera.h"
#include "engine/core/Weak.h"
#include "engine/ui/Label.h"
#include "framework/events/ArchitectureBaseComponent.h"
#include "framework/events/Variables.h"

#include <string>

namespace EventArchitecture {

class DestroyComponent final : public ArchitectureBaseComponent {
 public:
  engine::Weak<engine::Component> componentToDestroy;
  void Destroy() {
    if (auto* c = componentToDestroy.Get()) c->Destroy();
  }
  std::string TypeName() const override { return "DestroyComponent"; }
};

class DestroySceneObject final : public ArchitectureBaseComponent {
 public:
  void Destroy();
  std::string TypeName() const override { return "DestroySceneObject"; }
};

class Text final : public ArchitectureBaseComponent {
 public:
  engine::Weak<engine::Label> text;
  void SetText(int number) { SetText(std::to_string(number)); }
  void SetText(const std::string& value) {
    if (auto* label = text.Get()) label->SetText(value);
  }
  std::string TypeName() const override { return "Text"; }
};

// Sets `camera`'s aspect (width / height) to `aspect` when created, and again
// whenever the variable changes, so a variable that follows the window keeps
// the camera's picture undistorted in any window shape.
class CameraAspectSetter final : public ArchitectureBaseComponent {
 public:
  FloatVariable* aspect = nullptr;
  engine::Weak<engine::Camera> camera;
  void OnCreate() override;
  std::string TypeName() const override { return "CameraAspectSetter"; }

 private:
  void Apply();
};

}  // namespace EventArchitecture
