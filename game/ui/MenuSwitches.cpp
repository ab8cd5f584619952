/*
 * Turns button presses into setting changes and then invokes the list that matches the new state.
 * The first activation subscribes to the buttons that are set, and each activation ends in
 * ShowLooks. Whether the panel is open is kept here; the sound and vibration states belong to
 * their managers.
 */
#include "game/ui/MenuSwitches.h"

#include "engine/ui/Button.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/HapticController.h"
#include "game/services/PublisherSdk.h"

namespace game {

void MenuSwitches::OnActivate() {
  // The subscriptions last as long as the component, so adding them again on the next activation
  // would make one press toggle twice and undo itself.
  if (!subscribed_) {
    subscribed_ = true;
    if (auto* b = settingButton.Get()) b->OnClick().Subscribe([this] { ToggleSettings(); }).AddTo(*this);
    if (auto* b = soundButton.Get()) b->OnClick().Subscribe([this] { ToggleSound(); }).AddTo(*this);
    if (auto* b = hapticButton.Get()) b->OnClick().Subscribe([this] { ToggleHaptic(); }).AddTo(*this);
    if (auto* b = gdprButton.Get())
      b->OnClick()
          .Subscribe([] {
            if (auto* sdk = PublisherSdk::Current()) sdk->ShowPrivacySettings(nullptr);
          })
          .AddTo(*this);
  }
  ShowLooks();
}

void MenuSwitches::ShowLooks() {
  (IsSoundEnabled() ? onEnableSound : onDisableSound).Invoke();
  if (auto* haptic = HapticController::Instance()) (haptic->IsActive() ? onEnableHaptic : onDisableHaptic).Invoke();
}

void MenuSwitches::ToggleSettings() {
  const bool wasOpen = settingsIsEnabled;
  settingsIsEnabled = !wasOpen;
  (wasOpen ? onDisableSettings : onEnableSettings).Invoke();
}

void MenuSwitches::ToggleSound() {
  auto* audio = AudioManager::Instance();
  if (!audio) return;
  // The state is asked for again after the change, so the look follows what was reached.
  if (audio->IsActive()) {
    audio->DisableSound();
  } else {
    audio->EnableSound();
  }
  (audio->IsActive() ? onEnableSound : onDisableSound).Invoke();
}

void MenuSwitches::ToggleHaptic() {
  auto* haptic = HapticController::Instance();
  if (!haptic) return;
  if (haptic->IsActive()) {
    haptic->DisableHaptic();
  } else {
    haptic->EnableHaptic();
  }
  (haptic->IsActive() ? onEnableHaptic : onDisableHaptic).Invoke();
}

}  // namespace game
