/*
 * Wires both buttons on the first showing; declining just closes the offer, while a rewarded video
 * spawns the batteries and raises the channel before closing it.
 */
#include "game/ui/ExtraBatteryPanel.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "framework/events/GameEventBase.h"
#include "game/battery/BatteryContainer.h"
#include "game/services/AdsHandler.h"

namespace game {

void ExtraBatteryPanel::OnActivate() {
  // The subscriptions last as long as the component, not one showing. Without this guard a second
  // showing would subscribe again and one video would spawn 30 batteries instead of 15.
  if (subscribed_) return;
  subscribed_ = true;
  if (auto* b = rewardButton.Get())
    b->OnClick()
        .Subscribe([this] {
          auto* ads = AdsHandler::Instance();
          if (!ads) return;
          engine::Weak<ExtraBatteryPanel> self(this);
          // The reward can arrive after the panel is destroyed; then nothing is spawned or raised.
          ads->ShowRewardedVideo([self] {
            ExtraBatteryPanel* panel = self.Get();
            if (!panel) return;
            for (int i = 0; i < kBatteries; ++i) BatteryContainer::Instance().SpawnBattery();
            if (panel->onSpawnedExtraBatteries) panel->onSpawnedExtraBatteries->Raise();
            panel->Close();
          }, RewardOffer{RewardOffer::Kind::Batteries, kBatteries});
        })
        .AddTo(*this);
  if (auto* b = noThanksButton.Get()) b->OnClick().Subscribe([this] { Close(); }).AddTo(*this);
}

void ExtraBatteryPanel::Close() {
  Owner().SetActive(false);
  engine::Time::SetTimeScale(1);
}

}  // namespace game
