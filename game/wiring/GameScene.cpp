/*
 * Assembles the "Game" scene from the shared assets and returns the handles the built-in player
 * needs to play it. BuildGameScene runs in dependency order: event hub and services, world and
 * road path, battery chain, camera rig, screens, collections, and last the request for a level.
 * Parts talk mostly through the shared channels, so most helpers only create an object and hand it
 * channel pointers. Things that come with a level, such as its finish, are looked up when needed
 * rather than stored. Button callbacks capture asset pointers by value, since the assets reference
 * may not outlast the call.
 */
#include "game/wiring/GameScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/spline/SplinePath.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEventListener.h"
#include "framework/events/SceneRaisers.h"
#include "framework/events/SceneUtilities.h"
#include "game/art/WorldBuilder.h"
#include "game/battery/BatteryContainer.h"
#include "game/battery/BatteryThrowHandler.h"
#include "game/battery/BatteryUpgradeHandler.h"
#include "game/battery/FallWatch.h"
#include "game/economy/Currency.h"
#include "game/economy/Upgrade.h"
#include "game/ui/UpgradeButton.h"
#include "game/battery/ChainBuilder.h"
#include "game/battery/PieceMeetings.h"
#include "game/wiring/CameraRigBuilder.h"
#include "game/finish/BulbFinish.h"
#include "game/finish/Finish.h"
#include "game/finish/FinishPayoff.h"
#include "game/finish/ScreenAspect.h"
#include "game/economy/KeyDataHandler.h"
#include "game/economy/SkinData.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/HapticController.h"
#include "game/feedback/PoolingSystem.h"
#include "game/economy/CoinReward.h"
#include "game/content/GameConfigs.h"
#include "game/content/GameConfigsHandler.h"
#include "game/flow/LevelLoader.h"
#include "game/flow/LevelSystem.h"
#include "game/flow/SplineManager.h"
#include "game/flow/StartRoad.h"
#include "game/services/AdsHandler.h"
#include "game/wiring/PublisherBridge.h"
#include "game/feedback/Effects.h"
#include "game/feedback/VFXSpawner.h"
#include "game/battery/ChainFeedback.h"
#include "game/ui/ChainCountBadge.h"
#include "game/ui/CurrencyMovementHandler.h"
#include "game/ui/ExtraBatteryPanel.h"
#include "game/ui/FailPanel.h"
#include "game/ui/GameScreens.h"
#include "game/ui/InGamePanel.h"
#include "game/text/LocalizationManager.h"
#include "game/ui/StartGameButton.h"
#include "game/ui/SuccessPanel.h"
#include "engine/ui/Button.h"
#include "game/wiring/CollectionSteps.h"
#include "game/wiring/GameAssets.h"
#include "game/wiring/LookSteps.h"

