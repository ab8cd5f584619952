// Renders every screen of the game offscreen over a plain road scene and
// writes one PNG per screen, for looking at them:
//   screen_shots [output folder] [language] [WIDTHxHEIGHT]
// (by default /tmp/voltchain-screens, in English, at 540x960).
#include "engine/camera/Camera.h"
#include "engine/camera/CameraRig.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/routine/RoutineSystem.h"
#include "framework/events/EventManager.h"
#include "game/ui/StationMapWorld.h"
#include "game/economy/ChestRoom.h"
#include "game/economy/KeyDataHandler.h"
#include "game/economy/SkinData.h"
#include "game/economy/SkinShop.h"
#include "game/economy/StationMap.h"
#include "game/content/GameConfigsHandler.h"
#include "game/ui/CollectionScreens.h"
#include "game/wiring/CollectionSteps.h"
#include "engine/graphics/DirectionalLight.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/MeshShapes.h"
#include "engine/input/Input.h"
#include "engine/localization/LocalizationTable.h"
#include "engine/platform/Window.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/text/FontLibrary.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRenderer.h"
#include "framework/events/GameEvent.h"
#include "framework/events/TypedGameEvents.h"
#include "game/content/ContentSet.h"
#include "game/economy/Currency.h"
#include "game/economy/OfflineEarnings.h"
#include "game/economy/Upgrade.h"
#include "engine/time/Clock.h"
#include "engine/time/WallClock.h"
#include "game/feedback/CollectFX.h"
#include "game/feedback/EffectTemplates.h"
#include "game/feedback/Effects.h"
#include "game/feedback/HapticController.h"
#include "game/feedback/VFXSpawner.h"
#include "game/economy/CoinReward.h"
#include "game/content/GameConfigs.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelSystem.h"
#include "game/services/AdsHandler.h"
#include "game/services/LocalPublisherSdk.h"
#include "game/ui/CurrencyMovementHandler.h"
#include "game/ui/GameScreens.h"
#include "game/ui/InGamePanel.h"
#include "game/text/LocalizationManager.h"
#include "game/ui/MenuSwitches.h"
#include "game/ui/SdkOverlay.h"
#include "tests/support/ScreenToolArgs.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace fs = std::filesystem;
using engine::Color;
using engine::Vec3;

namespace {

// Wires a small game by hand, without a GameSession, and drives it through its screens, saving a
// picture at each stop. main opens an emptied preference store, seeds a player's progress, creates
// assets, events and services, and builds the screens from references to those same objects. It
// then raises events, calls managers and switches objects on and off, and the time run before a
// shot decides which moment of an animation it catches. One runtime, balance and store serve all
// the shots, so each starts from what the earlier ones left behind.
void Place(engine::Scene& scene, const char* name, const engine::MeshPtr& mesh, Color color, Vec3 at,
           Vec3 euler = {0, 0, 0}) {
  auto& o = scene.CreateObject(name);
  o.GetTransform().SetPosition(at);
  o.GetTransform().SetEulerAngles(euler);
  o.AddComponent<engine::MeshFilter>(mesh);
  o.AddComponent<engine::MeshRenderer>(std::make_shared<engine::Material>(name, color));
}

// A road running away from the camera with a short chain of batteries on it.
void BuildBackdrop(engine::Scene& scene) {
  auto& cam = scene.CreateObject("Camera");
  cam.SetTag(engine::kMainCameraTag);
  cam.AddComponent<engine::Camera>().backgroundColor = {0.45f, 0.72f, 0.95f, 1};
  // The view direction drops 0.5 for each unit forward, about 27 degrees. From a height of 7 at z
  // = -8 its centre line meets y = 0 after 14 units, at z = 6, close to the last battery.
  cam.GetTransform().SetPositionAndRotation({0, 7, -8}, engine::LookRotation(Vec3{0, -0.5f, 1}));
  auto& sun = scene.CreateObject("Sun");
  sun.GetTransform().SetEulerAngles({50, -30, 0});
  sun.AddComponent<engine::DirectionalLight>();
  // Ground and road are both 200 long and centred on z = 60, so they reach from z = -40, behind
  // the camera, to z = 160.
  Place(scene, "Ground", engine::MakePlane(60, 200), {0.35f, 0.7f, 0.4f}, {0, -0.05f, 60});
  Place(scene, "Road", engine::MakeBox({6, 0.2f, 200}), {0.55f, 0.57f, 0.62f}, {0, 0, 60});
  const auto battery = engine::MakeBattery();
  // The batteries share one mesh. i % 2 moves every second one sideways, so x goes 0, 0.3, 0, 0.3,
  // 0 while z goes 2.0, 3.1, 4.2, 5.3, 6.4.
  for (int i = 0; i < 5; ++i)
    Place(scene, "Battery", battery, {0.2f, 0.75f, 0.3f}, {0.3f * static_cast<float>(i % 2), 0.9f, 2.0f + 1.1f * i},
          {90, 0, 0});
}

}  // namespace

