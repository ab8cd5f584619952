/*
 * Ties the banner to two game events and wraps full-screen advertisements in a pause: the time
 * scale goes to 0 before the SDK is asked to show one and back to 1 in its completion. Both
 * full-screen calls check availability first and leave the game untouched when there is no SDK or
 * nothing to show.
 */
#include "game/services/AdsHandler.h"

#include "engine/time/Clock.h"
#include "framework/events/GameEventBase.h"
#include "game/services/PublisherSdk.h"

namespace game {

void AdsHandler::OnActivate() {
  instance_ = this;
  if (subscribed_) return;  // subscriptions last for the component's life
  subscribed_ = true;
  if (onLevelLoaded) onLevelLoaded->Subscribe([this] { ShowBanner(); }).AddTo(*this);
  if (onGameEnded) onGameEnded->Subscribe([this] { HideBanner(); }).AddTo(*this);
}

void AdsHandler::OnFirstFrame() {
  // An interstitial then needs 25 seconds before the first, 25 between two and one finished run in
  // between; -1 sets no wait after a rewarded video.
  if (auto* sdk = PublisherSdk::Current()) sdk->SetInterstitialDisplayConditions(25, 25, 1, -1);
}

void AdsHandler::ShowInterstitial() {
  auto* sdk = PublisherSdk::Current();
  if (!sdk || !sdk->IsInterstitialAvailable()) return;
  engine::Time::SetTimeScale(0);
  sdk->ShowInterstitial([] { engine::Time::SetTimeScale(1); }, false, std::nullopt);
}

void AdsHandler::ShowRewardedVideo(std::function<void()> onComplete, RewardOffer offer) {
  auto* sdk = PublisherSdk::Current();
  if (!sdk || !sdk->IsRewardedVideoAvailable()) return;
  offered_ = offer;
  engine::Time::SetTimeScale(0);
  // The SDK's "watched to the end" flag is not looked at: the reward follows the end of the video.
  sdk->ShowRewardedVideo(
      [onComplete = std::move(onComplete)](bool) {
        // The reward runs while the time scale is still 0.
        if (onComplete) onComplete();
        engine::Time::SetTimeScale(1);
      },
      std::nullopt);
}

void AdsHandler::ShowBanner() {
  if (auto* sdk = PublisherSdk::Current()) sdk->ShowBanner(nullptr);
}

void AdsHandler::HideBanner() {
  if (auto* sdk = PublisherSdk::Current()) sdk->HideBanner();
}

}  // namespace game
