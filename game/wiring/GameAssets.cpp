/*
 * Builds the shared game data that outlives a single scene and links it by raw pointers into one
 * GameAssets value. CreateGameAssets makes the event channels first, because nearly everything
 * after them stores channel pointers, then the balance, configs, run state, levels, progression,
 * upgrades and reporter. Each object is created in the runtime's registry and its fields are
 * filled in right after, so an object has to exist before another can point at it. The returned
 * struct is a set of handles to those objects, and the scene builder copies the handles into its
 * components.
 */
#include "game/wiring/GameAssets.h"

#include "engine/audio/ClipSynth.h"
#include "framework/events/Variables.h"

#include "engine/runtime/Runtime.h"
#include "game/content/ContentSet.h"
#include "game/content/LevelData.h"
#include "game/economy/Currency.h"
#include "game/economy/OfflineEarnings.h"
#include "game/economy/SkinData.h"
#include "game/economy/Upgrade.h"
#include "game/content/GameConfigs.h"
#include "game/flow/GameManager.h"
#include "game/flow/Level.h"
#include "game/flow/LevelLoader.h"
#include "game/flow/LevelSystem.h"
#include "game/flow/TutorialManager.h"
#include "game/wiring/PublisherBridge.h"

namespace game {

namespace {

// GameChannels gives its pointers no default values and c is declared without braces, so a field
// added to the struct needs a line here or it holds an indeterminate pointer.
GameChannels CreateChannels(engine::AssetRegistry& a) {
  using EventArchitecture::GameEvent;
  using EventArchitecture::IntGameEvent;
  // The two helpers differ only in payload: e makes a plain signal, i makes one that carries an
  // int such as a coin amount.
  auto e = [&](const char* name) { return &a.Create<GameEvent>(name); };
  auto i = [&](const char* name) { return &a.Create<IntGameEvent>(name); };
  GameChannels c;
  c.onLevelLoaded = e("onLevelLoaded");
  c.onGameStart = e("onGameStart");
  c.onGameFail = e("onGameFail");
  c.onGameWon = e("onGameWon");
  c.onGameEnded = e("onGameEnded");
  c.onClickMapButton = e("onClickMapButton");
  c.onClickShopButton = e("onClickShopButton");
  c.onExitMap = e("onExitMap");
  c.onExitShop = e("onExitShop");
  c.onStartSpiralAnimation = e("onStartSpiralAnimation");
  c.onSpeedIncreased = e("onSpeedIncreased");
  c.onSpeedDecreased = e("onSpeedDecreased");
  c.onReachedFinish = e("onReachedFinish");
  c.onReachedBulbFinish = e("onReachedBulbFinish");
  c.onReachedMobFinish = e("onReachedMobFinish");
  c.onReachedFortuneFinish = e("onReachedFortuneFinish");
  c.onFinishAllSocketsReserved = e("onFinishAllSocketsReserved");
  c.onFinishFulled = e("onFinishFulled");
  c.onFortuneFinishFulled = e("onFortuneFinishFulled");
  c.onStartSpin = e("onStartSpin");
  c.onFinishBonus = i("onFinishBonus");
  c.onFinishTally = i("onFinishTally");
  c.onShowExtraBattery = e("onShowExtraBattery");
  c.onSpawnedExtraBatteries = e("onSpawnedExtraBatteries");
  c.onFirstTutorialShowed = e("onFirstTutorialShowed");
  c.onRewardBatteries = e("onRewardBatteries");
  c.onLevelsReset = e("onLevelsReset");
  c.onChapterReset = e("onChapterReset");
  c.onLevelPassed = i("onLevelPassed");
  c.onChapterPassed = i("onChapterPassed");
  c.onCurrencyReset = e("onCurrencyReset");
  c.onCurrencyChanged = i("onCurrencyChanged");
  c.onCurrencyChangedBy = i("onCurrencyChangedBy");
  c.onKeyCollected = e("onKeyCollected");
  c.onChestOpened = i("onChestOpened");
  // These two carry text, so they bypass the helpers: one sends the kind of piece met, the other a
  // station's save key.
  c.onPieceMet = &a.Create<EventArchitecture::StringGameEvent>("onPieceMet");
  c.onStationRewarded = &a.Create<EventArchitecture::StringGameEvent>("onStationRewarded");
  return c;
}

}  // namespace

// Builds a new vector on each call from the current pointers, so the entries are null until
// CreateGameAssets has filled the three fields.
std::vector<Upgrade*> GameAssets::Upgrades() const {
  return {upgradeBatteryCount, upgradeBatteryPower, upgradeOfflineEarning};
}

GameAssets CreateGameAssets(engine::Runtime& runtime, const ContentSet& content, const engine::WallClock* wallClock) {
  engine::AssetRegistry& a = runtime.Assets();
  GameAssets g;
  g.content = &content;
  const engine::ClipSynth synth;
  // Filled by position, so the calls must keep the field order of GameSounds; the fields share one
  // type, and a swap would compile and play the wrong sound.
  g.sounds = {synth.Collect(), synth.Socket(), synth.Obstacle(), synth.Coin(),
              synth.Jump(),    synth.Success(), synth.Fail()};
  g.channels = CreateChannels(a);
  const GameChannels& c = g.channels;

  g.currency = &a.Create<Currency>();
  g.currency->onCurrencyChanged = c.onCurrencyChanged;
  g.currency->onCurrencyChangedBy = c.onCurrencyChangedBy;
  g.currency->onCurrencyReset = c.onCurrencyReset;

  g.configs = &a.Create<GameConfigs>();
  // The content's values go in before anything reads the configs; the offline earnings limit
  // further down depends on it.
  content.ApplyConfigs(*g.configs);
  g.configs->currency = g.currency;

  g.gameManager = &a.Create<GameManager>();
  g.gameManager->onGameStarted = c.onGameStart;
  g.gameManager->onGameWon = c.onGameWon;
  g.gameManager->onGameLost = c.onGameFail;
  g.gameManager->onGameEnded = c.onGameEnded;

  // Level entries first: the progression reads its table when it activates.
  for (const LevelData* data : content.LevelsInOrder()) {
    GameLevel& level = a.Create<GameLevel>(data->id);
    level.data = data;
    level.isWaterActive = data->water;
    g.levels.push_back(&level);
  }
  g.levelSystem = &a.Create<GameLevelSystem>();
  // next runs on across chapters, cutting the flat level list into consecutive slices: with
  // chapters of 3 and 2 levels, the first takes indices 0 to 2 and the second 3 and 4. If the
  // chapters name more levels than exist, at() throws std::out_of_range instead of reading past
  // the end.
  size_t next = 0;
  for (const auto& chapter : content.chapters.chapters) {
    SubLevel sub;
    for (size_t i = 0; i < chapter.size(); ++i) sub.levels.push_back(g.levels.at(next++));
    g.levelSystem->levels.push_back(sub);
  }
  g.levelSystem->restartChapterIndex = content.chapters.restartChapter;
  g.levelSystem->restartLevelIndex = content.chapters.restartLevel;
  g.levelSystem->onLevelsReset = c.onLevelsReset;
  g.levelSystem->onChapterReset = c.onChapterReset;
  g.levelSystem->onLevelPassed = c.onLevelPassed;
  g.levelSystem->onChapterPassed = c.onChapterPassed;

  g.levelLoader = &a.Create<LevelLoader>();
  g.levelLoader->levelSystem = g.levelSystem;
  g.levelLoader->onNextLevelLoaded = c.onLevelLoaded;

  g.tutorials = &a.Create<TutorialManager>();
  g.tutorials->levelSystem = g.levelSystem;
  // A level's tutorials fire on its absolute index and announce themselves to the hint.
  for (size_t i = 0; i < g.levels.size(); ++i)
    for (const std::string& name : g.levels[i]->data->tutorials) {
      TutorialData& entry = g.tutorials->tutorialData.emplace_back();
      entry.level = static_cast<int>(i);
      entry.tutorialName = name;
      // The channel pointer is copied into the lambda because c refers to the local g, which is
      // gone by the time the tutorial fires.
      EventArchitecture::GameEvent* announce = c.onFirstTutorialShowed;
      entry.onTutorialShowed.Add([announce] { announce->Raise(); });
    }

  g.skinData = &a.Create<SkinData>();

  // Upgrades after the balance they charge; offline earnings after the rate it pays.
  auto wire = [&](Upgrade& u) {
    u.Configs = g.configs;
    u.currency = g.currency;
    u.onLevelReset = c.onLevelsReset;
  };
  g.upgradeBatteryCount = &a.Create<UpgradeBatteryCount>();
  wire(*g.upgradeBatteryCount);
  g.upgradeBatteryPower = &a.Create<UpgradeBatteryPower>();
  wire(*g.upgradeBatteryPower);
  g.upgradeOfflineEarning = &a.Create<UpgradeOfflineEarning>();
  wire(*g.upgradeOfflineEarning);
  g.upgradeOfflineEarning->gameConfigs = g.configs;
  g.offlineEarnings = &a.Create<OfflineEarnings>();
  g.offlineEarnings->clock = wallClock;
  g.offlineEarnings->currency = g.currency;
  g.offlineEarnings->upgradeOfflineEarning = g.upgradeOfflineEarning;
  // Read once here, so it has to follow ApplyConfigs.
  g.offlineEarnings->maxHours = g.configs->OfflineEarningMaxHours();

  g.reporter = &a.Create<LumakitReporter>();
  g.reporter->currency = g.currency;
  g.reporter->levels = g.levelSystem;

  // Starts at 540 / 960 = 0.5625, a portrait shape, until the scene writes the real window's
  // ratio.
  g.screenAspect = &a.Create<EventArchitecture::FloatVariable>("screenAspect", 540.0f / 960.0f);
  return g;
}

}  // namespace game
