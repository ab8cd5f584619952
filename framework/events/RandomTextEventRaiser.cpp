/*
 * Counts raises of a channel down and then writes a random text to whichever of its two labels
 * still exist.
 */
#include "framework/events/RandomTextEventRaiser.h"

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"

namespace EventArchitecture {

void RandomTextEventRaiser::OnActivate() {
  if (gameEvent) gameEvent->AddListener(Callable());
}

void RandomTextEventRaiser::OnDeactivate() {
  if (gameEvent) gameEvent->RemoveListener(Callable());
}

void RandomTextEventRaiser::OnEventRaised() {
  // Starting at 2, the first raise leaves 1 and returns; the second leaves 0 and acts, as does
  // each one after it.
  if (--eventRepeatCount > 0) return;
  if (!randomTexts.empty()) {
    const int n = static_cast<int>(randomTexts.size());
    const std::string& text = randomTexts[static_cast<size_t>(engine::Random::Global().Range(0, n))];
    if (auto* label = textMeshField.Get()) label->SetText(text);
    if (auto* label = plainTextField.Get()) label->SetText(text);
  }
  // Reached even when there was no text to show. Leaving the channel at once stops further raises
  // from acting; a second removal in OnDeactivate then finds nothing and does no harm.
  if (raiseOnce) {
    if (gameEvent) gameEvent->RemoveListener(Callable());
    Owner().Destroy();
  }
}

}  // namespace EventArchitecture
