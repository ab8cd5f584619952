#pragma once
// The HUD of a run: the level caption, the road progress bar, the brief
// save-the-batteries offer after a big toy swallowed many batteries, and the
// opening of the extra-battery offer when the chain asks for it, once the
// finish's coins in the air have landed.
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <string>

namespace engine {
class Button;
class Image;
class Label;
class SceneObject;
}  // namespace engine
namespace EventArchitecture {
class GameEventBase;
}

namespace game {

class CurrencyMovementHandler;
class GameConfigs;
class LevelSystem;

class InGamePanel : public engine::Component {
 public:
  // The bar starts a little filled, so the start of the road reads as a bar.
  static constexpr float kProgressOffset = 0.02f;

  static InGamePanel* Instance() { return instance_.Get(); }

  // ---- designer-set ----
  engine::Weak<engine::Label> levelText;
  LevelSystem* gameLevelSystem = nullptr;
  engine::Weak<engine::Image> fillImage;
  engine::Weak<engine::Button> saveTheBattery;
  engine::Weak<engine::Image> saveTheBatteriesTimer;
  GameConfigs* gameConfigs = nullptr;
  EventArchitecture::GameEventBase* onShowExtraBattery = nullptr;
  engine::Weak<engine::SceneObject> extraBatteryPanel;
  // The coin flights the offer waits for (they fly on while the run stands still).
  engine::Weak<CurrencyMovementHandler> coinFlights;
  // The offer opens at the latest this many seconds after the chain asked.
  static constexpr float kLongestOfferWait = 1.5f;

  // ---- state ----
  int batteryCountToReward = 0;
  std::string currentLanguage;
  engine::Tween tween;

  // A toy with `socketCount` sockets was filled: offer those batteries back for a while.
  void ShowSaveTheBatteryButton(int socketCount);

  void OnActivate() override;
  void OnUpdate() override;
  std::string TypeName() const override { return "InGamePanel"; }

 private:
  void SaveTheBatteries();
  void OpenExtraBatteryOffer();

  static inline engine::Weak<InGamePanel> instance_;
  bool subscribed_ = false;
};

}  // namespace game
