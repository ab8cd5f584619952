#pragma once
// Routes pointer presses to the UI. It hears the same pointer events as the
// input layer: attached to the Input subsystem it takes each event as Input
// reads it at the start of a frame (before Input announces the finger), and
// installs itself as Input's over-UI test; without an Input, the app hands
// it the events and they are dispatched at the start of the next frame. The topmost raycast target under a press
// decides: its button (if any, and interactable) fires pointer-down at once
// and click when the same finger is released over the same button; a press
// inside a scroll view that moves further than the drag threshold scrolls
// instead and clicks nothing.
//
// Only screen-space canvases take presses; world-space labels never block.
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/input/PointerEvent.h"
#include "engine/reactive/Subscription.h"
#include "engine/runtime/Subsystem.h"

#include <functional>
#include <unordered_map>
#include <vector>

namespace engine {

class Button;
class Input;
class ScrollView;
class SceneObject;

class UiEventSystem : public Subsystem {
 public:
  struct Hit {
    SceneObject* object = nullptr;  // the topmost raycast target, null over no UI
    Button* button = nullptr;       // the button it belongs to, if any
    ScrollView* scroll = nullptr;   // the scroll view it lies in, if any
    bool interactable = true;       // no group above makes it inert
  };

  // Screen pixels a finger must move inside a scroll view before it drags.
  float dragThreshold = 12;

  // Hears Input's events and answers its over-UI test from now on.
  void Attach(Input& input);

  void HandlePointer(const PointerEvent& event) { pending_.push_back(event); }
  // Dispatches the queued events now (the frame loop does this at frame begin).
  void DispatchPending();
  void Dispatch(const PointerEvent& event);

  Hit Raycast(Vec2 screen) const;
  // Whether a screen point is over UI. A press that landed on UI in this
  // frame still counts as over UI even if its handler has just hidden the
  // button, so one tap is never both a button press and a tap on the scene,
  // whatever the order in which the input layer asks.
  bool IsPointerOverUi(Vec2 screen) const;
  // The test as a function, for the touch-input layer's hook.
  std::function<bool(Vec2)> OverUiTest() {
    return [this](Vec2 p) { return IsPointerOverUi(p); };
  }

  void OnFrameBegin() override { DispatchPending(); }

 private:
  struct Finger {
    Weak<Button> button;
    Weak<ScrollView> scroll;
    Vec2 down{0, 0};
    bool dragging = false;
  };
  void Down(const PointerEvent& e);
  void Move(const PointerEvent& e);
  void Up(const PointerEvent& e);

  struct PressOnUi {
    Vec2 at;
    int64_t frame;
  };

  std::vector<PointerEvent> pending_;
  std::unordered_map<int64_t, Finger> fingers_;
  std::vector<PressOnUi> pressedOnUi_;
  int64_t laidOutFrame_ = -1;
  ScopedSubscription inputEvents_;
};

}  // namespace engine
