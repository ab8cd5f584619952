/*
 * Adds the skin shop, station map, chest room and leaderboard to the game's canvas.
 * StartCollections comes first, since it fills the shared refs and menu buttons that the other
 * steps read from CollectionsParts; AddWinSequence comes after the chest room and the leaderboard,
 * whose objects it dereferences. The shop, the map and the menu's leaderboard view swap places
 * with the menu as they open and close. After a win, control runs from the success screen to the
 * leaderboard, then to the chest room if the keys are full, and ends in the caller's next
 * callback.
 */
#include "game/wiring/CollectionSteps.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/GameEventBase.h"
#include "game/ui/SkinPreview.h"
#include "game/ui/StationMapWorld.h"
#include "game/content/ContentSet.h"
#include "game/economy/ChestRoom.h"
#include "game/economy/KeyDataHandler.h"
#include "game/economy/SkinShop.h"
#include "game/economy/StationMap.h"
#include "game/ui/GameScreens.h"
#include "game/ui/Leaderboard.h"
#include "game/wiring/GameAssets.h"

namespace game {

using engine::SceneObject;

namespace {

engine::RectTransform& ScreensRoot(GameScreens& screens) { return screens.canvas->GetRectTransform(); }

// Collection screens sit under the top bar, so the coin counter stays in view above them.
void BelowTopBar(GameScreens& screens, SceneObject& screen) {
  // Taking TopBar's index pushes it one place on: start, TopBar, shop becomes start, shop, TopBar.
  // The screen must come after TopBar when this is called, as a newly added last child does; from
  // an earlier place it would end up above it. With no child of that name the order stays as it
  // is.
  engine::Transform& root = ScreensRoot(screens).GetTransform();
  for (size_t i = 0; i < root.ChildCount(); ++i)
    if (root.GetChild(i)->Owner().Name() == "TopBar") {
      screen.GetTransform().SetSiblingIndex(static_cast<int>(i));
      return;
    }
}

// Shows `screen` on `open`, hides it on `close`, and keeps the menu hidden meanwhile.
void ShowBetween(EventArchitecture::GameEventBase* open, EventArchitecture::GameEventBase* close, SceneObject& screen,
                 GameScreens& screens) {
  // Both subscriptions are tied to the canvas's object, so they last while the screen itself is
  // switched off and on.
  SceneObject& holder = screens.canvas->Owner();
  engine::Weak<SceneObject> shown = &screen, menu = screens.startScreen;
  auto set = [shown, menu](bool opened) {
    if (auto* s = shown.Get()) s->SetActive(opened);
    if (auto* m = menu.Get()) m->SetActive(!opened);
  };
  if (open) open->Subscribe([set] { set(true); }).AddTo(holder);
  if (close) close->Subscribe([set] { set(false); }).AddTo(holder);
}

// A missing button or channel leaves the click unwired but still returns the button reference, so
// callers need no checks. The channel is captured as a plain pointer and must outlive the button.
engine::Weak<engine::Button> Raises(engine::Button* button, EventArchitecture::GameEventBase* channel) {
  if (button && channel) button->OnClick().Subscribe([channel] { channel->Raise(); }).AddTo(*button);
  return button;
}

}  // namespace

CollectionsParts StartCollections(const GameAssets& assets, GameScreens& screens) {
  CollectionsParts parts;
  CollectionRefs& r = parts.refs;
  const GameChannels& c = assets.channels;
  r.gameConfigs = assets.configs;
  r.currency = assets.currency;
  r.skinData = assets.skinData;
  r.onClickShopButton = c.onClickShopButton;
  r.onExitShop = c.onExitShop;
  r.onClickMapButton = c.onClickMapButton;
  r.onExitMap = c.onExitMap;
  r.onGameWon = c.onGameWon;
  r.onChestOpened = c.onChestOpened;
  r.onStationRewarded = c.onStationRewarded;
  // No content leaves this null, which AddStationMap reads as an empty station list.
  r.content = assets.content ? &assets.content->collections : nullptr;
  parts.view.currency = assets.currency;
  // Without a start screen the menu buttons keep their default values; Raises and AddLeaderboard
  // test for null before wiring.
  if (screens.startScreen)
    if (auto* rect = screens.startScreen->GetComponent<engine::RectTransform>())
      parts.menu = screens::BuildCollectionButtons(*rect);
  parts.view.shopButton = Raises(parts.menu.shop, r.onClickShopButton);
  parts.view.mapButton = Raises(parts.menu.map, r.onClickMapButton);
  return parts;
}

void AddSkinShop(engine::Scene& scene, GameScreens& screens, CollectionsParts& parts) {
  parts.shop = screens::BuildSkinShop(ScreensRoot(screens), parts.refs);
  BelowTopBar(screens, *parts.shop.screen);
  ShowBetween(parts.refs.onClickShopButton, parts.refs.onExitShop, *parts.shop.screen, screens);
  parts.view.shop = parts.shop.manager;
  parts.view.shopBuy = parts.shop.manager->buyButton;
  parts.view.shopRare = parts.shop.manager->rareButton;
  parts.view.shopCommon = parts.shop.manager->commonButton;
  parts.view.shopBack = parts.shop.manager->backButton;

  // The shop's camera: the showroom, framed into the screen's room for it.
  SceneObject& holder = scene.CreateObject("ShopCamera");
  // The screen is built first because the showroom needs its preview and manager.
  const Showroom room = BuildSkinShowroom(holder, parts.refs.gameConfigs, *parts.shop.preview, parts.shop.manager);
  holder.AddComponent<ShopCamera>().root = room.lens;
}

void AddStationMap(engine::Scene& scene, GameScreens& screens, CollectionsParts& parts) {
  const CollectionRefs& r = parts.refs;
  // Static so that the reference below can bind to either list without copying, and stays valid.
  static const std::vector<StationData> kNone;
  const std::vector<StationData>& data = r.content ? r.content->stations : kNone;
  SceneObject& holder = scene.CreateObject("StationMap");
  StationMapLook look = BuildStationMapWorld(holder, data);
  holder.AddComponent<Map>().root = look.root;
  holder.AddComponent<StationSelector>();

  screens::MapScreenParts mapScreen = screens::BuildMapScreen(ScreensRoot(screens), r);
  BelowTopBar(screens, *mapScreen.screen);
  ShowBetween(r.onClickMapButton, r.onExitMap, *mapScreen.screen, screens);
  parts.view.mapExit = Raises(mapScreen.exitButton, r.onExitMap);

  for (size_t i = 0; i < data.size(); ++i) {
    // Spots are matched by index, so BuildStationMapWorld must return one per entry of data, in
    // the same order.
    const StationSpotLook& spot = look.stations[i];
    screens::CloseUpParts closeUp = screens::BuildStationCloseUp(ScreensRoot(screens), data[i], r, mapScreen.screen);
    BelowTopBar(screens, *closeUp.screen);
    auto& station = spot.spot->AddComponent<Station>();
    station.model = spot.model;
    station.price = data[i].price;
    station.priceText = spot.priceLabelHolder->GetComponent<engine::Label>();
    station.currency = r.currency;
    station.priceContainer = spot.priceContainer;
    station.rewardedContainer = spot.rewardedContainer;
    station.areaImage = spot.areaImage;
    station.nearCam = spot.nearCam;
    station.screenCanvas = closeUp.screen;
    station.nearCamBackButton = closeUp.backButton;
    station.unlockParticle = spot.unlockParticle;
    station.prefKey = data[i].prefKey;
    station.onRewarded = r.onStationRewarded;
    // The station lists and the back buttons grow in the same pass, so their new entries all
    // follow the order of data.
    parts.view.stations.push_back(&station);
    mapScreen.goal->stations.push_back(&station);
    parts.view.closeUpBacks.push_back(closeUp.backButton);
  }
}

void AddChestRoom(GameScreens& screens, CollectionsParts& parts) {
  parts.chestRoom = screens::BuildChestRoom(ScreensRoot(screens), parts.refs);
  BelowTopBar(screens, parts.chestRoom.manager->Owner());
  // The ways out first: a chest tapped with no key left does nothing.
  ChestManager& room = *parts.chestRoom.manager;
  parts.buttons.push_back(room.continueButton);
  parts.buttons.push_back(room.noThanksButton);
  parts.buttons.push_back(room.extraKeyButton);
  for (auto& chest : parts.chestRoom.chests) parts.buttons.push_back(chest);
}

void AddLeaderboard(GameScreens& screens, CollectionsParts& parts) {
  // Two boards from one builder: the first, built with true, follows a won level in
  // AddWinSequence; the second, built with false, is opened from the menu.
  parts.leaderboard = screens::BuildLeaderboard(ScreensRoot(screens), parts.refs, true);
  parts.leaderboardView = screens::BuildLeaderboard(ScreensRoot(screens), parts.refs, false);
  BelowTopBar(screens, *parts.leaderboard.screen);
  BelowTopBar(screens, *parts.leaderboardView.screen);
  parts.buttons.push_back(parts.leaderboard.panel->continueButton);
  // From the menu: a look at the standing, and back.
  engine::Weak<SceneObject> view = parts.leaderboardView.screen, menu = screens.startScreen;
  if (engine::Button* open = parts.menu.leaderboard)
    open->OnClick().Subscribe([view, menu] {
      if (auto* v = view.Get()) v->SetActive(true);
      if (auto* m = menu.Get()) m->SetActive(false);
    }).AddTo(*open);
  parts.leaderboardView.panel->onContinue.Add([view, menu] {
    if (auto* v = view.Get()) v->SetActive(false);
    if (auto* m = menu.Get()) m->SetActive(true);
  });
}

void AddWinSequence(GameScreens& screens, CollectionsParts& parts, std::function<void()> advance,
                    std::function<void()> next) {
  engine::Weak<SceneObject> success = screens.successScreen, board = parts.leaderboard.screen;
  engine::Weak<SceneObject> chests = &parts.chestRoom.manager->Owner();
  // Paying and moving on are saved as one (the press's transaction, or the
  // reward's own): a kill between them would play the level and pay it again.
  // Only the way out of the win screen moves on: once, whichever way it is taken.
  auto toBoard = [success, board, advance] {
    // Continue and the reward's success both lead here. The first one hides the success screen, so
    // a second finds it inactive and returns before advance can run twice.
    SceneObject* shown = success.Get();
    if (!shown || !shown->ActiveSelf()) return;
    advance();
    if (KeyDataHandler* keys = KeyDataHandler::Instance()) keys->SaveKeys();
    shown->SetActive(false);
    if (auto* b = board.Get()) b->SetActive(true);
  };
  screens.onClickContinue->Add(toBoard);
  screens.onRewardSuccess->Add(toBoard);
  parts.leaderboard.panel->onContinue.Add([board, chests, next] {
    // Looked up at the press, so the keys are judged as they stand then, not as they stood at
    // wiring.
    const KeyDataHandler* keys = KeyDataHandler::Instance();
    // With full keys, next is left to the chest room's onLeave; otherwise, or if the room is gone,
    // it runs straight away with the board still up.
    if (keys && keys->KeyFulled() && chests) {
      if (auto* b = board.Get()) b->SetActive(false);
      chests->SetActive(true);
      return;
    }
    next();
  });
  parts.chestRoom.manager->onLeave.Add(next);
}

}  // namespace game
