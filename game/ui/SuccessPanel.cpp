/*
 * Shows the level's reward on the win screen and holds the continue button back for 2 seconds
 * after each opening; a press then runs the bound callbacks, an interstitial and the fade, in that
 * order.
 */
#include "game/ui/SuccessPanel.h"

#include "engine/reactive/FrameStreams.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/economy/CoinReward.h"
#include "game/services/AdsHandler.h"

#include <string>

namespace game {

void SuccessPanel::OnActivate() {
  // The level's reward, closed as the panel opened, counted up with the panel's buttons.
  ShowReward();

  // The click is tied to the component, not to one showing, so a second subscription would run the
  // handler twice per press.
  if (!subscribed_) {
    subscribed_ = true;
    if (auto* b = continueButton.Get()) b->OnClick().Subscribe([this] { OnClickContinueButton(); }).AddTo(*this);
  }
  if (auto* b = continueButton.Get()) {
    b->Owner().SetActive(false);
    // Held weakly, since the button may be gone when the timer fires.
    engine::Weak<engine::Button> button = b;
    engine::streams::Timer(kButtonDelay)
        .Subscribe([button] {
          if (auto* shown = button.Get()) shown->Owner().SetActive(true);
        })
        .AddToActivePeriod(*this);
  }
}

void SuccessPanel::ShowReward() {
  if (auto* label = collectedCoinText.Get()) label->SetText(std::to_string(CoinReward::Instance().ShownReward()));
}

void SuccessPanel::OnClickContinueButton() {
  onClickContinueButton.Invoke();
  if (auto* ads = AdsHandler::Instance()) ads->ShowInterstitial();
  if (auto* fader = successFader.Get()) fader->Play();
}

}  // namespace game