namespace game {

using engine::Scene;
using engine::SceneObject;

namespace {

// Copies the twelve channels into the scene's hub, so code that goes through the hub and code that
// holds a channel directly raise and hear the same event objects.
void AddHub(Scene& scene, const GameChannels& c) {
  auto& hub = scene.CreateObject("EventManager").AddComponent<EventArchitecture::EventManager>();
  hub.OnLevelLoaded = c.onLevelLoaded;
  hub.OnGameStart = c.onGameStart;
  hub.OnGameFail = c.onGameFail;
  hub.OnGameWon = c.onGameWon;
  hub.OnGameEnded = c.onGameEnded;
  hub.OnClickMapButton = c.onClickMapButton;
  hub.OnClickShopButton = c.onClickShopButton;
  hub.OnExitMap = c.onExitMap;
  hub.OnExitShop = c.onExitShop;
  hub.OnStartSpiralAnimation = c.onStartSpiralAnimation;
  hub.OnSpeedIncreased = c.onSpeedIncreased;
  hub.OnSpeedDecreased = c.onSpeedDecreased;
}

void AddHandlers(Scene& scene, const GameAssets& a) {
  SceneObject& handlers = scene.CreateObject("Handlers");
  handlers.AddComponent<GameConfigsHandler>().gameConfigs = a.configs;
  handlers.AddComponent<SkinDataHandler>().skinData = a.skinData;
  handlers.AddComponent<HapticController>();
  // Keys listen to the lost-run channel, which GameChannels calls onGameFail.
  handlers.AddComponent<KeyDataHandler>().onGameLost = a.channels.onGameFail;
  handlers.AddComponent<LocalizationManager>();

  SceneObject& audio = scene.CreateObject("Audio");
  auto& source = audio.AddComponent<engine::AudioSource>();
  auto& manager = audio.AddComponent<AudioManager>();
  // The manager is given the source on its own object, so both live and go together.
  manager.audioSource = &source;
  manager.gameConfigs = a.configs;
  manager.collectBatteryClip = a.sounds.collect;
  manager.socketClip = a.sounds.socket;
  manager.obstacleClip = a.sounds.obstacle;
  manager.coinClip = a.sounds.coin;
  // The piston has no sound of its own and shares the jump clip.
  manager.pistonClip = a.sounds.jump;
  manager.successClip = a.sounds.success;
  manager.failClip = a.sounds.fail;
}

// Returns the cross promotion handler because its screen area does not exist yet; BuildGameScene
// fills that in once the screens are built.
CrossPromotionHandler& AddServices(Scene& scene, const GameAssets& a, const std::string& cohort) {
  SceneObject& services = scene.CreateObject("Services");
  auto& ads = services.AddComponent<AdsHandler>();
  ads.onLevelLoaded = a.channels.onLevelLoaded;
  ads.onGameEnded = a.channels.onGameEnded;
  // The cohort is published as the scene comes up, before the level is asked for.
  auto& ab = services.AddComponent<ABTestHandler>();
  ab.cohort = cohort;
  // Capturing ab by reference works because the raiser sits on the same object as the handler and
  // so shares its lifetime.
  services.AddComponent<EventArchitecture::CreatedRaiser>().onHappened.Add([&ab] { ab.SetAB(); });
  auto& cross = services.AddComponent<CrossPromotionHandler>();
  cross.gameLevelSystem = a.levelSystem;
  services.AddComponent<DalvexHandler>().onLevelLoaded = a.channels.onLevelLoaded;
  services.AddComponent<MarrowkitInjection>();

  // The run reports follow the run-state channels.
  auto listen = [&](EventArchitecture::GameEvent* event, std::function<void()> f) {
    auto& l = services.AddComponent<EventArchitecture::GameEventListener>();
    l.event = event;
    l.Response().Add(std::move(f));
  };
  // The plain pointer is copied into the lambdas; capturing a would leave them with a reference
  // that may have ended before the event comes.
  LumakitReporter* reporter = a.reporter;
  listen(a.channels.onGameStart, [reporter] { reporter->OnGameStart(); });
  listen(a.channels.onGameWon, [reporter] { reporter->OnGameWon(); });
  listen(a.channels.onGameFail, [reporter] { reporter->OnGameLost(); });
  return cross;
}

// The chain's effects and coin flights go to whichever spawner and counter
// the current "Game" scene holds.
void PointChainFeedbackAtTheScene() {
  // The hooks are reached through a static accessor, so they must not hold pointers into this
  // scene. Each one looks up the current instance on every call and drops the effect or the coin
  // flight when there is none.
  ChainFeedback& hooks = ChainFeedback::Hooks();
  hooks.spawnExplodeFX = [](const engine::Vec3& p) {
    if (auto* s = VFXSpawner::Instance()) s->SpawnExplodeFX(p);
  };
  hooks.spawnSocketFX = [](const engine::Vec3& o, const engine::Quat& r, SceneObject& parent, float delay, float z) {
    if (auto* s = VFXSpawner::Instance()) s->SpawnSocketFX(o, r, parent, delay, z);
  };
  hooks.spawnCollectFX = [](const engine::Vec3& o, const engine::Quat& r, SceneObject& parent) {
    if (auto* s = VFXSpawner::Instance()) s->SpawnCollectFX(o, r, parent);
  };
  hooks.spawnGemCannonFX = [](const engine::Vec3& p) {
    if (auto* s = VFXSpawner::Instance()) s->SpawnGemCannonFX(p);
  };
  hooks.addCoins = [](const engine::Vec3& p, int amount) {
    if (auto* m = CurrencyMovementHandler::Instance()) m->AddCoins(p, amount);
  };
}

// The start-battery upgrade turns into batteries on the chain.
void AddUpgradeBatteries(Scene& scene, const GameAssets& a, BatteryContainer& container) {
  auto& handler = scene.CreateObject("BatteryUpgradeHandler").AddComponent<BatteryUpgradeHandler>();
  handler.upgradeBatteryCount = a.upgradeBatteryCount;
  handler.batteryContainer = &container;
  handler.onLevelLoaded = a.channels.onLevelLoaded;
}

// What kinds of piece the chain meets, for the run summary.
void AddPieceMeetings(Scene& scene, const GameAssets& a) {
  auto& meetings = scene.CreateObject("PieceMeetings").AddComponent<PieceMeetings>();
  meetings.onLevelLoaded = a.channels.onLevelLoaded;
  meetings.onPieceMet = a.channels.onPieceMet;
}

// A chain that falls below the road loses the run.
void AddFallWatch(Scene& scene, const GameAssets& a, BatteryContainer& container) {
  auto& watch = scene.CreateObject("FallWatch").AddComponent<FallWatch>();
  watch.gameManager = a.gameManager;
  watch.batteryContainer = &container;
}

// Throwing at the crowd finish: the queue takes the chain over there.
BatteryThrowHandler& AddThrowHandler(Scene& scene, const GameAssets& a) {
  // The thrower is returned so that the built-in player's view can refer to it.
  auto& thrower = scene.CreateObject("BatteryThrowHandler").AddComponent<BatteryThrowHandler>();
  thrower.onReachedMobFinish = a.channels.onReachedMobFinish;
  thrower.onGameEnded = a.channels.onGameEnded;
  thrower.onSpawnedExtraBatteries = a.channels.onSpawnedExtraBatteries;
  thrower.gameConfigs = a.configs;
  return thrower;
}

// The finishes' tally card and the bulb finish's bulbs.
void AddFinishPayoff(Scene& scene, const GameAssets& a, const GameScreens& screens) {
  // Needs the finished screens, because the tally card and its texts are taken from them; it
  // therefore runs after BuildGameScreens.
  auto& payoff = scene.CreateObject("FinishPayoff").AddComponent<FinishPayoff>();
  const GameChannels& c = a.channels;
  payoff.onReachedFinish = c.onReachedFinish;
  payoff.onReachedBulbFinish = c.onReachedBulbFinish;
  payoff.onReachedMobFinish = c.onReachedMobFinish;
  payoff.onReachedFortuneFinish = c.onReachedFortuneFinish;
  payoff.onFinishBonus = c.onFinishBonus;
  payoff.onFinishTally = c.onFinishTally;
  payoff.onSpawnedExtraBatteries = c.onSpawnedExtraBatteries;
  payoff.onGameWon = c.onGameWon;
  payoff.onGameLost = c.onGameFail;
  // The count is read at the moment the payoff asks, so it reflects batteries gained or lost
  // during the run.
  payoff.batteryCount = [] { return BatteryContainer::Instance().GetBatteryCount(); };
  // Searched for on demand, since the level is requested only at the end of the scene's building
  // and may have another kind of finish, in which case the search finds nothing.
  payoff.findBulbFinish = [] { return engine::FindFirstObjectOfType<BulbFinish>(); };
  payoff.tally = screens.finishTally;
  payoff.batteryText = screens.tallyBatteries;
  payoff.coinRow = screens.tallyCoinRow;
  payoff.coinText = screens.tallyCoins;
  payoff.callout = screens.tallyCallout;
}

// What the built-in player may do on the menu before a run.
void AddMenuActions(const GameScreens& screens, const GameAssets& a, AutoplayView& view) {
  const Currency* currency = a.currency;
  // Each shop card becomes an action whose price function is asked again every time, because
  // balance, price and offer change between runs. No value means the action cannot be taken now.
  for (UpgradeButton* shown : screens.upgradeButtons) {
    // Held weakly so that an action outliving the card reports no price instead of touching a
    // destroyed object. The upgrade and the balance are assets, not scene objects, so plain
    // pointers do.
    engine::Weak<UpgradeButton> card = shown;
    const Upgrade* upgrade = shown->upgrade;
    MenuAction action;
    action.name = upgrade->ShopName();
    action.button = shown->Button();
    action.price = [card, upgrade, currency]() -> std::optional<MenuPrice> {
      const UpgradeButton* b = card.Get();
      if (!b || !b->Button() || !b->Button()->CanBePressed()) return std::nullopt;
      // Tested before the balance: a rewarded card costs no coins, and the check below would
      // wrongly rule it out for a player who is short of them.
      if (b->IsRewardedActive()) return MenuPrice{0, true};
      // A balance equal to the price is enough: with a price of 100, 99 coins give no value and
      // 100 coins give a price of 100.
      if (currency->CurrentCurrency() < upgrade->RequiredUpgradeCurrency()) return std::nullopt;
      return MenuPrice{upgrade->RequiredUpgradeCurrency(), false};
    };
    view.menuActions.push_back(std::move(action));
  }
  // The reward button is optional; without it the menu has only the upgrade actions.
  if (screens.rewardBatteryButton) {
    MenuAction action;
    action.name = "reward-batteries";
    action.button = screens.rewardBatteryButton;
    // Sets this offer apart from the upgrade cards, which leave the flag at its default.
    action.addsBatteries = true;
    engine::Weak<engine::Button> button = screens.rewardBatteryButton;
    action.price = [button]() -> std::optional<MenuPrice> {
      if (!button || !button->CanBePressed()) return std::nullopt;
      // Zero coins with the flag set, the same form a rewarded upgrade card uses.
      return MenuPrice{0, true};
    };
    view.menuActions.push_back(std::move(action));
  }
}

// The camera's aspect follows the window through the shared variable.
void AddCameraAspect(engine::Camera& camera, const GameAssets& a) {
  // Both components sit on the camera's own object and share one variable, so the window's ratio
  // reaches the camera without either knowing the other.
  SceneObject& o = camera.Owner();
  o.AddComponent<ScreenAspect>().aspect = a.screenAspect;
  auto& setter = o.AddComponent<EventArchitecture::CameraAspectSetter>();
  setter.aspect = a.screenAspect;
  setter.camera = &camera;
}

}  // namespace

// The order of the steps matters: the chain needs the path and the pool, the camera follows the
// chain's container, the payoff and the collections need the screens, and the view at the end
// gathers from all of them. Fields are assigned after AddComponent returns, so the wiring counts
// on components being activated only once the scene has been built.
AutoplayView BuildGameScene(Scene& scene, const GameAssets& assets, const LevelLook& look,
                            const GameSceneOptions& options) {
  AddHub(scene, assets.channels);
  AddHandlers(scene, assets);
  CrossPromotionHandler& crossPromotion = AddServices(scene, assets, options.cohort);
  const WorldObjects world = BuildWorld(scene, look);

  // The run's path starts with the Game scene's own stretch; each level's platforms continue it.
  SceneObject& road = scene.CreateObject("RoadPath");
  auto& path = road.AddComponent<engine::SplinePath>();
  // The start stretch is appended before any level exists, so a level's platforms always join on
  // behind it.
  for (const engine::Vec3& p : kStartRoadPoints) path.AppendWorldPosition(p);
  auto& manager = road.AddComponent<SplineManager>();
  manager.splinePath = &path;
  manager.onLevelLoaded = assets.channels.onLevelLoaded;

  auto& pool = scene.CreateObject("Pool").AddComponent<PoolingSystem>();
  Effects effects = BuildEffects();
  // Registered before the chain is built, which receives this pool.
  for (auto& item : effects.poolItems) pool.poolingItems.push_back(item);
  PointChainFeedbackAtTheScene();
  const GameChannels& c = assets.channels;
  ChainSettings chain;
  chain.configs = assets.configs;
  chain.gameManager = assets.gameManager;
  // Filled by position: the ten channels must stay in the order the chain settings declare them.
  // They all have the same type, so swapping two would compile and wire the chain to the wrong
  // events.
  chain.channels = {c.onGameStart,         c.onGameEnded,    c.onReachedFinish, c.onReachedBulbFinish,
                    c.onReachedMobFinish,  c.onReachedFortuneFinish, c.onFinishAllSocketsReserved,
                    c.onFinishFulled,      c.onFortuneFinishFulled,  c.onShowExtraBattery};
  chain.path = &path;
  chain.pool = &pool;
  ChainObjects chainObjects = BuildChain(scene, chain);
  // Asks the finish that is present at the time of the call; with no finish in the scene the
  // answer is no.
  chainObjects.container->extraBatteriesPay = [] {
    const auto* finish = engine::FindFirstObjectOfType<Finish>();
    return finish && finish->ExtraBatteriesPay();
  };
  AddUpgradeBatteries(scene, assets, *chainObjects.container);
  AddPieceMeetings(scene, assets);
  AddFallWatch(scene, assets, *chainObjects.container);
  BatteryThrowHandler& thrower = AddThrowHandler(scene, assets);

  CameraRigSettings camera;
  camera.followSource = &chainObjects.container->Owner();
  // This assignment replaces the whole readout, so the finish test has to be set after it or it
  // would be lost.
  camera.readout = BatteryContainerReadout();
  // As with the extra batteries, no finish counts as not vertical, which covers the time before a
  // level has loaded.
  camera.readout.finishIsVertical = [] {
    auto* finish = engine::FindFirstObjectOfType<Finish>();
    return finish && finish->IsVertical();
  };
  camera.sky = look.palette.sky;
  const CameraRigObjects rig = BuildCameraRig(scene, assets, camera);
  AddCameraAspect(*rig.mainCamera, assets);
  AddColourTheme(scene, assets, look);
  AddLevelLookSwitches(scene, assets, world);

  // The screens, and what their buttons lead to.
  ScreenRefs refs;
  refs.gameConfigs = assets.configs;
  refs.gameManager = assets.gameManager;
  refs.levelSystem = assets.levelSystem;
  refs.currency = assets.currency;
  refs.onLevelLoaded = c.onLevelLoaded;
  refs.onShowExtraBattery = c.onShowExtraBattery;
  refs.onSpawnedExtraBatteries = c.onSpawnedExtraBatteries;
  refs.onFirstTutorialShowed = c.onFirstTutorialShowed;
  refs.onRewardBatteries = c.onRewardBatteries;
  refs.onGameStart = c.onGameStart;
  refs.onGameEnded = c.onGameEnded;
  refs.onGameWon = c.onGameWon;
  refs.onGameLost = c.onGameFail;
  refs.sdk = options.sdk;
  refs.damagedNoticeDue = options.damagedNoticeDue;
  refs.upgradeBatteryCount = assets.upgradeBatteryCount;
  refs.upgradeBatteryPower = assets.upgradeBatteryPower;
  refs.upgradeOfflineEarning = assets.upgradeOfflineEarning;
  refs.offlineEarnings = assets.offlineEarnings;
  // Everything below that touches a button, panel or tally reads it from this result.
  GameScreens screens = BuildGameScreens(refs);
  AddFinishPayoff(scene, assets, screens);
  BuildChainCountBadge(assets.configs, assets.gameManager);
  LevelLoader* loader = assets.levelLoader;
  // The parts start here and each following step gets the same object, so the steps can use what
  // earlier ones left in it; the win sequence comes after the leaderboard and chest room it leads
  // through.
  CollectionsParts collections = StartCollections(assets, screens);
  AddSkinShop(scene, screens, collections);
  AddStationMap(scene, screens, collections);
  AddChestRoom(screens, collections);
  AddLeaderboard(screens, collections);
  LevelSystem* levels = assets.levelSystem;
  // The two callbacks split the move to the next level: the first advances the progression when
  // the reward is taken, the second loads whatever is current once the screens have closed. After
  // a win on level 4, the first makes 5 current and the second loads 5, so loading must not
  // advance again.
  AddWinSequence(
      screens, collections, [levels] { levels->ProceedToNextLevel(); }, [loader] { loader->LoadCurrentLevel(); });
  // The flight raises the key channel on landing, so listeners hear of a key when it arrives on
  // the counter, not when it is picked up.
  screens.currencyMovement->onKeyLanded = c.onKeyCollected;
  screens.onSkipLevel->Add([loader] { loader->LoadNextLevel(); });
  // AddTo ties the subscription to the button, so it ends when the button goes.
  screens.restartButton->OnClick().Subscribe([loader] { loader->RestartLevel(); }).AddTo(*screens.restartButton);
  // Completes the handler that AddServices made before there were any screens.
  crossPromotion.crossPromo = screens.crossPromotionArea;

  // Last: once the scene is up, ask for the current level.
  struct LevelRequest : engine::Component {
    LevelLoader* loader = nullptr;
    // Runs on activation rather than during building, by which time loader has been assigned and
    // the objects above that take onLevelLoaded exist to hear it.
    void OnActivate() override { loader->LoadFirstLevel(); }
  };
  scene.CreateObject("LevelRequest").AddComponent<LevelRequest>().loader = assets.levelLoader;

  // Collects what the built-in player may watch and press. The panels are tested first because a
  // screen set may lack some of them, and a missing one simply adds no button.
  AutoplayView view;
  view.container = chainObjects.container;
  view.path = &path;
  view.thrower = &thrower;
  if (screens.extraBattery) view.buttons.push_back(screens.extraBattery->rewardButton);
  if (screens.inGamePanel) view.buttons.push_back(screens.inGamePanel->saveTheBattery);
  if (screens.successPanel) view.buttons.push_back(screens.successPanel->continueButton);
  if (screens.failPanel) view.buttons.push_back(screens.failPanel->restartButton);
  // The collections' buttons keep their own order and come after the run's panels.
  for (auto& button : collections.buttons) view.buttons.push_back(button);
  view.collections = collections.view;
  // The welcome-back screen offers no direct handle to its button, so the first one found beneath
  // it is used.
  if (screens.welcomeBack)
    if (auto* collect = screens.welcomeBack->GetComponentInChildren<engine::Button>(true)) view.buttons.push_back(collect);
  AddMenuActions(screens, assets, view);
  // Kept apart from the general buttons, so the player can take menu actions before starting the
  // run.
  if (screens.startScreen)
    if (auto* start = screens.startScreen->GetComponentInChildren<StartGameButton>(true)) view.startButton = start->startButton;
  return view;
}

}  // namespace game
