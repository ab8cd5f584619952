#include "engine/ui/Button.h"

#include "engine/prefs/Preferences.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Button::CanBePressed() const { return interactable_ && IsActiveAndEnabled(); }

void Button::SetInteractable(bool interactable) {
  interactable_ = interactable;
  if (!interactable_) pressed_ = 0;
  RefreshLook();
}

void Button::SetTargetGraphic(Graphic* graphic) {
  if (Graphic* old = target_.Get()) old->SetStateTint(Color::White());
  target_ = graphic;
  RefreshLook();
}

void Button::PressDown() {
  if (!CanBePressed()) return;
  ++pressed_;
  RefreshLook();
  pointerDown_.OnNext(Unit{});
}

void Button::Release(bool over) {
  if (pressed_ == 0) return;
  --pressed_;
  RefreshLook();
  if (over && CanBePressed()) Fire();
}

void Button::Click() {
  if (CanBePressed()) Fire();
}

void Button::Fire() {
  // What one press changes is saved as one: a reward paid and the level
  // advanced by the same press, a price and what it bought. A kill keeps all
  // of it or none.
  Preferences::Transaction save;
  click_.OnNext(Unit{});
}

void Button::OnDeactivate() {
  pressed_ = 0;
  RefreshLook();
}

void Button::RefreshLook() {
  Graphic* g = target_.Get();
  if (!g) return;
  g->SetStateTint(!interactable_ ? disabledTint_ : pressed_ > 0 ? pressedTint_ : Color::White());
}

}  // namespace engine
