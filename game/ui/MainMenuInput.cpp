/*
 * Two subscriptions meet in OnFingerDown: one marks the level as loaded, the other reports
 * presses, and a press that passes the checks starts the game.
 */
#include "game/ui/MainMenuInput.h"

#include "engine/input/Input.h"
#include "framework/events/GameEventBase.h"
#include "game/flow/GameManager.h"

namespace game {

void MainMenuInput::OnActivate() {
  if (auto* input = engine::Input::Find()) input->FingerDown().Subscribe([this] { OnFingerDown(); }).AddToActivePeriod(*this);
  if (levelWatched_ || !onLevelLoaded) return;
  levelWatched_ = true;  // the level stays loaded while the menu is hidden
  onLevelLoaded->Subscribe([this] { isLevelLoaded = true; }).AddTo(*this);
}

void MainMenuInput::OnFingerDown() {
  if (!isLevelLoaded) return;
  const engine::Input& input = engine::Input::Current();
  // The filter can leave no finger at all, and front() below needs one.
  const auto fingers = input.Fingers(filter);
  if (fingers.empty()) return;
  if (input.IsOverUi(fingers.front().position)) return;
  if (gameManager) gameManager->StartGame();
}

}  // namespace game
