#pragma once
// Keeps a float variable equal to the window's width / height, so whatever
// follows the variable (the camera's aspect setter) follows the window when
// it is resized or turned between landscape and portrait.
#include "engine/core/Screen.h"
#include "engine/scene/Component.h"
#include "framework/events/Variables.h"

namespace game {

class ScreenAspect : public engine::Component {
 public:
  EventArchitecture::FloatVariable* aspect = nullptr;

  void OnCreate() override { Sample(); }
  void OnUpdate() override { Sample(); }
  std::string TypeName() const override { return "ScreenAspect"; }

 private:
  void Sample() {
    const float now = engine::Screen::Aspect();
    if (aspect && aspect->Value() != now) aspect->SetValue(now);
  }
};

}  // namespace game
