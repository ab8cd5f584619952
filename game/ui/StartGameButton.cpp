/*
 * At its first activation, subscribes to the button's pointer-down stream and passes each press to
 * the manager, if set.
 */
#include "game/ui/StartGameButton.h"

#include "engine/ui/Button.h"
#include "game/flow/GameManager.h"

namespace game {

void StartGameButton::OnActivate() {
  if (subscribed_) return;
  subscribed_ = true;
  if (auto* b = startButton.Get())
    b->OnPointerDown()
        .Subscribe([this] {
          if (gameManager) gameManager->StartGame();
        })
        .AddTo(*this);
}

}  // namespace game