// Always the same moment, so the welcome-back panel shows the same hours.
class StillClock final : public engine::WallClock {
 public:
  TimePoint Now() const override { return TimePoint{std::chrono::hours(500000)}; }
  // A zero offset makes local time equal to UTC, which matches the 0 that main passes when it
  // formats the last login.
  int UtcOffsetSeconds(TimePoint) const override { return 0; }
};

// Later locals hold pointers to earlier ones, so the order of declaration matters: the store, the
// clock, the content and the text table come before the runtime and are destroyed after it.
int main(int argc, char** argv) {
  game_test::ScreenToolArgs args;
  args.out = "/tmp/voltchain-screens";
  // A returned value means leave at once with that exit code. The final argument is false here,
  // where no cohort is read; the tour, which uses one, passes true.
  if (auto leave = game_test::ParseScreenToolArgs(
          argc, argv, "Renders every screen over a plain road scene and writes one PNG each.", args, false))
    return *leave;
  const fs::path& out = args.out;
  const std::string& language = args.language;
  const int width = args.width, height = args.height;
  fs::create_directories(out);
  const fs::path data = out / "data";
  // Only the save data of the last run is removed, so the values seeded below start from nothing
  // while earlier pictures stay until they are overwritten.
  fs::remove_all(data);

  // Lets the last shot show what a full disk looks like.
  bool diskFull = false;
  engine::PreferenceStoreFaults faults;
  // The flag is captured by reference, so the store, once open, can be made to fail and recover
  // later just by changing diskFull. An empty string lets the commit through.
  faults.beforeCommit = [&diskFull](int) { return diskFull ? std::string("database or disk is full") : std::string(); };
  auto opened = engine::PreferenceStore::Open({data, "preferences.db", faults});
  if (!opened) {
    std::cerr << opened.error << "\n";
    return 1;
  }
  // The static Set calls below go to the installed store, so this has to come first.
  engine::Preferences::Install(opened.store.get());
  engine::Preferences::SetInt("virtualLevel", 4);
  // A shop with one card to buy, one offering a free level, one out of reach; a player away 3 h 50 min.
  engine::Preferences::SetInt("currency", 400);
  engine::Preferences::SetString("upgradeProduceSpeedKey", "500,2,1");
  engine::Preferences::SetString("upgradeOfflineEarningKey", "1000,3,150");
  const StillClock clock;
  // 230 minutes are 3 h 50 min. The still clock stands 20833 days and 8 hours after the epoch, so
  // the stored login is at 04:10 of that same day.
  engine::Preferences::SetString(
      "LastLogin", engine::FormatLocalTime(clock.Now() - std::chrono::minutes(230), 0));

  game::ContentErrors errors;
  auto content = game::LoadContent(game::DefaultContentDir(), errors);
  if (!content) {
    std::cerr << errors.Format();
    return 1;
  }
  // This is a copy, installed by address, so it has to stay in place for as long as texts are
  // looked up.
  engine::LocalizationTable table = content->localization;
  engine::LocalizationTable::Install(&table);
  game::LocalizationManager::OverrideDeviceLanguage(language);

  engine::WindowOptions wo;
  wo.mode = engine::WindowMode::Headless;
  wo.width = width;
  wo.height = height;
  engine::Window window(wo);
  engine::Renderer renderer;

  engine::Runtime rt;
  // Input comes first because the UI event system is attached to it on the next line.
  auto& input = rt.AddSubsystem<engine::Input>();
  rt.AddSubsystem<engine::UiEventSystem>().Attach(input);
  rt.AddSubsystem<engine::TweenSystem>();
  rt.AddSubsystem<engine::RoutineSystem>();
  rt.AddSubsystem<engine::CameraRig>();
  auto& ui = rt.AddSubsystem<engine::UiRenderer>();

  using EventArchitecture::GameEvent;
  auto& assets = rt.Assets();
  auto& configs = assets.Create<game::GameConfigs>();
  configs.defaultFont = engine::FontLibrary::DefaultBold();
  configs.notoFont = engine::FontLibrary::CjkBold();
  auto& manager = assets.Create<game::GameManager>();
  manager.onGameStarted = &assets.Create<GameEvent>("onGameStart");
  manager.onGameWon = &assets.Create<GameEvent>("onGameWon");
  manager.onGameLost = &assets.Create<GameEvent>("onGameFail");
  auto& levels = assets.Create<game::GameLevelSystem>();
  // One group with a single null level: the screens get a level list that isn't empty, though no
  // level is loaded in this tool.
  levels.levels.resize(1);
  levels.levels[0].levels.push_back(nullptr);
  auto& currency = assets.Create<game::Currency>();
  currency.onCurrencyChanged = &assets.Create<EventArchitecture::IntGameEvent>("onCurrencyChanged");
  currency.onCurrencyChangedBy = &assets.Create<EventArchitecture::IntGameEvent>("onCurrencyChangedBy");
  auto& count = assets.Create<game::UpgradeBatteryCount>();
  auto& power = assets.Create<game::UpgradeBatteryPower>();
  auto& offline = assets.Create<game::UpgradeOfflineEarning>();
  // The casts give the three pointers one type, without which the braced list could not be deduced
  // for the loop.
  for (game::Upgrade* u : {static_cast<game::Upgrade*>(&count), static_cast<game::Upgrade*>(&power),
                           static_cast<game::Upgrade*>(&offline)}) {
    u->Configs = &configs;
    u->currency = &currency;
  }
  // This upgrade has a configs pointer of its own besides the Configs set in the loop, and both
  // must lead to the same object.
  offline.gameConfigs = &configs;
  auto& earnings = assets.Create<game::OfflineEarnings>();
  earnings.clock = &clock;
  earnings.currency = &currency;
  earnings.upgradeOfflineEarning = &offline;
  auto& loaded = assets.Create<GameEvent>("onLevelLoaded");
  auto& skinData = assets.Create<game::SkinData>();
  configs.currency = &currency;
  content->ApplyConfigs(configs);
  auto& openMap = assets.Create<GameEvent>("onClickMapButton");
  auto& exitMap = assets.Create<GameEvent>("onExitMap");
  auto& openShop = assets.Create<GameEvent>("onClickShopButton");
  auto& exitShop = assets.Create<GameEvent>("onExitShop");
  auto& chestOpened = assets.Create<EventArchitecture::IntGameEvent>("onChestOpened");
  auto& showExtra = assets.Create<GameEvent>("onShowExtraBattery");

  game::LocalSdkSettings sdkSettings;
  sdkSettings.availability = game::AdAvailability::Always;
  // The advertisement shots further down are timed against these 4 seconds.
  sdkSettings.rewardedSeconds = 4;
  game::LocalPublisherSdk sdk(sdkSettings);
  game::PublisherSdk::Install(&sdk);

  engine::Scene& scene = rt.Scenes().CreateScene("Game");
  rt.Start();
  sdk.Start();
  BuildBackdrop(scene);
  // The hub gets the very event objects that the collection screens are given later, so a raise on
  // either side reaches the listeners of both.
  auto& hub = scene.CreateObject("EventManager").AddComponent<EventArchitecture::EventManager>();
  hub.OnClickMapButton = &openMap;
  hub.OnExitMap = &exitMap;
  hub.OnClickShopButton = &openShop;
  hub.OnExitShop = &exitShop;
  // The cast to GameEvent holds because onGameWon was created as a plain GameEvent above; giving
  // the manager another event type would break it.
  hub.OnGameWon = static_cast<GameEvent*>(manager.onGameWon);
  auto& services = scene.CreateObject("Services");
  services.AddComponent<game::GameConfigsHandler>().gameConfigs = &configs;
  auto& keys = services.AddComponent<game::KeyDataHandler>();
  services.AddComponent<game::LocalizationManager>();
  services.AddComponent<game::HapticController>();
  services.AddComponent<game::AdsHandler>();
  auto& pool = services.AddComponent<game::PoolingSystem>();
  game::Effects effects = game::BuildEffects(4);
  // The pool must know the effects' items before any is asked for by key, as the upgrade effect is
  // in the effects shot.
  pool.poolingItems = effects.poolItems;

  game::ScreenRefs refs;
  refs.gameConfigs = &configs;
  refs.gameManager = &manager;
  refs.levelSystem = &levels;
  refs.currency = &currency;
  refs.onLevelLoaded = &loaded;
  refs.onShowExtraBattery = &showExtra;
  refs.onGameStart = manager.onGameStarted;
  refs.onGameWon = manager.onGameWon;
  refs.onGameLost = manager.onGameLost;
  refs.sdk = &sdk;
  refs.upgradeBatteryCount = &count;
  refs.upgradeBatteryPower = &power;
  refs.upgradeOfflineEarning = &offline;
  refs.offlineEarnings = &earnings;
  game::GameScreens screens = game::BuildGameScreens(refs);

  int written = 0;
  // Steps one more frame before drawing, so a picture shows the moment just after the preceding
  // RunFor. A picture that can't be saved is neither printed nor counted, and the walk goes on.
  auto shoot = [&](const std::string& name) {
    rt.Step();
    renderer.Render(&ui.DrawList());
    const std::string path = (out / (name + ".png")).string();
    if (window.SaveScreenshot(path)) {
      std::cout << path << "\n";
      ++written;
    }
  };

  rt.RunFor(0.8);
  shoot("01-loading");
  rt.RunFor(1.5);
  // With no level loader here, the event that tells the screens a level is ready is raised by
  // hand.
  loaded.Raise();
  // The banner and the cross promotion stay up through the start, settings and privacy shots,
  // until both are hidden before the run.
  sdk.ShowBanner(nullptr);
  sdk.ShowCrossPromotion(nullptr, nullptr);
  shoot("02a-welcome-back");
  screens.welcomeBack->SetActive(false);
  rt.RunFor(0.3);
  shoot("02-start");
  screens.startScreen->GetComponent<game::MenuSwitches>()->ToggleSettings();
  shoot("02b-settings");
  // The same toggle closes the settings again, so the two calls must stay paired or the privacy
  // shot would have them open behind it.
  screens.startScreen->GetComponent<game::MenuSwitches>()->ToggleSettings();
  sdk.ShowPrivacySettings(nullptr);
  shoot("03-privacy");
  // Closed through the overlay directly, with no callback to tell, since no one is there to press
  // its button.
  screens.sdkOverlay->PrivacySettingsVisible(false, nullptr);

  sdk.HideBanner();
  sdk.HideCrossPromotion();
  manager.StartGame();
  // Three bursts 0.15 s apart overlap at different ages. When the HUD shot is taken, after another
  // 0.3 s, they are about 0.75, 0.6 and 0.45 s old.
  for (int i = 0; i < 3; ++i) {
    effects.collectFX->Play({0, 1, 4});
    rt.RunFor(0.15);
  }
  screens.currencyMovement->AddCoins({1, 1, 6}, 6);
  screens.inGamePanel->ShowSaveTheBatteryButton(9);
  configs.saveTheBatteriesButtonDuration = 3;
  screens.inGamePanel->ShowSaveTheBatteryButton(9);
  rt.RunFor(0.3);
  shoot("04-hud");

  effects.spawner->SpawnExplodeFX({-1.5f, 1, 6});
  effects.spawner->SpawnSocketFX({1.5f, 1, 6}, engine::kIdentity, services, 0, 0);
  effects.spawner->SpawnGemCannonFX({0, 0.5f, 10});
  pool.InstantiateItem(game::effects::kUpgrade, {0, 0.5f, 2});
  // Short enough to catch the four effects together while they are young; the 1.5 s after the shot
  // let them play on before the tally comes up.
  rt.RunFor(0.15);
  shoot("05-effects");
  rt.RunFor(1.5);

  // The finish's tally, counting, with the extra batteries' "+15".
  screens.finishTally->SetActive(true);
  screens.tallyBatteries->SetText("x23");
  screens.tallyCoins->SetText("+230");
  screens.tallyCallout->SetActive(true);
  rt.RunFor(0.5);
  shoot("05b-finish-tally");
  screens.finishTally->SetActive(false);

  // Dialogs as they come in: each a few frames into its entrance, then settled.
  engine::Time::SetTimeScale(0);  // the offer pauses the run; its entrance plays on
  screens.extraBatteryPanel->SetActive(true);
  rt.RunFor(0.12);
  shoot("06a-extra-batteries-entering");
  rt.RunFor(0.6);
  shoot("06-extra-batteries");
  screens.extraBatteryPanel->SetActive(false);
  // The time scale is global, so leaving it at 0 would hold up the scaled animations in the shots
  // that follow.
  engine::Time::SetTimeScale(1);

  // Adding 57 less the present reward brings it to 57 whatever it was: from 12 it adds 45. It has
  // to happen before WinGame brings up the screen that counts it.
  game::CoinReward::Instance().IncreaseCurrentLevelReward(57 - game::CoinReward::Instance().CurrentLevelReward());
  manager.WinGame();
  // The three success shots come about 0.1, 0.35 and 2.3 s after the win: entering, counting and
  // settled.
  rt.RunFor(0.1);
  shoot("07a-success-entering");
  rt.RunFor(0.25);
  shoot("07b-success-counting");
  rt.RunFor(1.95);
  shoot("07-success");
  screens.successScreen->SetActive(false);

  manager.LoseGame();
  rt.RunFor(0.12);
  shoot("08a-fail-entering");
  rt.RunFor(2.0);
  shoot("08-fail");
  // Nothing reloads the game after a win or a loss here, so each result screen is switched off by
  // hand before the next subject.
  screens.failScreen->SetActive(false);

  game::AdsHandler::Instance()->ShowRewardedVideo(nullptr);
  // The shot falls 1.2 s into the 4 s video. The 3 s after it bring the total to 4.2 s, so the
  // video has run out before the save notice is due.
  rt.RunFor(1.2);
  shoot("09-advertisement");
  rt.RunFor(3.0);

  // The flag goes up before the balance changes, so that saving the change fails and the notice
  // slides in. It is lowered after the second shot so that later writes succeed again.
  diskFull = true;
  currency.AddCurrency(5);
  rt.RunFor(0.12);
  shoot("10-save-notice-sliding");
  rt.RunFor(0.5);
  shoot("10-save-notice");
  diskFull = false;

  // The collections beside the run.
  game::CollectionRefs cr;
  cr.gameConfigs = &configs;
  cr.currency = &currency;
  cr.skinData = &skinData;
  cr.onClickShopButton = &openShop;
  cr.onExitShop = &exitShop;
  cr.onClickMapButton = &openMap;
  cr.onExitMap = &exitMap;
  cr.onGameWon = manager.onGameWon;
  cr.onChestOpened = &chestOpened;
  // Points into the loaded content, which must stay alive while the collection screens exist.
  cr.content = &content->collections;
  engine::RectTransform& root = screens.canvas->GetRectTransform();
  // Sets the balance outright, so the collection shots don't depend on what the earlier ones
  // earned or spent.
  currency.SetCurrency(1240);
  screens.successScreen->SetActive(false);
  screens.failScreen->SetActive(false);

  auto chest = game::screens::BuildChestRoom(root, cr);
  // Three keys cover the three chests clicked: 1 and 4 leave one key for the first shot, and chest
  // 6 uses it up for the second.
  keys.SetKeyCount(3);
  chest.manager->Owner().SetActive(true);
  rt.RunFor(0.5);
  for (int i : {1, 4}) chest.chests[i]->Click();
  rt.RunFor(0.6);
  shoot("10-chest-room");
  chest.chests[6]->Click();
  rt.RunFor(2.5);
  shoot("11-chest-room-empty");
  chest.manager->Owner().SetActive(false);

  engine::Preferences::SetInt("3", 1);
  auto shop = game::screens::BuildSkinShop(root, cr);
  shop.screen->SetActive(true);
  rt.RunFor(0.6);
  shoot("12-skin-shop");
  shop.manager->SkinBuy();
  // The roulette is caught about 1 s after the purchase and its result about 2.5 s after it; a
  // change to the spin's length needs both waits looked at.
  rt.RunFor(1.05);
  shoot("13-skin-shop-roulette");
  rt.RunFor(1.5);
  shoot("14-skin-shop-won");
  shop.screen->SetActive(false);

  // Written before the board is built and shown, so the climb starts from this rank. The shots
  // come 0.5 and 3.5 s after it opens.
  engine::Preferences::SetInt("PlayerRank", 1500);
  auto board = game::screens::BuildLeaderboard(root, cr, true);
  board.screen->SetActive(true);
  rt.RunFor(0.5);
  shoot("15-leaderboard");
  rt.RunFor(3.0);
  shoot("16-leaderboard-climbed");
  board.screen->SetActive(false);

  screens.startScreen->SetActive(true);
  game::screens::BuildCollectionButtons(*screens.startScreen->GetComponent<engine::RectTransform>());
  rt.RunFor(0.6);
  shoot("17-menu-buttons");
  screens.startScreen->SetActive(false);

  auto& mapHolder = scene.CreateObject("StationMap");
  game::StationMapLook look = game::BuildStationMapWorld(mapHolder, content->collections.stations);
  mapHolder.AddComponent<game::Map>().root = look.root;
  auto mapScreen = game::screens::BuildMapScreen(root, cr);
  std::vector<game::Station*> stations;
  // Index i pairs a spot in the world with a station in the content, so both lists must have the
  // same order, with a content entry for each spot.
  for (size_t i = 0; i < look.stations.size(); ++i) {
    const auto& spot = look.stations[i];
    // The close-up is built first because the station below takes its screen and its back button.
    auto closeUp = game::screens::BuildStationCloseUp(root, content->collections.stations[i], cr, mapScreen.screen);
    auto& st = spot.spot->AddComponent<game::Station>();
    st.model = spot.model;
    st.price = content->collections.stations[i].price;
    st.priceText = spot.priceLabelHolder->GetComponent<engine::Label>();
    st.currency = &currency;
    st.priceContainer = spot.priceContainer;
    st.rewardedContainer = spot.rewardedContainer;
    st.areaImage = spot.areaImage;
    st.nearCam = spot.nearCam;
    st.screenCanvas = closeUp.screen;
    st.nearCamBackButton = closeUp.backButton;
    st.unlockParticle = spot.unlockParticle;
    st.prefKey = content->collections.stations[i].prefKey;
    stations.push_back(&st);
  }
  // Marks the first station before the step, the first frame that the new station components take
  // part in, so the map opens with it unlocked beside locked ones.
  engine::Preferences::SetInt(content->collections.stations[0].prefKey, 1);
  rt.Step();
  openMap.Raise();
  mapScreen.screen->SetActive(true);
  rt.RunFor(1.2);
  shoot("18-map");
  // The same call is made twice on the second station: the first unlocks it, shown 0.3 s later,
  // and the second moves in to its close-up, which gets 1.2 s to arrive.
  stations[1]->OnSelected();
  rt.RunFor(0.3);
  shoot("19-map-unlock");
  stations[1]->OnSelected();
  rt.RunFor(1.2);
  shoot("20-map-close-up");

  std::cout << written << " screens in " << out.string() << "\n";
  // The SDK was declared after the runtime and is destroyed before it, so the global pointer is
  // cleared while the object still exists.
  game::PublisherSdk::Install(nullptr);
  rt.Quit();
  // One saved picture is enough for exit code 0; the printed count tells whether some failed.
  return written > 0 ? 0 : 1;
}
