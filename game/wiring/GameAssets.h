#pragma once
// The application's data assets: every channel, the tuning values, the run
// state, the level progression and loader, the coin balance, the skin record
// and the publisher reporter, created once from the checked content and
// wired to each other the way a designer would.
#include "engine/audio/AudioClip.h"
#include "framework/events/GameEvent.h"
#include "framework/events/TypedGameEvents.h"

namespace EventArchitecture {
class FloatVariable;
}

#include <vector>

namespace engine {
class Runtime;
class WallClock;
}

namespace game {

struct ContentSet;
class GameConfigs;
class GameManager;
class GameLevelSystem;
class LevelLoader;
class TutorialManager;
class Zoning;
class Currency;
class SkinData;
class LumakitReporter;
class GameLevel;
class UpgradeBatteryCount;
class UpgradeBatteryPower;
class UpgradeOfflineEarning;
class Upgrade;
class OfflineEarnings;

struct GameChannels {
  using Event = EventArchitecture::GameEvent;
  using IntEvent = EventArchitecture::IntGameEvent;
  // The hub's twelve.
  Event* onLevelLoaded;
  Event* onGameStart;
  Event* onGameFail;
  Event* onGameWon;
  Event* onGameEnded;
  Event* onClickMapButton;
  Event* onClickShopButton;
  Event* onExitMap;
  Event* onExitShop;
  Event* onStartSpiralAnimation;
  Event* onSpeedIncreased;
  Event* onSpeedDecreased;
  // Finishes and offers.
  Event* onReachedFinish;
  Event* onReachedBulbFinish;
  Event* onReachedMobFinish;
  Event* onReachedFortuneFinish;
  Event* onFinishAllSocketsReserved;
  Event* onFinishFulled;
  Event* onFortuneFinishFulled;
  Event* onStartSpin;        // the fortune finish hands over to its bonus wheel
  IntEvent* onFinishBonus;   // coins a finish paid, as they count for the run
  IntEvent* onFinishTally;   // the coins the finish's tally shows, as they change
  Event* onShowExtraBattery;
  Event* onSpawnedExtraBatteries;
  Event* onFirstTutorialShowed;
  Event* onRewardBatteries;  // the menu's five batteries for a video were granted
  // Progression and coins.
  Event* onLevelsReset;
  Event* onChapterReset;
  IntEvent* onLevelPassed;
  IntEvent* onChapterPassed;
  Event* onCurrencyReset;
  IntEvent* onCurrencyChanged;
  IntEvent* onCurrencyChangedBy;
  // Collections: a key landed on the key counter; a chest paid its prize.
  Event* onKeyCollected;
  IntEvent* onChestOpened;
  // A station was unlocked for a watched video (its save key).
  EventArchitecture::StringGameEvent* onStationRewarded;
  // A battery of the chain met a level piece of this kind ("finish:<kind>" for the finish).
  EventArchitecture::StringGameEvent* onPieceMet;
};

// The sound effects, synthesised once: every "Game" scene plays the same clips.
struct GameSounds {
  engine::AudioClipPtr collect, socket, obstacle, coin, jump, success, fail;
};

struct GameAssets {
  GameChannels channels{};
  GameConfigs* configs = nullptr;
  GameManager* gameManager = nullptr;
  GameLevelSystem* levelSystem = nullptr;
  LevelLoader* levelLoader = nullptr;
  TutorialManager* tutorials = nullptr;
  // Made with the level's look, which holds the materials it switches (LookSteps.h).
  Zoning* zoning = nullptr;
  Currency* currency = nullptr;
  SkinData* skinData = nullptr;
  UpgradeBatteryCount* upgradeBatteryCount = nullptr;
  UpgradeBatteryPower* upgradeBatteryPower = nullptr;
  UpgradeOfflineEarning* upgradeOfflineEarning = nullptr;
  OfflineEarnings* offlineEarnings = nullptr;
  LumakitReporter* reporter = nullptr;
  // Width / height of the window, kept current by the "Game" scene.
  EventArchitecture::FloatVariable* screenAspect = nullptr;
  std::vector<GameLevel*> levels;  // in play order: levels[i] is scene "Level{i+1}"
  const ContentSet* content = nullptr;
  GameSounds sounds;

  // The three upgrades in the shop's order.
  std::vector<Upgrade*> Upgrades() const;
};

// Creates every asset in the runtime's registry (activation happens when the
// runtime starts). `content` must outlive the runtime, and `wallClock` (the
// time of day for offline earnings; none pays nothing and stores nothing) too.
GameAssets CreateGameAssets(engine::Runtime& runtime, const ContentSet& content,
                            const engine::WallClock* wallClock = nullptr);

}  // namespace game
