#pragma once
// How the stand-in SDK shows itself in the game's UI: the full-screen
// advertisement with its countdown, the banner strip along the bottom, the
// cross-promotion card and the privacy settings screen. Advertisements run
// while the game is paused, so the countdown keeps unscaled time.
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/services/LocalPublisherSdk.h"

#include <functional>

namespace engine {
class Button;
class Image;
class Label;
class SceneObject;
}  // namespace engine

namespace game {

class GameConfigs;
struct RewardOffer;

class SdkOverlay : public engine::Component, public SdkPresenter {
 public:
  // ---- designer-set ----
  engine::Weak<engine::SceneObject> adScreen;
  engine::Weak<engine::Label> adCountdown;
  engine::Weak<engine::Image> adTimer;  // filled ring: the time left
  engine::Weak<engine::SceneObject> rewardedBadge;  // what a rewarded video pays; shown for those only
  engine::Weak<engine::Image> offerIcon;
  engine::Weak<engine::Label> offerText;
  GameConfigs* gameConfigs = nullptr;  // the offer's font
  engine::Weak<engine::SceneObject> banner;
  engine::Weak<engine::SceneObject> crossPromotion;
  engine::Weak<engine::Button> crossPromotionButton;  // opens the promotion; the widget pops
  engine::Weak<engine::SceneObject> privacyScreen;
  engine::Weak<engine::Button> privacyCloseButton;
  // The SDK this overlay presents while it lives; none leaves it unattached.
  LocalPublisherSdk* sdk = nullptr;

  void AdStarted(AdKind kind, double seconds) override;
  void AdFinished() override;
  void BannerVisible(bool visible) override;
  void CrossPromotionVisible(bool visible) override;
  void PrivacySettingsVisible(bool visible, std::function<void()> onClosed) override;

  bool IsShowingAd() const { return adShown_; }

  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "SdkOverlay"; }

 private:
  static void Show(const engine::Weak<engine::SceneObject>& o, bool visible);
  void ShowTimeLeft();
  void ShowOffer(const RewardOffer& offer);
  void ClosePrivacy();

  double adLength_ = 0;
  double adLeft_ = 0;
  bool adShown_ = false;
  std::function<void()> onPrivacyClosed_;
  engine::Tween promotionPop_;
};

}  // namespace game
