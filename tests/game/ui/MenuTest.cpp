/*
 * Drives the menu with simulated touches and button clicks and watches what comes out: starts of
 * the run, counted through the game manager's event, and the order in which the settings switches
 * announce their states. Touches pass through the input queue and the UI event system, one frame
 * per phase, so press and release can be told apart. Components are wired on hidden objects and
 * activated afterwards.
 */
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRenderer.h"
#include "game/feedback/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/ui/MainMenuInput.h"
#include "game/ui/MenuSwitches.h"
#include "game/ui/StartGameButton.h"

#include "ScreenFixture.h"

#include <string>
#include <vector>

using namespace game;
using engine::PointerPhase;
using engine::Vec2;

namespace {

class MenuTest : public game_test::ScreenFixture {
 protected:
  // The input and UI subsystems are created by the member initialisers below, which run before
  // this body, so they can be connected here.
  MenuTest() {
    ui.Attach(input);
    rt.AddSubsystem<engine::UiRenderer>();
    gameManager.onGameStarted = Channel("onGameStart");
    gameManager.onGameStarted->Subscribe([this] { ++starts; });

    // A button in the lower half of the screen; the upper half is open road.
    startRect.SetAnchor({0.5f, 0});
    // Anchored to the middle of the bottom edge and raised by 200, the button is hit by a touch at
    // height 200 and missed by one at height 700.
    startRect.SetSizeDelta({400, 100});
    startRect.SetAnchoredPosition({0, 200});
    startRect.Owner().AddComponent<engine::Image>();
    startButton = &startRect.Owner().AddComponent<engine::Button>();
  }
  // Each phase gets its own frame; the tests rely on this to look at the state between press and
  // release.
  void Finger(PointerPhase phase, Vec2 at) {
    input.Queue({0, phase, at});
    rt.Step();
  }
  void Tap(Vec2 at) {
    Finger(PointerPhase::Down, at);
    Finger(PointerPhase::Up, at);
  }

  engine::Input& input = rt.AddSubsystem<engine::Input>();
  engine::UiEventSystem& ui = rt.AddSubsystem<engine::UiEventSystem>();
  GameManager& gameManager = rt.Assets().Create<GameManager>();
  engine::Canvas& canvas = engine::CreateCanvas("Menu");
  engine::RectTransform& startRect = engine::CreateUiElement("Start", canvas.GetRectTransform());
  engine::Button* startButton = nullptr;
  int starts = 0;
};

TEST_F(MenuTest, TheStartButtonStartsOnThePressNotTheRelease) {
  engine::SceneObject& o = Hidden("Starter");
  auto& starter = o.AddComponent<StartGameButton>();
  starter.startButton = startButton;
  starter.gameManager = &gameManager;
  o.SetActive(true);
  rt.Step();
  Finger(PointerPhase::Down, {270, 200});
  // The count is already 1 with the finger still down, and the release must not add a second
  // start.
  EXPECT_EQ(starts, 1);
  Finger(PointerPhase::Up, {270, 200});
  EXPECT_EQ(starts, 1);
}

TEST_F(MenuTest, TappingTheRoadStartsOnceTheLevelHasLoadedButNotFromTheUi) {
  auto* loaded = Channel("onLevelLoaded");
  engine::SceneObject& menu = Hidden("Menu");
  auto& tap = menu.AddComponent<MainMenuInput>();
  tap.gameManager = &gameManager;
  tap.onLevelLoaded = loaded;
  menu.SetActive(true);
  rt.Step();

  Tap({270, 700});
  EXPECT_EQ(starts, 0);  // the level is not there yet
  loaded->Raise();
  // The shared button has no StartGameButton attached in this test, so a start here could only
  // come from the road tap failing to leave touches on the UI alone.
  Tap({270, 200});  // on the button
  EXPECT_EQ(starts, 0);
  Tap({270, 700});
  EXPECT_EQ(starts, 1);

  menu.SetActive(false);  // the menu is gone once the run runs
  Tap({270, 700});
  EXPECT_EQ(starts, 1);
}

TEST_F(MenuTest, SettingsOpenAndCloseAndSwitchesFlipTheStoredSettingAndShowIt) {
  auto& audio = services.AddComponent<AudioManager>();
  (void)audio;
  engine::SceneObject& menu = Hidden("Settings");
  auto& switches = menu.AddComponent<MenuSwitches>();
  switches.settingButton = &MakeButton("Settings");
  switches.soundButton = &MakeButton("Sound");
  switches.hapticButton = &MakeButton("Vibration");
  // Collects the announcements in order, so a missing, extra or swapped one makes the comparison
  // fail.
  std::vector<std::string> looks;
  switches.onEnableSound.Add([&] { looks.push_back("sound on"); });
  switches.onDisableSound.Add([&] { looks.push_back("sound off"); });
  switches.onEnableHaptic.Add([&] { looks.push_back("vibration on"); });
  switches.onEnableSettings.Add([&] { looks.push_back("open"); });
  switches.onDisableSettings.Add([&] { looks.push_back("close"); });
  switches.onDisableHaptic.Add([&] { looks.push_back("vibration off"); });
  // Set before the menu is shown, so that the first announcement has to reflect the stored state.
  haptics.DisableHaptic();  // stored from an earlier session

  menu.SetActive(true);
  EXPECT_EQ(looks, (std::vector<std::string>{"sound on", "vibration off"}));  // what is stored, not a default
  // Drops the two announcements made on showing, leaving only those the clicks cause.
  looks.clear();
  // The same button opens on its first click and closes on its last. Sound goes off and on again
  // and so ends enabled, while the single vibration click turns the stored off into on.
  switches.settingButton->Click();
  switches.soundButton->Click();
  switches.soundButton->Click();
  switches.hapticButton->Click();
  switches.settingButton->Click();
  EXPECT_EQ(looks, (std::vector<std::string>{"open", "sound off", "sound on", "vibration on", "close"}));
  EXPECT_TRUE(IsSoundEnabled());
  EXPECT_TRUE(haptics.IsActive());
}

}  // namespace
