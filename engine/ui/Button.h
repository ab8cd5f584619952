#pragma once
// A pressable element. Presses come from the UI event system: pointer-down
// fires on the press, click on a release over the same button. A button takes
// presses only while shown (its object active in the hierarchy) and
// interactable; hidden, it is not hit at all; not interactable, it still
// blocks what lies behind it but fires nothing.
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {

class Graphic;

class Button : public Component {
 public:
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);

  Observable<Unit> OnClick() const { return click_.AsObservable(); }
  Observable<Unit> OnPointerDown() const { return pointerDown_.AsObservable(); }

  // The graphic that shows the pressed and disabled looks (by tint).
  void SetTargetGraphic(Graphic* graphic);
  void SetPressedTint(Color tint) { pressedTint_ = tint; }
  void SetDisabledTint(Color tint) { disabledTint_ = tint; }
  bool IsPressed() const { return pressed_ > 0; }

  // Shown, enabled and interactable (groups above may still make it inert).
  bool CanBePressed() const;
  // Fire the streams as a finger would, if the button can be pressed. The
  // event system calls these; tests and scripted flows may too.
  void PressDown();
  void Release(bool over);
  void Click();

  std::string TypeName() const override { return "Button"; }
  void OnDeactivate() override;

 private:
  void RefreshLook();
  // The click, with everything its listeners save committed as one.
  void Fire();

  Subject<Unit> click_;
  Subject<Unit> pointerDown_;
  Weak<Graphic> target_;
  Color pressedTint_{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledTint_{0.78f, 0.78f, 0.78f, 0.5f};
  int pressed_ = 0;  // fingers holding it
  bool interactable_ = true;
};

}  // namespace engine
