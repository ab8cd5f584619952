#pragma once
// Builds every screen of the "Game" scene: one screen-space canvas for the
// game's own screens (the start screen, the HUD, the offers, the result
// screens, the coin and key counters with their flying copies) and one
// above it for the stand-in SDK's visuals and the loading overlay.
//
// Call it while the "Game" scene is being built, before anything asks for
// CoinReward::Instance (the win screen carries the scene's CoinReward; a
// CoinReward made elsewhere first would win, and this one would remove the
// win screen as a duplicate). Screens that start hidden are built inactive.
#include "framework/events/CallbackList.h"

#include <vector>

namespace engine {
class Button;
class Canvas;
class Label;
class RectTransform;
class SceneObject;
}  // namespace engine
namespace EventArchitecture {
class GameEventBase;
}

namespace game {

class CoinReward;
class Confetti;
class Currency;
class CurrencyMovementHandler;
class CurrencyPopup;
class ExtraBatteryPanel;
class FailPanel;
class GameConfigs;
class GameManager;
class InGamePanel;
class LevelSystem;
class LoadingScreen;
class MainMenu;
class PromoPlacement;
class OfflineEarnings;
class UpgradeBatteryCount;
class UpgradeBatteryPower;
class UpgradeButton;
class UpgradeContainer;
class UpgradeOfflineEarning;
class LocalPublisherSdk;
class SaveNotice;
class SdkOverlay;
class SuccessPanel;
class TutorialPanel;

struct ScreenRefs {
  GameConfigs* gameConfigs = nullptr;
  GameManager* gameManager = nullptr;  // started by the start button and by tapping the road
  LevelSystem* levelSystem = nullptr;  // the level number shown
  Currency* currency = nullptr;        // the balance shown and paid into
  EventArchitecture::GameEventBase* onLevelLoaded = nullptr;
  EventArchitecture::GameEventBase* onShowExtraBattery = nullptr;
  EventArchitecture::GameEventBase* onSpawnedExtraBatteries = nullptr;
  EventArchitecture::GameEventBase* onFirstTutorialShowed = nullptr;
  EventArchitecture::GameEventBase* onRewardBatteries = nullptr;  // the menu's offer paid out
  EventArchitecture::GameEventBase* onGameStart = nullptr;  // also hides the start screen
  EventArchitecture::GameEventBase* onGameEnded = nullptr;  // won or lost: the run's HUD goes
  // When given, the win and loss channels show the result screens; without
  // them the wiring activates GameScreens::successScreen / failScreen itself.
  EventArchitecture::GameEventBase* onGameWon = nullptr;
  EventArchitecture::GameEventBase* onGameLost = nullptr;
  // The stand-in SDK to show on the overlay; none leaves the overlay idle.
  LocalPublisherSdk* sdk = nullptr;
  // The upgrade shop's upgrades; without all three the menu has no shop.
  UpgradeBatteryCount* upgradeBatteryCount = nullptr;
  UpgradeBatteryPower* upgradeBatteryPower = nullptr;
  UpgradeOfflineEarning* upgradeOfflineEarning = nullptr;
  // Pays the hours away into the welcome-back panel; none leaves the panel idle.
  OfflineEarnings* offlineEarnings = nullptr;
  // Set when the save was found damaged at start; the save notice says so once and clears it.
  bool* damagedNoticeDue = nullptr;
};

// The least seconds between a win and its screen: the finish's celebration
// (WinCardTiming waits on for the payoff to land).
inline constexpr double kWinCelebrationSeconds = 1.2;

struct GameScreens {
  engine::Canvas* canvas = nullptr;   // the game's screens
  engine::Canvas* overlay = nullptr;  // SDK visuals and loading, above `canvas`

  engine::SceneObject* startScreen = nullptr;  // shown until the run starts
  engine::SceneObject* settingsPanel = nullptr;  // the menu's settings dropdown
  // The menu on the start screen: its rules by progress (add a feature's button as a rule).
  MainMenu* mainMenu = nullptr;
  UpgradeContainer* upgradeShop = nullptr;                 // none without the upgrades
  std::vector<UpgradeButton*> upgradeButtons;              // battery count, battery power, offline earning
  engine::Button* rewardBatteryButton = nullptr;           // five batteries for a rewarded video
  engine::SceneObject* offlineEarningArea = nullptr;       // the coins-per-hour badge
  engine::SceneObject* welcomeBack = nullptr;              // the offline-earnings panel, shown by its handler
  InGamePanel* inGamePanel = nullptr;
  engine::SceneObject* runHud = nullptr;      // the HUD's visible part, shown only while a run plays
  engine::SceneObject* tallyLayer = nullptr;  // holds finishTally; shown only while a run plays
  TutorialPanel* tutorialPanel = nullptr;
  engine::SceneObject* extraBatteryPanel = nullptr;  // InGamePanel opens it on onShowExtraBattery
  ExtraBatteryPanel* extraBattery = nullptr;

  // The win screen: SuccessPanel and the scene's CoinReward on one object.
  engine::SceneObject* successScreen = nullptr;
  SuccessPanel* successPanel = nullptr;
  CoinReward* coinReward = nullptr;
  // What continuing does, within the press that pays the reward (the level
  // moves on with it, see AddWinSequence) ...
  EventArchitecture::CallbackList<>* onClickContinue = nullptr;
  // ... and what the multiplied reward does once paid (move on as well).
  EventArchitecture::CallbackList<>* onRewardSuccess = nullptr;

  engine::SceneObject* failScreen = nullptr;
  FailPanel* failPanel = nullptr;
  // Bind the restart (LevelLoader::RestartLevel) to its clicks.
  engine::Button* restartButton = nullptr;
  // What a skip paid by a rewarded video does (LevelLoader::LoadNextLevel).
  EventArchitecture::CallbackList<>* onSkipLevel = nullptr;

  // The finish's tally card (FinishPayoff drives it) and the win's confetti.
  engine::SceneObject* finishTally = nullptr;
  engine::Label* tallyBatteries = nullptr;
  engine::SceneObject* tallyCoinRow = nullptr;
  engine::Label* tallyCoins = nullptr;
  engine::SceneObject* tallyCallout = nullptr;
  Confetti* confetti = nullptr;

  CurrencyPopup* currencyPopup = nullptr;
  engine::RectTransform* coinCounter = nullptr;  // where flying coins land
  engine::RectTransform* keyArea = nullptr;      // where flying keys land
  CurrencyMovementHandler* currencyMovement = nullptr;

  // CrossPromotionHandler::crossPromo: the area the cross-promotion shows in.
  engine::SceneObject* crossPromotionArea = nullptr;
  PromoPlacement* promoPlacement = nullptr;  // where the area sits on each screen; add a screen's spot to it
  SdkOverlay* sdkOverlay = nullptr;
  LoadingScreen* loadingScreen = nullptr;
  SaveNotice* saveNotice = nullptr;  // shown while progress cannot be saved
};

GameScreens BuildGameScreens(const ScreenRefs& refs);

}  // namespace game
