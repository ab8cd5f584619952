#include "game/ui/SdkOverlay.h"

#include "engine/ui/Image.h"

#include "ScreenFixture.h"

using namespace game;

namespace {

class SdkOverlayTest : public game_test::ScreenFixture {
 protected:
  SdkOverlayTest() {
    auto& sdk = Ads(AdAvailability::Always);
    overlay.sdk = &sdk;
    overlay.adScreen = &adScreen;
    overlay.adCountdown = &seconds;
    overlay.adTimer = &ring;
    overlay.rewardedBadge = &badge;
    overlay.banner = &banner;
    overlay.crossPromotion = &promo;
    overlay.privacyScreen = &privacy;
    overlay.privacyCloseButton = &close;
    overlay.offerText = &offer;
    overlay.crossPromotionButton = &promoButton;
    // Hidden up front, so one found active in a test was switched on after setup.
    for (engine::SceneObject* o : {&adScreen, &badge, &banner, &promo, &privacy}) o->SetActive(false);
    // Activated last, so the component goes live with every field above already set.
    holder.SetActive(true);
  }
  // Members initialise in declaration order: the holder has to precede its overlay, and `promo`
  // and `privacy` the buttons that take them as parents.
  engine::SceneObject& holder = Hidden("Sdk");
  SdkOverlay& overlay = holder.AddComponent<SdkOverlay>();
  engine::SceneObject& adScreen = scene.CreateObject("Ad");
  engine::Label& seconds = MakeLabel("Seconds");
  engine::Image& ring = scene.CreateObject("Ring").AddComponent<engine::Image>();
  engine::SceneObject& badge = scene.CreateObject("Rewarded");
  engine::SceneObject& banner = scene.CreateObject("Banner");
  engine::Label& offer = MakeLabel("Offer");
  engine::SceneObject& promo = scene.CreateObject("Promo");
  engine::Button& promoButton = MakeButton("PromoButton", &promo);
  engine::SceneObject& privacy = scene.CreateObject("Privacy");
  engine::Button& close = MakeButton("Close", &privacy);
};

TEST_F(SdkOverlayTest, AnAdvertisementCoversTheScreenAndCountsDownWhileTheGameIsPaused) {
  bool rewarded = false;
  ads.ShowRewardedVideo([&] { rewarded = true; }, RewardOffer{RewardOffer::Kind::Coins, 300});
  EXPECT_TRUE(adScreen.ActiveSelf());
  EXPECT_TRUE(badge.ActiveSelf());
  EXPECT_EQ(seconds.Text(), "1");
  rt.RunFor(0.5);  // the game stands still, the countdown does not
  // Half of the one-second ad has passed, so the ring stands near 0.5; the tolerance allows for
  // frame steps.
  EXPECT_NEAR(ring.FillAmount(), 0.5f, 0.05f);
  // 0.5 + 0.6 = 1.1 seconds, just past the end of the ad.
  rt.RunFor(0.6);
  EXPECT_TRUE(rewarded);
  EXPECT_FALSE(adScreen.ActiveSelf());
}

// The video says what it pays, whatever that is; a plain one promises nothing.
TEST_F(SdkOverlayTest, ARewardedVideoShowsWhatItOffers) {
  struct Case {
    RewardOffer offer;
    const char* text;  // none: no badge
  };
  for (const Case& c : {Case{{RewardOffer::Kind::Coins, 150}, "+150"}, Case{{RewardOffer::Kind::Keys, 3}, "+3"},
                        Case{{RewardOffer::Kind::Batteries, 15}, "+15"},
                        Case{{RewardOffer::Kind::SkipLevel}, "Result.SkipLevel"},
                        Case{{RewardOffer::Kind::UpgradeLevel}, "Ads.FreeLevel"},
                        Case{{RewardOffer::Kind::Station}, "Ads.Unlock"}, Case{{}, nullptr}}) {
    SCOPED_TRACE(c.text ? c.text : "none");
    ads.ShowRewardedVideo(nullptr, c.offer);
    // The default offer has a null text, which stands for a hidden badge; the label is then left
    // unchecked.
    EXPECT_EQ(badge.ActiveSelf(), c.text != nullptr);
    if (c.text) {
      EXPECT_EQ(offer.Text(), c.text);
    }
    // Runs this ad out before the next case asks for its own.
    rt.RunFor(1.1);
  }
  standIn.Get()->ShowInterstitial(nullptr, true, std::nullopt);
  EXPECT_FALSE(badge.ActiveSelf()) << "an interstitial pays nothing";
}

// A tap on the widget opens the promotion, once per tap, while it shows.
TEST_F(SdkOverlayTest, TappingThePromotionOpensIt) {
  standIn.Get()->ShowCrossPromotion(nullptr, nullptr);
  promoButton.Click();
  promoButton.Click();
  EXPECT_EQ(standIn.Get()->CrossPromotionsOpened(), 2);
  standIn.Get()->HideCrossPromotion();
  // Called directly, past the button: with the promotion hidden the count stays at 2.
  standIn.Get()->OpenCrossPromotion();
  EXPECT_EQ(standIn.Get()->CrossPromotionsOpened(), 2);
}

TEST_F(SdkOverlayTest, BannerPromotionAndPrivacyFollowTheSdk) {
  standIn.Get()->ShowBanner(nullptr);
  standIn.Get()->ShowCrossPromotion(nullptr, nullptr);
  EXPECT_TRUE(banner.ActiveSelf());
  EXPECT_TRUE(promo.ActiveSelf());
  standIn.Get()->HideBanner();
  standIn.Get()->HideCrossPromotion();
  EXPECT_FALSE(banner.ActiveSelf());
  EXPECT_FALSE(promo.ActiveSelf());

  int closed = 0;
  standIn.Get()->ShowPrivacySettings([&] { ++closed; });
  EXPECT_TRUE(privacy.ActiveSelf());
  close.Click();
  EXPECT_FALSE(privacy.ActiveSelf());
  EXPECT_EQ(closed, 1);
}

TEST_F(SdkOverlayTest, AGoneOverlayLeavesTheSdkWithoutAPresenter) {
  EXPECT_EQ(standIn.Get()->Presenter(), &overlay);
  holder.Destroy();
  // The presenter is read one step after the destroy call.
  rt.Step();
  EXPECT_EQ(standIn.Get()->Presenter(), nullptr);
  ads.ShowRewardedVideo(nullptr);  // nothing left to draw on
  // Also plays past the ad's end, so both its start and its finish happen without a presenter.
  rt.RunFor(1.1);
}

}  // namespace
