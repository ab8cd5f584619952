/*
 * Builds the game's UI tree in code on two canvases, one for the screens and one sorted above it
 * for overlays. Builders add their part under a given parent and return or record what later steps
 * need, and BuildGameScreens links the parts together. Order matters twice: later siblings draw
 * over earlier ones, and a part must exist before another can point at it. The flying currency,
 * for example, needs the top bar's icons as landing places, and the welcome back needs the loading
 * screen it waits for.
 */
#include "game/ui/GameScreens.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/GameEventBase.h"
#include "game/economy/CoinReward.h"
#include "game/economy/OfflineEarnings.h"
#include "game/ui/Confetti.h"
#include "game/ui/CurrencyMovementHandler.h"
#include "game/ui/CurrencyPopup.h"
#include "game/ui/ExtraBatteryPanel.h"
#include "game/ui/FailPanel.h"
#include "game/ui/InGamePanel.h"
#include "game/ui/KeyBadge.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/PayoutFlights.h"
#include "game/ui/PromoPlacement.h"
#include "game/ui/RunLayers.h"
#include "game/ui/SaveNotice.h"
#include "game/text/LocalizedText.h"
#include "game/ui/LossBeat.h"
#include "game/ui/WinCardTiming.h"
#include "game/ui/ScreenParts.h"
#include "game/ui/SuccessPanel.h"
#include "game/ui/SdkOverlay.h"
#include "game/ui/UiSprites.h"

