// The screens of the run itself: the HUD, the tutorial hint and the start screen.
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/CollectionParts.h"
#include "game/ui/Entrance.h"
#include "game/ui/InGamePanel.h"
#include "game/ui/LevelHeader.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MainMenuInput.h"
#include "game/ui/MenuSwitches.h"
#include "game/ui/ScreenParts.h"
#include "game/ui/StartGameButton.h"
#include "game/ui/TutorialPanel.h"
#include "game/ui/UiSprites.h"

namespace game::screens {

using engine::RectTransform;
using engine::Vec2;
using namespace ui;

namespace {

// The centre line at `height` of the 960-unit-tall portrait layout, as a share
// of the screen's height. The chain stands at a fixed share of the height
// whatever the window (the camera's lens is set by its height), while an
// element placed in canvas units from the bottom drifts against it when the
// window is taller than the layout.
Vec2 AtHeight(float height) { return {0.5f, height / 960.0f}; }

}  // namespace

InGamePanel& BuildHud(RectTransform& parent, const ScreenRefs& refs, GameScreens& out) {
  RectTransform& hud = Fill(parent, "InGamePanel");
  auto& panel = hud.Owner().AddComponent<InGamePanel>();
  panel.gameLevelSystem = refs.levelSystem;
  panel.gameConfigs = refs.gameConfigs;
  panel.onShowExtraBattery = refs.onShowExtraBattery;
  // What shows of the HUD: only while the run plays (RunLayers).
  RectTransform& run = Fill(hud, "Run");
  out.runHud = &run.Owner();

  TextStyle caption;
  caption.size = 34;
  // Between the key badge and the coin counter of the top bar.
  panel.levelText = &Text(run, "Level", "", caption, at::kTop, {176, 46}, {-8, -40});

  engine::Image& track = Card(run, "Progress", {0.05f, 0.07f, 0.14f, 0.8f}, at::kTop, {240, 24}, {-4, -84}, 12);
  track.SetRaycastTarget(false);
  engine::Image& fill = Card(*track.GetRectTransform(), "Fill", palette::kVolt, at::kCentre, {232, 16}, {0, 0}, 8);
  fill.SetRaycastTarget(false);
  fill.SetType(engine::ImageType::Filled);
  fill.SetFillMethod(engine::FillMethod::Horizontal);
  fill.SetFillAmount(InGamePanel::kProgressOffset);
  panel.fillImage = &fill;

  // Save the batteries: a round button ringed by its countdown, with its caption.
  ButtonParts save = MakeRoundButton(run, "SaveTheBatteries", palette::kGreen, sprites::Battery(), at::kRight, 108,
                                     {-96, 40});
  engine::Image& ring = Picture(*save.rect, "Countdown", sprites::Ring(0.18f), palette::kVolt, at::kCentre, {136, 136});
  ring.SetType(engine::ImageType::Filled);
  ring.SetFillMethod(engine::FillMethod::Radial);
  Picture(*save.rect, "Ad", sprites::AdBadge(), palette::kText, at::kCentre, {34, 34}, {42, 44});
  TextStyle small;
  small.size = 22;
  Translated(*save.rect, "Caption", "Offer.SaveBatteries", small, at::kCentre, {180, 60}, {0, -96}, refs.gameConfigs)
      .SetWrap(true);
  save.rect->Owner().SetActive(false);
  panel.saveTheBattery = save.button;
  panel.saveTheBatteriesTimer = &ring;
  return panel;
}

TutorialPanel& BuildTutorial(RectTransform& parent, const ScreenRefs& refs) {
  RectTransform& holder = Fill(parent, "TutorialPanel");
  auto& panel = holder.Owner().AddComponent<TutorialPanel>();
  panel.onGameStart = refs.onGameStart;
  panel.onFirstTutorialShowed = refs.onFirstTutorialShowed;

  // Placed by its share of the screen's height, as the battery it points at is: it stays below it in any window.
  RectTransform& hint = Element(holder, "Hint", AtHeight(290), {500, 210});
  Picture(hint, "Swipe", sprites::Hand(), palette::kText, at::kTop, {240, 120}, {0, -60});
  TextStyle style;
  style.size = 32;
  Translated(hint, "Text", "Tutorial.Steer", style, at::kBottom, {480, 56}, {0, 36}, refs.gameConfigs);
  panel.content = &hint.Owner();
  return panel;
}

namespace {

// A round switch whose face and icon follow the setting it shows.
void AddSwitch(RectTransform& parent, const char* name, Vec2 position, engine::Sprite on, engine::Sprite off,
               EventArchitecture::CallbackList<>& onEnable, EventArchitecture::CallbackList<>& onDisable,
               engine::Weak<engine::Button>& target) {
  ButtonParts parts = MakeRoundButton(parent, name, palette::kBlue, on, at::kTopLeft, 62, position);
  auto* icon = parts.rect->Owner().GetTransform().GetChild(0)->GetChild(0)->Owner().GetComponent<engine::Image>();
  engine::Weak<engine::Image> face = parts.face, weakIcon = icon;
  auto look = [face, weakIcon](bool enabled, const engine::Sprite& sprite) {
    if (auto* f = face.Get()) f->SetColor(enabled ? palette::kBlue : palette::kGrey);
    if (auto* i = weakIcon.Get()) i->SetSprite(sprite);
  };
  onEnable.Add([look, on] { look(true, on); });
  onDisable.Add([look, off] { look(false, off); });
  target = parts.button;
}

}  // namespace

engine::SceneObject& BuildStartScreen(RectTransform& parent, const ScreenRefs& refs, GameScreens& out) {
  RectTransform& screen = Fill(parent, "StartScreen");
  auto& tap = screen.Owner().AddComponent<MainMenuInput>();
  tap.gameManager = refs.gameManager;
  tap.onLevelLoaded = refs.onLevelLoaded;
  auto& menu = screen.Owner().AddComponent<MainMenu>();
  menu.gameLevelSystem = refs.levelSystem;
  menu.onLevelLoaded = refs.onLevelLoaded;
  menu.onRewardBatteries = refs.onRewardBatteries;
  out.mainMenu = &menu;

  // The header: the level's number and title, between the gear and the collections' column.
  auto& header = screen.Owner().AddComponent<LevelHeader>();
  header.gameLevelSystem = refs.levelSystem;
  header.gameConfigs = refs.gameConfigs;
  TextStyle caption;
  caption.size = 36;
  header.levelText = &Text(screen, "Level", "", caption, at::kTop, {300, 48}, {0, -112});
  TextStyle levelTitle;
  levelTitle.size = 26;
  levelTitle.color = palette::kVolt;
  levelTitle.outline = 3.0f;
  engine::Label& titleLabel = Text(screen, "LevelTitle", "", levelTitle, at::kTop, {320, 38}, {0, -150});
  titleLabel.SetShrinkToFit(true, 16);
  header.titleText = &titleLabel;
  SlideIn(*header.levelText->GetRectTransform(), {0, 200}, 0, 0.45f).ease = engine::Ease::OutBack;
  SlideIn(*titleLabel.GetRectTransform(), {0, 240}, 0.06f, 0.45f).ease = engine::Ease::OutBack;

  // The emblem drops in from above the screen and the bolt pops on it.
  RectTransform& head = Element(screen, "Head", at::kTop, {270, 180}, {0, -262});
  SlideIn(head, {0, 420}, 0, 0.5f).ease = engine::Ease::OutBack;
  Picture(head, "Glow", sprites::Glow(), {1.0f, 0.85f, 0.3f, 0.35f}, at::kCentre, {260, 180});
  PopIn(*Picture(head, "Bolt", sprites::Bolt(), palette::kText, at::kCentre, {92, 92}, {0, 32}).GetRectTransform(),
        0.3f, 0.35f)
      .fromScale = 0;
  TextStyle title;
  title.size = 42;
  title.color = palette::kVolt;
  title.outline = 4.0f;
  Text(head, "Title", "VOLTCHAIN", title, at::kCentre, {260, 56}, {0, -40});

  // Settings: a gear that drops down the switches below it.
  auto& switches = screen.Owner().AddComponent<MenuSwitches>();
  switches.settingButton =
      MakeRoundButton(screen, "Settings", palette::kCardDeep, sprites::Gear(), at::kTopLeft, 62, {48, -122}).button;
  engine::Image& drop = Card(screen, "SettingsPanel", {0.09f, 0.12f, 0.24f, 0.92f}, at::kTopLeft, {82, 236},
                             {48, -280}, 41);
  RectTransform& panel = *drop.GetRectTransform();
  AddSwitch(panel, "Sound", {41, -44}, sprites::Speaker(true), sprites::Speaker(false), switches.onEnableSound,
            switches.onDisableSound, switches.soundButton);
  AddSwitch(panel, "Vibration", {41, -118}, sprites::Vibration(true), sprites::Vibration(false),
            switches.onEnableHaptic, switches.onDisableHaptic, switches.hapticButton);
  switches.gdprButton =
      MakeRoundButton(panel, "Privacy", palette::kGrey, sprites::Shield(), at::kTopLeft, 62, {41, -192}).button;
  engine::Weak<engine::SceneObject> dropdown = &panel.Owner();
  switches.onEnableSettings.Add([dropdown] {
    if (auto* o = dropdown.Get()) o->SetActive(true);
  });
  switches.onDisableSettings.Add([dropdown] {
    if (auto* o = dropdown.Get()) o->SetActive(false);
  });
  PopIn(panel, 0, 0.25f).fromScale = 0.5f;
  panel.Owner().SetActive(false);

  BuildMenuShop(screen, refs, out, menu);
  BuildRewardBatteryButton(screen, refs, out, menu);
  // The dropdown opens over the left column: the offer under it steps aside meanwhile.
  panel.Owner().AddComponent<parts::HidesWhileShown>().hidden = {&out.rewardBatteryButton->Owner()};
  out.settingsPanel = &panel.Owner();

  // Above the chain, which stands just above the shop row.
  // Both by their share of the screen's height, like the chain below them, so taller windows keep the order.
  Picture(screen, "Swipe", sprites::Hand(), {1, 1, 1, 0.9f}, AtHeight(480), {180, 90});
  ButtonParts start = MakeButton(screen, "Start", {0.05f, 0.07f, 0.14f, 0.78f}, AtHeight(385), {380, 76});
  TextStyle call;
  call.size = 32;
  Translated(*start.rect, "Text", "Menu.TapToStart", call, at::kCentre, {350, 56}, {0, 3}, refs.gameConfigs)
      .SetShrinkToFit(true, 18);
  auto& starter = start.rect->Owner().AddComponent<StartGameButton>();
  starter.startButton = start.button;
  starter.gameManager = refs.gameManager;
  engine::tweens::Scale(start.rect->GetTransform(), 1.06f, 0.7f)
      .WithEase(engine::Ease::InOutSine)
      .WithLoops(-1, engine::LoopType::Yoyo);
  return screen.Owner();
}

}  // namespace game::screens
