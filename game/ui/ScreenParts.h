#pragma once
// The pieces BuildGameScreens puts together, one screen each. Each builds
// under `parent` and returns the components the others or the wiring need.
#include "engine/core/Math.h"
#include "game/ui/GameScreens.h"
#include "game/ui/UiKit.h"

#include <string>

namespace engine {
class Label;
}

namespace game::screens {

// A label showing the translation of `term` in the font its language needs.
engine::Label& Translated(engine::RectTransform& parent, std::string name, const std::string& term,
                          const ui::TextStyle& style, engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 position,
                          GameConfigs* configs);
// A full-screen shade that also keeps presses from the screens below.
engine::RectTransform& Dim(engine::RectTransform& parent);

struct TopBar {
  CurrencyPopup* popup = nullptr;
  engine::RectTransform* coinTarget = nullptr;
  engine::RectTransform* keyTarget = nullptr;
};
TopBar BuildTopBar(engine::RectTransform& parent, const ScreenRefs& refs);
// The flying coins and keys of the run, and the payouts' coins, landing on the top bar.
CurrencyMovementHandler& BuildFlyingCurrency(engine::RectTransform& parent, const TopBar& bar);

// The HUD; what of it shows only in a run goes under `out.runHud`.
InGamePanel& BuildHud(engine::RectTransform& parent, const ScreenRefs& refs, GameScreens& out);
TutorialPanel& BuildTutorial(engine::RectTransform& parent, const ScreenRefs& refs);
engine::SceneObject& BuildStartScreen(engine::RectTransform& parent, const ScreenRefs& refs, GameScreens& out);
// The menu's shop row and offline badge, and the reward-battery button, with their rules in `menu`.
void BuildMenuShop(engine::RectTransform& screen, const ScreenRefs& refs, GameScreens& out, MainMenu& menu);
void BuildRewardBatteryButton(engine::RectTransform& screen, const ScreenRefs& refs, GameScreens& out, MainMenu& menu);
// The welcome-back panel over the menu; returns the panel (inactive until a payment).
engine::SceneObject& BuildWelcomeBack(engine::RectTransform& parent, const ScreenRefs& refs);

// The tally card a finish counts its batteries (and coins) on, and the confetti layer.
void BuildFinishTally(engine::RectTransform& parent, const ScreenRefs& refs, GameScreens& out);

ExtraBatteryPanel& BuildExtraBatteryOffer(engine::RectTransform& parent, const ScreenRefs& refs);
void BuildSuccessScreen(engine::RectTransform& parent, const ScreenRefs& refs, GameScreens& out);
void BuildFailScreen(engine::RectTransform& parent, const ScreenRefs& refs, GameScreens& out);

void BuildSdkOverlay(engine::RectTransform& parent, const ScreenRefs& refs, GameScreens& out);
LoadingScreen& BuildLoadingScreen(engine::RectTransform& parent, engine::SceneObject& holder);
SaveNotice& BuildSaveNotice(engine::RectTransform& parent, const ScreenRefs& refs);

}  // namespace game::screens
