/*
 * Reads the stored switch on every request, so a change takes effect at once; a missing value
 * counts as on, and blocked requests are dropped.
 */
#include "game/feedback/HapticController.h"

#include "engine/prefs/Preferences.h"

namespace game {

bool HapticController::IsActive() const { return engine::Preferences::GetInt("vibrate-enabled", 0) == 0; }
void HapticController::EnableHaptic() { engine::Preferences::SetInt("vibrate-enabled", 0); }
void HapticController::DisableHaptic() { engine::Preferences::SetInt("vibrate-enabled", 1); }

void HapticController::Haptic(HapticKind kind) {
  if (IsActive()) impacts_.OnNext(kind);
}

}  // namespace game
