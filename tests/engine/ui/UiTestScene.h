#pragma once
// A runtime with the two UI subsystems and one screen-space canvas on a
// 540 × 960 screen, plus helpers to place elements and press fingers.
#include "engine/core/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRenderer.h"

#include <gtest/gtest.h>

#include <string>

namespace uitest {

using namespace engine;

class UiTestScene : public ::testing::Test {
 protected:
  UiTestScene() { Screen::SetSize(540, 960); }
  ~UiTestScene() override { Screen::SetSize(540, 960); }

  // An element anchored at the canvas's bottom-left: `area` is its screen rectangle at 540 × 960.
  RectTransform& Place(const std::string& name, const Rect& area, RectTransform* parent = nullptr) {
    RectTransform& r = CreateUiElement(name, parent ? *parent : canvas.GetRectTransform());
    r.SetAnchor({0, 0});
    r.SetPivot({0, 0});
    r.SetSizeDelta(area.Size());
    const Vec2 parentMin = parent ? Vec2(parent->GetScreenRect().Min()) : Vec2{0, 0};
    r.SetAnchoredPosition(area.Min() - parentMin);
    return r;
  }
  Button& PlaceButton(const std::string& name, const Rect& area, RectTransform* parent = nullptr) {
    RectTransform& r = Place(name, area, parent);
    auto& image = r.Owner().AddComponent<Image>(Color(0.2f, 0.6f, 1.0f));
    auto& button = r.Owner().AddComponent<Button>();
    button.SetTargetGraphic(&image);
    return button;
  }

  void Finger(PointerPhase phase, Vec2 at, int64_t id = 0) { events.HandlePointer({id, phase, at}); }
  void Tap(Vec2 at) {
    Finger(PointerPhase::Down, at);
    Finger(PointerPhase::Up, at);
    rt.Step();
  }

  Runtime rt;
  Scene& scene = rt.Scenes().CreateScene("Ui");
  UiEventSystem& events = rt.AddSubsystem<UiEventSystem>();
  UiRenderer& renderer = rt.AddSubsystem<UiRenderer>();
  Canvas& canvas = CreateCanvas("Canvas");
};

// Counts what a button's streams emit.
struct ButtonProbe {
  explicit ButtonProbe(Button& b) {
    b.OnClick().Subscribe([this] { ++clicks; });
    b.OnPointerDown().Subscribe([this] { ++downs; });
  }
  int clicks = 0;
  int downs = 0;
};

}  // namespace uitest
