// The pieces that make a moment of the run: the sliding crusher, the
// checkpoint flag and the video area, each met by a real chain.
#include "engine/physics/Collider.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Label.h"
#include "game/battery/AdsArea.h"
#include "game/battery/Checkpoint.h"
#include "game/feedback/BurstEffect.h"
#include "game/services/AdsHandler.h"
#include "game/services/LocalPublisherSdk.h"
#include "support/ChainTest.h"

namespace chain_test {
namespace {

// Shows every advertisement at once and counts them.
class CountingSdk : public game::LocalPublisherSdk {
 public:
  CountingSdk() : LocalPublisherSdk(game::LocalSdkSettings{game::AdAvailability::Always}) {}
  bool IsInterstitialAvailable() override { return true; }
  bool IsRewardedVideoAvailable() override { return true; }
  void ShowInterstitial(std::function<void()> onComplete, bool, const std::optional<std::string>&) override {
    ++interstitials;
    onComplete();
  }
  void ShowRewardedVideo(std::function<void(bool)> onComplete, const std::optional<std::string>&) override {
    ++videos;
    onComplete(true);
  }
  int interstitials = 0;
  int videos = 0;
};

class MomentPieceTest : public PieceTest {
 protected:
  MomentPieceTest() : previous(game::PublisherSdk::Install(&sdk)) {
    scene.CreateObject("ads").AddComponent<game::AdsHandler>();
  }
  ~MomentPieceTest() override { game::PublisherSdk::Install(previous); }

  CountingSdk sdk;
  game::PublisherSdk* previous;
};

TEST_F(MomentPieceTest, ACheckpointPassedByTheWholeChainFiresOnce) {
  engine::SceneObject& checkpoint = Piece("checkpoint", 6);
  auto& flag = *checkpoint.GetComponent<engine::TweenAnimation>();
  auto& state = *checkpoint.GetComponent<game::Checkpoint>();
  engine::SceneObject* confetti = state.confetti.Get();
  ASSERT_NE(confetti, nullptr);
  EXPECT_FALSE(confetti->ActiveSelf());
  const float flagFoot = flag.target.Get()->GetTransform().LocalPosition().y;
  Steps(1);
  Grow(5);
  chain.StartRun();
  rt.RunFor(2.5);  // all six batteries cross the line
  EXPECT_TRUE(state.isRaised);
  EXPECT_EQ(sdk.interstitials, 1);
  EXPECT_GT(flag.target.Get()->GetTransform().LocalPosition().y, flagFoot + 2);
  EXPECT_GT(confetti->GetComponent<game::BurstEffect>()->Age(), 0.0f);  // it burst

  // Met again (a battery entering a second time): nothing more happens.
  state.OnTriggerEnter(*At(0)->Owner().GetComponentInChildren<engine::Collider>());
  EXPECT_EQ(sdk.interstitials, 1);
  EXPECT_FALSE(flag.IsPlaying());
}

TEST_F(MomentPieceTest, AnAdsAreaStartsOneVideoAndGrantsNothing) {
  engine::SceneObject& area = Piece("ads-area", 6);
  Steps(1);
  Grow(4);
  chain.StartRun();
  rt.RunFor(2.5);
  EXPECT_EQ(sdk.videos, 1);
  EXPECT_FALSE(area.GetComponent<game::AdsArea>()->baseCollider.Get()->Enabled());
  EXPECT_EQ(Count(), 5);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(MomentPieceTest, ACrusherSweepsItsRangeFromTheStartAndDestroysWhatItMeets) {
  engine::SceneObject& trap = Piece("animated-trap", 30, {{"range", 1.5}, {"width", 1.4}, {"seconds", 1.0}});
  engine::Transform& crusher = trap.GetTransform().GetChild(trap.GetTransform().ChildCount() - 1)->Owner().GetTransform();
  ASSERT_TRUE(crusher.Owner().CompareTag("Slicer"));
  float lowest = 10, highest = -10;
  for (int i = 0; i < 150; ++i) {  // three seconds, before any run has started
    Steps(1);
    lowest = std::min(lowest, crusher.LocalPosition().x);
    highest = std::max(highest, crusher.LocalPosition().x);
  }
  EXPECT_NEAR(lowest, -1.5f, 0.05f);
  EXPECT_NEAR(highest, 1.5f, 0.05f);

  // A crusher standing still in the lane takes every head that runs into it,
  // one after another, so the whole chain; the empty chain loses the run.
  Piece("animated-trap", 6, {{"range", 0.0}, {"width", 1.4}});
  Grow(2);
  RaiseCounter lost(chain.onGameLost);
  chain.StartRun();
  rt.RunFor(0.3);  // the head is still short of it
  EXPECT_EQ(Count(), 3);
  rt.RunFor(1.2);
  EXPECT_EQ(Count(), 0);
  EXPECT_GE(lost.count, 1);
}

}  // namespace
}  // namespace chain_test
