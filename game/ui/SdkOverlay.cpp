/*
 * Puts the SDK's presenter calls on screen and passes the player's presses back. OnCreate
 * registers the overlay with the SDK, which then calls in to start and finish advertisements and
 * to toggle the banner, promotion and privacy objects. While an advertisement shows, OnUpdate runs
 * down adLeft_ and ShowTimeLeft draws it.
 */
#include "game/ui/SdkOverlay.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/services/AdsHandler.h"
#include "game/text/LocalizationManager.h"
#include "game/text/LocalizedText.h"
#include "game/ui/CollectionSprites.h"
#include "game/ui/UiSprites.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

void SdkOverlay::OnCreate() {
  if (auto* b = privacyCloseButton.Get()) b->OnClick().Subscribe([this] { ClosePrivacy(); }).AddTo(*this);
  if (auto* b = crossPromotionButton.Get())
    b->OnClick().Subscribe([this] {
      if (sdk) sdk->OpenCrossPromotion();
      if (auto* widget = crossPromotion.Get()) {
        engine::Transform& t = widget->GetTransform();
        // The scale is reset after the kill because a punch cut short by a second press could
        // leave the widget off its normal size, and the next punch would start from there.
        promotionPop_.Kill();
        t.SetLocalScale({1, 1, 1});
        promotionPop_ = engine::tweens::PunchScale(t, {0.12f, 0.12f, 0.12f}, 0.3f, 4, 1);
      }
    }).AddTo(*this);
  if (sdk) sdk->SetPresenter(this);
}

void SdkOverlay::OnDestroy() {
  // A reloaded game scene attaches its own overlay; leave that one in place.
  if (sdk && sdk->Presenter() == this) sdk->SetPresenter(nullptr);
}

void SdkOverlay::Show(const engine::Weak<engine::SceneObject>& o, bool visible) {
  if (auto* object = o.Get()) object->SetActive(visible);
}

void SdkOverlay::AdStarted(AdKind kind, double seconds) {
  // The floor keeps the division in ShowTimeLeft away from zero when an advertisement has no
  // length.
  adLength_ = std::max(seconds, 1e-3);
  adLeft_ = seconds;
  adShown_ = true;
  const AdsHandler* ads = AdsHandler::Instance();
  // Only a rewarded advertisement with a live handler asks for the real offer; the others get a
  // default one.
  const RewardOffer offer = kind == AdKind::Rewarded && ads ? ads->Offered() : RewardOffer{};
  Show(rewardedBadge, offer.kind != RewardOffer::Kind::None);
  ShowOffer(offer);
  Show(adScreen, true);
  ShowTimeLeft();
}

void SdkOverlay::ShowOffer(const RewardOffer& offer) {
  using Kind = RewardOffer::Kind;
  const std::string amount = "+" + std::to_string(offer.amount);
  std::string text;
  engine::Sprite icon;
  switch (offer.kind) {
    // Returns before touching the icon and text, which keep their last contents.
    case Kind::None: return;
    case Kind::Coins: icon = sprites::Coin(), text = amount; break;
    case Kind::Batteries: icon = sprites::Battery(), text = amount; break;
    case Kind::Keys: icon = sprites::Key(), text = amount; break;
    case Kind::UpgradeLevel: icon = sprites::Bolt(), text = LocalizationManager::Instance().GetString("Ads.FreeLevel"); break;
    case Kind::Station: icon = sprites::MapPin(), text = LocalizationManager::Instance().GetString("Ads.Unlock"); break;
    case Kind::SkipLevel: icon = sprites::Skip(), text = LocalizationManager::Instance().GetString("Result.SkipLevel"); break;
  }
  if (auto* i = offerIcon.Get()) i->SetSprite(icon);
  if (auto* l = offerText.Get()) {
    l->SetText(text);
    l->SetFont(ScreenFont(gameConfigs, LocalizationManager::Instance().GetCurrentLanguage()));
  }
}

void SdkOverlay::AdFinished() {
  adLeft_ = 0;
  adShown_ = false;
  Show(adScreen, false);
}

void SdkOverlay::OnUpdate() {
  // Reaching zero does not close the screen; that waits for AdFinished.
  if (!adShown_) return;
  adLeft_ = std::max(0.0, adLeft_ - engine::Time::UnscaledDeltaTime());
  ShowTimeLeft();
}

void SdkOverlay::ShowTimeLeft() {
  // Rounds up, so 4.2 seconds left reads 5; the small subtraction stops a rounding error just
  // above 5 from reading 6.
  if (auto* label = adCountdown.Get()) label->SetText(std::to_string(static_cast<int>(std::ceil(adLeft_ - 1e-6))));
  if (auto* ring = adTimer.Get()) ring->SetFillAmount(static_cast<float>(adLeft_ / adLength_));
}

void SdkOverlay::BannerVisible(bool visible) { Show(banner, visible); }

void SdkOverlay::CrossPromotionVisible(bool visible) { Show(crossPromotion, visible); }

void SdkOverlay::PrivacySettingsVisible(bool visible, std::function<void()> onClosed) {
  // Hiding from the SDK's side drops the callback uncalled; only ClosePrivacy runs it.
  onPrivacyClosed_ = visible ? std::move(onClosed) : nullptr;
  Show(privacyScreen, visible);
}

void SdkOverlay::ClosePrivacy() {
  Show(privacyScreen, false);
  // The member is emptied before the call, so a callback that opens the screen again can store a
  // new one without it being wiped here.
  std::function<void()> done = std::move(onPrivacyClosed_);
  onPrivacyClosed_ = nullptr;
  if (done) done();
}

}  // namespace game
