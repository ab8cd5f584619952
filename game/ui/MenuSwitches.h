#pragma once
// The menu's settings: a button that opens and closes the settings panel,
// and in it the sound and vibration switches and the privacy button. Each
// switch flips the stored setting and invokes its on or off list, which
// sets the switch's look; the looks are also set from the stored settings
// whenever the menu shows, so they never claim a state the game is not in.
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "framework/events/CallbackList.h"

namespace engine {
class Button;
}

namespace game {

class MenuSwitches : public engine::Component {
 public:
  engine::Weak<engine::Button> settingButton;
  engine::Weak<engine::Button> soundButton;
  engine::Weak<engine::Button> hapticButton;
  engine::Weak<engine::Button> gdprButton;
  EventArchitecture::CallbackList<> onEnableSettings, onDisableSettings;
  EventArchitecture::CallbackList<> onEnableSound, onDisableSound;
  EventArchitecture::CallbackList<> onEnableHaptic, onDisableHaptic;

  bool settingsIsEnabled = false;

  void ToggleSettings();
  void ToggleSound();
  void ToggleHaptic();

  void OnActivate() override;
  std::string TypeName() const override { return "MenuSwitches"; }

 private:
  void ShowLooks();
  bool subscribed_ = false;
};

}  // namespace game
