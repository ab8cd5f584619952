/*
 * Polls the preference store every update and drives one sliding card from what it finds. OnUpdate
 * settles the retry timer, then the damage timer, then shown_, and Place turns shown_ into a
 * position and an active flag.
 */
#include "game/ui/SaveNotice.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace game {

void SaveNotice::OnActivate() { Place(); }

void SaveNotice::OnUpdate() {
  engine::PreferenceStore* store = engine::Preferences::Installed();
  const float dt = engine::Time::UnscaledDeltaTime();
  bool failing = store && !store->Status().saved;
  // Time adds up only while saving fails; a retry that works clears failing, so the card can leave
  // this same frame.
  if (failing && (sinceRetry_ += dt) >= kRetrySeconds) {
    sinceRetry_ = 0;
    failing = !store->RetryPending();
  }
  if (!failing) sinceRetry_ = 0;
  const engine::SceneObject* first = showAfter.Get();
  // Until showAfter is inactive the flag stays set, so the message waits rather than being lost.
  if (damagedNoticeDue && *damagedNoticeDue && !(first && first->ActiveInHierarchy())) {
    *damagedNoticeDue = false;
    damagedFor_ = kDamagedSeconds;
  }
  damagedFor_ = std::max(0.0f, damagedFor_ - dt);
  // A failing save is the more urgent news.
  const bool tellDamage = damagedFor_ > 0 && !failing;
  if (auto* l = notSaved.Get()) l->Owner().SetActive(!tellDamage);
  if (auto* l = damaged.Get()) l->Owner().SetActive(tellDamage);
  const float target = failing || tellDamage ? 1.0f : 0.0f;
  const float step = dt / kSlideSeconds;
  // Clamped at the target: a dt of 0.03 moves 0.1.
  shown_ = shown_ < target ? std::min(target, shown_ + step) : std::max(target, shown_ - step);
  Place();
}

void SaveNotice::Place() {
  engine::RectTransform* rect = card.Get();
  if (!rect) return;
  // Ease out: quick to arrive, gentle to settle.
  const float t = 1.0f - (1.0f - shown_) * (1.0f - shown_);
  rect->SetAnchoredPosition(hiddenPosition + (shownPosition - hiddenPosition) * t);
  rect->Owner().SetActive(shown_ > 0);
}

}  // namespace game
