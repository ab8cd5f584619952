#include "engine/time/Clock.h"
#include "game/services/AdsHandler.h"
#include "game/services/LocalPublisherSdk.h"

#include "support/GameTestSupport.h"

using namespace game;

namespace {

class AdsHandlerTest : public game_test::GameTest {
 protected:
  // Call this once in a test: a second call would destroy the first SDK while it is still
  // installed, and previous would then point at it.
  void Use(AdAvailability availability) {
    LocalSdkSettings settings;
    settings.availability = availability;
    // Videos last one second, so the waits of 0.5, 1.1 and 3 seconds in the tests fall clearly
    // before or after the end.
    settings.rewardedSeconds = 1.0;
    sdk = std::make_unique<LocalPublisherSdk>(settings);
    previous = PublisherSdk::Install(sdk.get());
    sdk->Start();
  }
  ~AdsHandlerTest() override { PublisherSdk::Install(previous); }

  std::unique_ptr<LocalPublisherSdk> sdk;
  PublisherSdk* previous = nullptr;
  AdsHandler& ads = scene.CreateObject("ads").AddComponent<AdsHandler>();
};

TEST_F(AdsHandlerTest, NoVideoMeansNoPauseAndNoReward) {
  Use(AdAvailability::Never);
  bool rewarded = false;
  ads.ShowRewardedVideo([&] { rewarded = true; });
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  // Three seconds outlast a one-second video, so a reward that merely came late would show up too.
  rt.RunFor(3.0);
  EXPECT_FALSE(rewarded);
}

TEST_F(AdsHandlerTest, RewardRunsWhenTheVideoEndsThenTimeResumes) {
  Use(AdAvailability::Always);
  // A time scale is not negative, so a value still below zero means the reward has not run yet.
  float scaleDuringReward = -1;
  ads.ShowRewardedVideo([&] { scaleDuringReward = engine::Time::TimeScale(); });
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
  rt.RunFor(0.5);
  EXPECT_LT(scaleDuringReward, 0);
  // 0.5 + 0.6 = 1.1 seconds, just past the end of the video.
  rt.RunFor(0.6);
  EXPECT_FLOAT_EQ(scaleDuringReward, 0.0f);  // granted before the game resumes
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);

  ads.ShowRewardedVideo(nullptr);  // no action: pause and resume only
  rt.RunFor(1.1);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_EQ(sdk->AdsShown(), 2);
}

// The SDK's flag says the video was not watched to the end; the reward is granted all the same.
class UnfinishedVideoSdk : public LocalPublisherSdk {
 public:
  UnfinishedVideoSdk() : LocalPublisherSdk(LocalSdkSettings{AdAvailability::Always}) {}
  // Completes inside the call, so the test can check the reward and the resumed time without
  // running a frame.
  void ShowRewardedVideo(std::function<void(bool)> onComplete, const std::optional<std::string>&) override {
    onComplete(false);
  }
};

TEST_F(AdsHandlerTest, AnUnfinishedVideoStillGrants) {
  UnfinishedVideoSdk unfinished;
  PublisherSdk::Install(&unfinished);
  bool rewarded = false;
  ads.ShowRewardedVideo([&] { rewarded = true; });
  EXPECT_TRUE(rewarded);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(AdsHandlerTest, InterstitialsHonourTheDisplayConditions) {
  Use(AdAvailability::Always);
  rt.Step();  // first frame: the conditions are handed to the SDK
  EXPECT_FALSE(sdk->IsInterstitialAvailable());
  ads.ShowInterstitial();  // too early: nothing to show, so the game is not paused even for a frame
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  rt.RunFor(0.1);
  EXPECT_EQ(sdk->AdsShown(), 0);
  rt.RunFor(25);
  ads.ShowInterstitial();
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
  // Long enough for the interstitial to end. The count of one below also shows that the early
  // request was dropped, not kept for later.
  rt.RunFor(3);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_EQ(sdk->AdsShown(), 1);
}

}  // namespace

#include "engine/ui/RectTransform.h"
#include "game/flow/LevelSystem.h"
#include "game/wiring/PublisherBridge.h"

namespace {

class CrossPromotionTest : public AdsHandlerTest {
 protected:
  CrossPromotionTest() {
    Use(AdAvailability::Always);
    levels.levels.resize(1);
    // Null entries are enough because only the level's index matters here; the tests go up to
    // index 2.
    for (int i = 0; i < 4; ++i) levels.levels[0].levels.push_back(nullptr);
    rt.Assets().ActivateAll();
    auto& area = scene.CreateObject("promo");
    area.AddComponent<engine::RectTransform>();
    handler.crossPromo = &area;
    handler.gameLevelSystem = &levels;
  }
  bool ShownWithCohort(const std::string& cohort) {
    ab.cohort = cohort;
    ab.SetAB();
    // Hidden first, so a promotion shown by an earlier call cannot pass for the result of this
    // one.
    sdk->HideCrossPromotion();
    handler.SetABContent();
    return sdk->IsCrossPromotionVisible();
  }
  GameLevelSystem& levels = rt.Assets().Create<GameLevelSystem>();
  ABTestHandler& ab = scene.CreateObject("ab").AddComponent<ABTestHandler>();
  CrossPromotionHandler& handler = scene.CreateObject("cross").AddComponent<CrossPromotionHandler>();
};

TEST_F(CrossPromotionTest, SmallPromoShowsTheAreaAtItsSize) {
  EXPECT_TRUE(ShownWithCohort("SmallPromo"));
  // 320 x 380 of the publisher's 1080 x 1920 layout, on this 540 x 960 canvas.
  auto* rect = handler.crossPromo->GetComponent<engine::RectTransform>();
  // The canvas is half the layout in both directions: 320 x 540 / 1080 = 160 and 380 x 960 / 1920
  // = 190.
  EXPECT_EQ(rect->SizeDelta(), engine::Vec2(160, 190));
}

TEST_F(CrossPromotionTest, Level3PromoWaitsForTheThirdLevelAndNamesAreCaseSensitive) {
  EXPECT_FALSE(ShownWithCohort("smallpromo"));
  levels.SetLevel(0, 1);
  EXPECT_FALSE(ShownWithCohort("Level3Promo"));
  // Indices count from zero, so 1 was the second level and 2 is the third.
  levels.SetLevel(0, 2);
  EXPECT_TRUE(ShownWithCohort("Level3Promo"));
}

}  // namespace
