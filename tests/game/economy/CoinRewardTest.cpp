#include "game/economy/CoinReward.h"

#include "engine/time/Clock.h"

#include "../ui/ScreenFixture.h"

using namespace game;

namespace {

class CoinRewardTest : public game_test::ScreenFixture {
 protected:
  CoinRewardTest() {
    reward.blueArea = -20;
    reward.yellowArea = -60;
    reward.orangeArea = -100;
    reward.currency = &currency;
    reward.indicator = &needle;
    reward.adRewardTextField = &adText;
    reward.defaultRewardTextField = &plainText;
    reward.rewardButton = &getButton;
    reward.continueButton = &continueButton;
    reward.onRewardSuccess.Add([this] { ++granted; });
  }
  // The panel shows at the end of a won level with `coins` in the counter,
  // its count-up cut short.
  void Show(int coins) {
    reward.IncreaseCurrentLevelReward(coins);
    panel.SetActive(true);
    reward.FinishCount();
  }
  // Stops the swing and holds the needle at `degrees` for a frame.
  void HoldNeedle(float degrees) {
    reward.indicatorTween.Kill();
    needle.GetTransform().SetLocalEulerAngles({0, 0, degrees});
    rt.Step();
  }

  engine::SceneObject& panel = Hidden("Reward");
  CoinReward& reward = panel.AddComponent<CoinReward>();
  engine::SceneObject& needle = scene.CreateObject("Needle");
  engine::Label& adText = MakeLabel("Multiplied", "0");
  engine::Label& plainText = MakeLabel("Plain");
  engine::Button& getButton = MakeButton("Get");
  engine::Button& continueButton = MakeButton("Continue");
  int granted = 0;
};

TEST_F(CoinRewardTest, NeedleZonesPayTwoFiveThreeTwoAndBoundariesKeepTheText) {
  Show(10);
  EXPECT_EQ(plainText.Text(), "10");
  struct Case {
    float degrees;
    const char* text;
  };
  // In order: each boundary keeps what the zone before it showed.
  for (const Case& c : {Case{-10, "20"}, Case{-20, "20"}, Case{-40, "50"}, Case{-60, "50"}, Case{-80, "30"},
                        Case{-100, "30"}, Case{-120, "20"}, Case{-140, "20"}, Case{-50, "50"}, Case{0, "50"}}) {
    SCOPED_TRACE(c.degrees);
    HoldNeedle(c.degrees);
    EXPECT_EQ(adText.Text(), c.text);
  }
}

TEST_F(CoinRewardTest, NeedleSwingsBackAndForthOverTheZones) {
  Show(10);
  rt.RunFor(0.5);  // halfway down: -70
  EXPECT_EQ(adText.Text(), "30");
  rt.RunFor(0.45);  // near the end of the swing
  EXPECT_EQ(adText.Text(), "20");
  rt.RunFor(0.55);  // on its way back, near -70 again
  EXPECT_EQ(adText.Text(), "30");
}

TEST_F(CoinRewardTest, RewardButtonWorksOnceAndPaysTheFrozenAmountAfterTheVideo) {
  auto& ads = Ads(AdAvailability::Always);
  Show(10);
  HoldNeedle(-40);
  getButton.Click();
  getButton.Click();
  EXPECT_TRUE(reward.HasClickedGet());
  EXPECT_EQ(reward.AdReward(), 50);
  EXPECT_EQ(ads.AdsShown(), 1);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
  EXPECT_EQ(currency.CurrentCurrency(), 250);  // nothing before the video has ended

  rt.RunFor(1.1);
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(currency.CurrentCurrency(), 300);
  EXPECT_EQ(ads.AdsShown(), 1);
}

TEST_F(CoinRewardTest, WithoutAVideoTheButtonIsSpentAndTheNeedleStaysStopped) {
  Ads(AdAvailability::Never);
  Show(10);
  rt.RunFor(0.3);
  getButton.Click();
  const float stoppedAt = needle.GetTransform().LocalEulerAngles().z;
  rt.RunFor(2);
  EXPECT_FLOAT_EQ(needle.GetTransform().LocalEulerAngles().z, stoppedAt);
  EXPECT_EQ(granted, 0);
  EXPECT_EQ(currency.CurrentCurrency(), 250);
  EXPECT_TRUE(reward.HasClickedGet());
}

TEST_F(CoinRewardTest, ContinuePaysTheCounterWhateverTheNeedleAndOnlyOnceAfterAReshow) {
  Show(7);
  HoldNeedle(-40);
  panel.SetActive(false);
  panel.SetActive(true);  // shown again: still one payment per press
  continueButton.Click();
  EXPECT_EQ(currency.CurrentCurrency(), 257);
}

TEST_F(CoinRewardTest, EachZoneChangeTicksOnceAndShowingTicksOnce) {
  Show(10);
  EXPECT_EQ(ticks, 1);  // "20" at once: the needle rests on the first zone's edge
  HoldNeedle(-10);
  HoldNeedle(-15);  // same zone
  EXPECT_EQ(ticks, 1);
  HoldNeedle(-40);
  HoldNeedle(-80);
  HoldNeedle(-120);  // "30" -> "20"
  EXPECT_EQ(ticks, 4);
  haptics.DisableHaptic();
  HoldNeedle(-40);
  EXPECT_EQ(ticks, 4);  // the switch is off
}

TEST_F(CoinRewardTest, ARewardOfNothingStillOffersTheVideo) {
  auto& ads = Ads(AdAvailability::Always);
  Show(0);
  HoldNeedle(-40);
  EXPECT_EQ(adText.Text(), "0");
  getButton.Click();
  rt.RunFor(1.1);
  EXPECT_EQ(ads.AdsShown(), 1);
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(currency.CurrentCurrency(), 250);
}

}  // namespace
