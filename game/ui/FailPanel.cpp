/*
 * Subscribes the two buttons on the first showing only, and on each showing hides the restart
 * button until a timer brings it back.
 */
#include "game/ui/FailPanel.h"

#include "engine/reactive/FrameStreams.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/services/AdsHandler.h"

namespace game {

void FailPanel::OnActivate() {
  if (!subscribed_) {
    subscribed_ = true;
    if (auto* b = restartButton.Get())
      b->OnClick()
          .Subscribe([] {
            if (auto* ads = AdsHandler::Instance()) ads->ShowInterstitial();
          })
          .AddTo(*this);
    if (auto* b = skipLevelButton.Get())
      b->OnClick()
          .Subscribe([this] {
            engine::Weak<FailPanel> self(this);
            // Without an ads handler the press does nothing here: onRewardComplete is invoked only
            // from the reward callback.
            if (auto* ads = AdsHandler::Instance())
              ads->ShowRewardedVideo([self] {
                if (FailPanel* panel = self.Get()) panel->onRewardComplete.Invoke();
              }, RewardOffer{RewardOffer::Kind::SkipLevel});
          })
          .AddTo(*this);
  }
  if (auto* b = restartButton.Get()) {
    b->Owner().SetActive(false);
    engine::Weak<engine::Button> button = b;
    // Tied to the active period, not the component: a screen hidden after one second drops its
    // timer, which could otherwise reveal the button too early on the next showing.
    engine::streams::Timer(kButtonDelay)
        .Subscribe([button] {
          if (auto* shown = button.Get()) shown->Owner().SetActive(true);
        })
        .AddToActivePeriod(*this);
  }
}

}  // namespace game