namespace game {

using engine::RectTransform;
using engine::Vec2;
using namespace ui;

namespace screens {

engine::Label& Translated(RectTransform& parent, std::string name, const std::string& term, const TextStyle& style,
                          Vec2 anchor, Vec2 size, Vec2 position, GameConfigs* configs) {
  // The label's first text is the term itself; the LocalizedText on the same object gets that term
  // and the configs.
  engine::Label& label = Text(parent, std::move(name), term, style, anchor, size, position);
  auto& text = label.Owner().AddComponent<LocalizedText>();
  text.term = term;
  text.gameConfigs = configs;
  return label;
}

RectTransform& Dim(RectTransform& parent) {
  // Has to be added before a dialog's own content, or it would be drawn over it.
  RectTransform& dim = Fill(parent, "Dim");
  AddImage(dim, {}, palette::kDim);
  return dim;
}

TopBar BuildTopBar(RectTransform& parent, const ScreenRefs& refs) {
  RectTransform& bar = Fill(parent, "TopBar");
  constexpr engine::Color kPill{palette::kCardDeep.r, palette::kCardDeep.g, palette::kCardDeep.b, 0.85f};
  TopBar out;

  // The key badge: the key icon, where flying keys land, and the number held.
  engine::Image& keyPill = Card(bar, "Keys", kPill, at::kTopLeft, {104, 60}, {70, -46}, 30);
  // The pill only displays, so presses pass through to whatever lies below it.
  keyPill.SetRaycastTarget(false);
  RectTransform& keys = *keyPill.GetRectTransform();
  // The icon, not the whole pill, is the target, so flying keys end on the picture of a key. The
  // coin icon below serves the coins in the same way.
  out.keyTarget = Picture(keys, "KeyIcon", sprites::Key(), palette::kText, at::kLeft, {44, 44}, {32, 0})
                      .GetRectTransform();
  TextStyle keyNumber;
  keyNumber.size = 32;
  keyNumber.color = palette::kVolt;
  auto& badge = keys.Owner().AddComponent<KeyBadge>();
  badge.countText = &Text(keys, "Count", "0", keyNumber, at::kLeft, {40, 48}, {76, 0});
  badge.popTarget = &keys;

  engine::Image& pill = Card(bar, "Coins", kPill, at::kTopRight, {176, 60}, {-100, -46}, 30);
  pill.SetRaycastTarget(false);
  RectTransform& coins = *pill.GetRectTransform();
  out.coinTarget = Picture(coins, "CoinIcon", sprites::Coin(), palette::kText, at::kLeft, {52, 52}, {32, 0})
                       .GetRectTransform();
  TextStyle number;
  number.size = 32;
  number.color = palette::kVolt;
  engine::Label& text = Text(coins, "Amount", "0", number, at::kLeft, {110, 48}, {118, 0});
  // Its fields are filled in after it is added, although CurrencyPopup reads the currency and the
  // label in OnCreate. This relies on the batch opened in BuildGameScreens, which holds the start
  // back until everything is set.
  out.popup = &coins.Owner().AddComponent<CurrencyPopup>();
  out.popup->currency = refs.currency;
  out.popup->currencyText = &text;
  out.popup->popTarget = &coins;
  TextStyle drop;
  drop.size = 30;
  drop.color = palette::kRed;
  // Beside the counter, not under it: under it lie the screens' headers.
  engine::Label& dropText = Text(coins, "Drop", "-0", drop, at::kLeft, {120, 44}, {-62, -6});
  // Right-aligned, so "-5" and "-500" end at the same edge and a longer number grows away from the
  // counter.
  dropText.SetAlignment(engine::TextAlign::Right);
  dropText.Owner().SetActive(false);
  out.popup->dropText = &dropText;
  return out;
}

CurrencyMovementHandler& BuildFlyingCurrency(RectTransform& parent, const TopBar& bar) {
  RectTransform& layer = Fill(parent, "FlyingCurrency");
  auto& handler = layer.Owner().AddComponent<CurrencyMovementHandler>();
  auto icon = [](std::string name, engine::Sprite sprite, float size) {
    // A prefab here is a name and a function that builds the object on each copy. Sprite and size
    // are captured by value because copies are made after this function has returned.
    return engine::Prefab{name, [sprite, size](engine::SceneObject& root) {
                            auto& rect = root.AddComponent<RectTransform>();
                            rect.SetSizeDelta({size, size});
                            // A coin or key crossing a button must not catch the press meant for
                            // it.
                            AddImage(rect, sprite, palette::kText).SetRaycastTarget(false);
                          }};
  };
  handler.animatedCoinTemplate = icon("AnimatedCoin", sprites::Coin(), 46);
  handler.animatedKeyTemplate = icon("AnimatedKey", sprites::Key(), 52);
  handler.currencyText = bar.coinTarget;
  handler.keyArea = bar.keyTarget;
  // Payouts made between runs fly in on the same layer, with copies of their own.
  auto& payouts = layer.Owner().AddComponent<PayoutFlights>();
  payouts.coinTemplate = icon("PayoutCoin", sprites::Coin(), 50);
  payouts.target = bar.coinTarget;
  // The counter needs this link both to launch a payout's coins and to leave those still in the
  // air out of its target.
  bar.popup->payouts = &payouts;
  return handler;
}

}  // namespace screens

GameScreens BuildGameScreens(const ScreenRefs& refs) {
  // Built as one batch: every component is set up before any of them starts.
  engine::Lifecycle::Batch batch(engine::Runtime::Current().GetLifecycle());
  GameScreens out;

  out.canvas = &engine::CreateCanvas("Screens");
  RectTransform& root = out.canvas->GetRectTransform();
  // Several builders also take out and record further parts in it, such as the layers and panels
  // that are linked up below.
  out.inGamePanel = &screens::BuildHud(root, refs, out);
  out.tutorialPanel = &screens::BuildTutorial(root, refs);
  out.startScreen = &screens::BuildStartScreen(root, refs, out);
  screens::BuildFinishTally(root, refs, out);
  out.extraBattery = &screens::BuildExtraBatteryOffer(root, refs);
  out.extraBatteryPanel = &out.extraBattery->Owner();
  out.inGamePanel->extraBatteryPanel = out.extraBatteryPanel;
  // Behind the win card: the celebration must not hide the amount or the buttons.
  out.confetti = &ui::AddConfetti(root, refs.onGameWon);
  screens::BuildSuccessScreen(root, refs, out);
  screens::BuildFailScreen(root, refs, out);
  // Built after the win and loss screens, so the counter stays visible above them; the flying
  // currency follows, so coins pass over the bar.
  const screens::TopBar bar = screens::BuildTopBar(root, refs);
  out.currencyPopup = bar.popup;
  out.coinCounter = bar.coinTarget;
  out.keyArea = bar.keyTarget;
  out.currencyMovement = &screens::BuildFlyingCurrency(root, bar);
  // Set here because the flight handler needs the top bar, which is built long after the in-game
  // panel.
  out.inGamePanel->coinFlights = out.currencyMovement;

  out.overlay = &engine::CreateCanvas("Overlay");
  out.overlay->SetSortOrder(100);
  RectTransform& top = out.overlay->GetRectTransform();
  screens::BuildSdkOverlay(top, refs, out);
  // Above the cross-promotion card, below the loading screen that covers the first start.
  out.welcomeBack = &screens::BuildWelcomeBack(top, refs);
  out.loadingScreen = &screens::BuildLoadingScreen(top, out.overlay->Owner());
  // The welcome back comes in once the loading bar has gone, where it can be seen.
  if (auto* welcome = out.welcomeBack->GetTransform().Parent()->Owner().GetComponent<OfflineEarningHandler>())
    welcome->showAfter = out.loadingScreen->root;
  // As a later sibling it would draw over the loading screen, so it is given the same root to wait
  // for as the welcome back.
  out.saveNotice = &screens::BuildSaveNotice(top, refs);
  out.saveNotice->showAfter = out.loadingScreen->root;
  // The cross-promotion's spot on the menu: the left edge, under the reward-battery offer; none while a
  // dialog covers the menu.
  out.promoPlacement->spots = {{out.welcomeBack, std::nullopt},
                               {out.sdkOverlay->privacyScreen, std::nullopt},
                               {out.settingsPanel, std::nullopt},
                               {out.startScreen, engine::Vec2{0, 0.55f}, engine::Vec2{14, 0}}};

  // The components added below deal with several screens at once. They sit on the canvas object
  // because it is not hidden along with a single screen, as the start screen is.
  engine::SceneObject& holder = out.canvas->Owner();
  auto& runLayers = holder.AddComponent<RunLayers>();
  runLayers.layers = {out.runHud, out.tallyLayer};
  runLayers.covers = {out.extraBatteryPanel};
  runLayers.onGameStart = refs.onGameStart;
  runLayers.onGameEnded = refs.onGameEnded;
  if (refs.onGameStart) {
    // The subscription ends with the canvas object; the weak handle covers a start screen
    // destroyed before that.
    engine::Weak<engine::SceneObject> start = out.startScreen;
    refs.onGameStart->Subscribe([start] {
      if (auto* o = start.Get()) o->SetActive(false);
    }).AddTo(holder);
  }
  auto& win = holder.AddComponent<WinCardTiming>();
  win.onGameWon = refs.onGameWon;
  win.flights = out.currencyMovement;
  win.counter = out.currencyPopup;
  win.successScreen = out.successScreen;
  win.celebrationSeconds = kWinCelebrationSeconds;
  auto& beat = holder.AddComponent<LossBeat>();
  beat.onGameLost = refs.onGameLost;
  beat.failScreen = out.failScreen;
  beat.gameConfigs = refs.gameConfigs;

  // Claims the singleton for the win screen's CoinReward before anyone else asks.
  if (&CoinReward::Instance() != out.coinReward)
    engine::Log::Warning("Another CoinReward was made before the screens: the win screen's would be removed as a "
                         "duplicate when shown. Let the screens make the scene's CoinReward.");
  // The batch is a local, so it ends as this function returns, after the last link above is made;
  // only then do the components start.
  return out;
}

}  // namespace game
