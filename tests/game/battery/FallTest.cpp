// A chain that leaves the road: the run is lost once it has fallen below
// it, and the flight of a launch is known well enough for the content check
// to warn about launchers that land past the road's end.
#include "game/battery/BatteryPrefab.h"
#include "game/battery/FallWatch.h"
#include "game/content/JumpFlight.h"
#include "support/ChainTest.h"

namespace chain_test {
namespace {

class FallTest : public ChainTest {
 protected:
  FallTest() {
    auto& watch = scene.CreateObject("fall watch").AddComponent<game::FallWatch>();
    watch.gameManager = &chain.gameManager;
    watch.batteryContainer = chain.container;
    chain.onGameLost.Subscribe([this] { ++losses; });
  }
  // The ground ends `end` units down the road; the path runs on over open water.
  void GroundEndsAt(float end) {
    for (engine::SceneObject* o : scene.RootObjects())
      if (o->Name() == "ground") o->SetActive(false);
    engine::SceneObject& ground = scene.CreateObject("short ground");
    ground.SetLayer(game::layers::kRoad);
    ground.GetTransform().SetPosition({0, -0.5f, (end - 20) * 0.5f});
    ground.AddComponent<engine::BoxCollider>(engine::Vec3{80, 1, end + 20});
  }
  int losses = 0;
};

struct FallCase {
  const char* name;
  float groundEnd;
  bool lost;
};

class FallWatchTest : public FallTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallWatchTest, AChainBelowTheRoadLosesTheRunOnce) {
  GroundEndsAt(GetParam().groundEnd);
  Steps(1);
  Grow(3);
  chain.StartRun();
  Steps(250);  // five seconds: 50 units down the road
  EXPECT_EQ(losses, GetParam().lost ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Roads, FallWatchTest,
                         ::testing::Values(FallCase{"OffTheEnd", 20, true}, FallCase{"OnTheRoad", 2000, false}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(FallTest, AFallAfterTheFinishIsTheFinishsBusiness) {
  GroundEndsAt(20);
  Steps(1);
  chain.StartRun();
  chain.onReachedFinish.Raise();
  Steps(250);
  EXPECT_EQ(losses, 0);
}

struct LaunchCase {
  const char* tag;
  float power;
};

class JumpFlightTest : public ChainTest, public ::testing::WithParamInterface<LaunchCase> {};

// The estimate the content check uses matches the first battery's flight.
TEST_P(JumpFlightTest, TheEstimateMatchesTheFlight) {
  const LaunchCase& c = GetParam();
  chain.configs.jumpPower = c.power;
  chain.configs.buttonJumpPower = c.power;
  TriggerAt(c.tag, 6, {6, 1, 1});
  Steps(1);
  chain.StartRun();
  int takeoff = -1, landing = -1;
  float apex = 0;
  for (int i = 0; i < 400 && landing < 0; ++i) {
    Steps(1);
    const float y = chain.FirstLocal().y;
    apex = std::max(apex, y);
    if (takeoff < 0 && y > 1e-3f) takeoff = i;
    if (takeoff >= 0 && apex > 0.1f && y <= 1e-3f) landing = i;
  }
  ASSERT_GE(landing, 0) << "the battery lands";
  const game::JumpFlight estimate = game::EstimateJumpFlight(chain.configs, c.power, 0, chain.configs.forwardSpeed);
  EXPECT_NEAR((landing - takeoff) * engine::Clock::kFixedDelta, estimate.seconds, 0.05f * estimate.seconds + 0.02f);
  EXPECT_NEAR(apex, estimate.apex, 0.1f * estimate.apex);
}

INSTANTIATE_TEST_SUITE_P(Launchers, JumpFlightTest,
                         ::testing::Values(LaunchCase{"JumpRamp", 5}, LaunchCase{"JumpButton", 9}),
                         [](const auto& c) { return std::string(c.param.tag); });

}  // namespace
}  // namespace chain_test
