#include <cmath>

#include "engine/core/Screen.h"
#include "engine/physics/Rigidbody.h"
#include "game/battery/BatteryPrefab.h"
#include "game/content/ContentSet.h"
#include "game/battery/MovementHandler.h"
#include "game/battery/SteeringDrag.h"
#include "game/flow/ProjectLayers.h"
#include "support/ChainTest.h"

namespace chain_test {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr Vec2 kFingerStart{270, 480};

float Yaw(const game::Battery& b) { return engine::DeltaAngle(0, b.GetTransform().LocalEulerAngles().y); }

class DragTest : public ChainTest, public ::testing::WithParamInterface<float> {};

// One frame of a drag moves and tilts the first battery; anything past 30
// pixels of the reference screen (15 of the 540-pixel-wide test screen) counts as 30.
TEST_P(DragTest, OneFrameDragIsLimitedTo30ReferencePixels) {
  const float pixels = GetParam();
  chain.configs.horizontalMovementSpeed = 1;
  Steps(1);
  chain.StartRun();
  chain.script.Press(2, kFingerStart).DragTo(3, kFingerStart + Vec2{pixels, 0});
  Steps(2);
  const float sign = pixels < 0 ? -1.0f : 1.0f;
  float velocity = 0;
  const float yaw = engine::SmoothDamp(0, 30, velocity, chain.configs.tiltDuration, 0.02f);
  EXPECT_NEAR(chain.FirstLocal().x, sign * 0.02f * 30, 1e-4f);
  EXPECT_NEAR(Yaw(*chain.firstBattery), sign * yaw, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Pixels, DragTest, ::testing::Values(15.0f, 100.0f, -100.0f));

struct WindowCase {
  int width, height;
};

class WindowDragTest : public ChainTest, public ::testing::WithParamInterface<WindowCase> {
 protected:
  ~WindowDragTest() override { engine::Screen::SetSize(540, 960); }
};

// The same share of the window's width steers the same at any window size,
// and frames without a physics step of their own (one in six at 60 frames
// and 50 steps a second) hand their drag on instead of losing it.
TEST_P(WindowDragTest, TheSameShareOfTheWidthMovesTheSame) {
  const WindowCase& w = GetParam();
  engine::Screen::SetSize(w.width, w.height);
  chain.configs.horizontalMovementSpeed = 1;
  Steps(1);
  chain.StartRun();
  const int64_t from = rt.GetClock().FrameCount() + 1;
  const Vec2 start{w.width * 0.5f, w.height * 0.3f};
  // A tenth of the width over 12 frames of 1/60 s: 9 reference pixels a frame, well under the limit.
  chain.script.Press(from, start).Drag(from + 1, from + 12, start + Vec2{w.width * 0.1f, 0});
  for (int i = 0; i < 16; ++i) rt.Step();
  EXPECT_NEAR(chain.FirstLocal().x, 0.1f * game::kReferenceScreenWidth * 0.02f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowDragTest,
                         ::testing::Values(WindowCase{540, 960}, WindowCase{1080, 1920}, WindowCase{1920, 1080}),
                         [](const auto& c) {
                           return std::to_string(c.param.width) + "x" + std::to_string(c.param.height);
                         });

TEST_F(ChainTest, WithoutAFingerTheFirstBatteryKeepsItsLaneAndStraightens) {
  Steps(1);
  chain.StartRun();
  engine::Transform& t = chain.firstBattery->GetTransform();
  t.SetLocalPosition({1, 0, -0.5f});
  t.SetLocalEulerAngles({0, 20, 0});
  Steps(1);
  EXPECT_NEAR(chain.FirstLocal().z, -0.35f, 1e-3f);  // 30 % back toward the centre per step
  float last = Yaw(*chain.firstBattery);
  EXPECT_LT(last, 20.0f);
  for (int i = 0; i < 50; ++i) {
    Steps(1);
    const float yaw = Yaw(*chain.firstBattery);
    EXPECT_LE(yaw, last);
    EXPECT_GE(yaw, 0.0f);  // never swings past straight
    last = yaw;
  }
  EXPECT_LT(last, 0.5f);
  EXPECT_NEAR(chain.FirstLocal().x, 1.0f, 1e-3f);
  EXPECT_NEAR(chain.FirstLocal().z, 0.0f, 1e-3f);
}

struct WallCase {
  float wallX;    // the wall's face, in the container's space
  float expectX;  // where a hard drag toward it ends
};

class WallProbeTest : public ChainTest, public ::testing::WithParamInterface<WallCase> {};

// The left probe reaches 10 units, the right one 20; a seen wall keeps the battery one unit away.
TEST_P(WallProbeTest, ProbesSeeWallsWithinTheirLength) {
  const WallCase& c = GetParam();
  chain.configs.clampedXValue = 20;
  chain.configs.horizontalMovementSpeed = 50;  // the whole delta in one step
  engine::SceneObject& wall = scene.CreateObject("wall");
  wall.SetLayer(game::layers::kWall);
  wall.GetTransform().SetPosition({c.wallX + (c.wallX > 0 ? 0.5f : -0.5f), 1, 500});
  wall.AddComponent<engine::BoxCollider>(Vec3{1, 2, 1200});
  Steps(1);
  chain.StartRun();
  const float toward = c.wallX > 0 ? 1.0f : -1.0f;
  chain.script.Press(2, kFingerStart).DragTo(3, kFingerStart + Vec2{toward * 30, 0});
  Steps(2);
  EXPECT_NEAR(chain.FirstLocal().x, c.expectX, 2e-3f);
}

INSTANTIATE_TEST_SUITE_P(Walls, WallProbeTest,
                         ::testing::Values(WallCase{15, 14}, WallCase{-15, -20}, WallCase{8, 7}, WallCase{-8, -7}));

TEST_F(ChainTest, AtTheBulbFinishTheLaneWidensAndWallsHoldWithoutAFinger) {
  engine::SceneObject& wall = scene.CreateObject("wall");
  wall.SetLayer(game::layers::kWall);
  wall.GetTransform().SetPosition({-6, 1, 500});  // its face at -5.5
  wall.AddComponent<engine::BoxCollider>(Vec3{1, 2, 1200});
  Steps(1);
  chain.StartRun();
  chain.onReachedBulbFinish.Raise();
  EXPECT_FLOAT_EQ(chain.steering->ClampedX(), 5.0f);
  chain.firstBattery->GetTransform().SetLocalPosition({-5, 0, -0.4f});
  Steps(1);
  EXPECT_NEAR(chain.FirstLocal().x, -4.5f, 2e-3f);
  EXPECT_NEAR(chain.FirstLocal().z, 0.0f, 1e-4f);  // the centre pull is total
}

class CatchUpTest : public ChainTest, public ::testing::WithParamInterface<float> {};

// Followers keep no fixed gap: they settle where their catch-up matches the chain's speed.
TEST_P(CatchUpTest, FollowerGapSettlesWhereCatchUpMatchesSpeed) {
  const float speed = GetParam();
  Steps(1);
  Grow(1);
  chain.StartRun();
  chain.container->SetSpeed(speed);
  Steps(150);
  const float expected = std::sqrt(speed * chain.configs.batteryMinDistance / (3 * chain.configs.forwardSpeed));
  // The container moves once per step here, so the gap is read as the follower's next step sees it.
  const float gap = engine::Distance(At(0)->GetTransform().Position(), At(1)->GetTransform().Position());
  EXPECT_NEAR(gap, expected, 0.02f * expected);
}

INSTANTIATE_TEST_SUITE_P(Speeds, CatchUpTest, ::testing::Values(5.0f, 10.0f));

// Every chain starts around the world's origin: its trailing batteries,
// turned about the origin toward the one ahead, swung out to the side there.
TEST_F(ChainTest, FollowersPassingTheWorldsOriginStayInLine) {
  Steps(1);
  Grow(9);
  ASSERT_LT(At(Count() - 1)->GetTransform().Position().z, -3.0f) << "the tail begins behind the origin";
  const float restY = At(Count() - 1)->GetTransform().Position().y;
  chain.StartRun();
  float off = 0;  // the farthest any battery strays from the road's centre line
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    for (int b = 1; b < Count(); ++b) {
      const Vec3 p = At(b)->GetTransform().Position();
      off = std::max({off, std::fabs(p.x), std::fabs(p.y - restY)});
    }
  }
  EXPECT_LT(off, 0.05f);
}

// The chain as shipped, seen at the moments that used to close it into a bar:
// running, stopping at a finish, and landing after a jump.
struct GapCase {
  int batteries;
  const char* moment;
};

class ChainGapTest : public ChainTest, public ::testing::WithParamInterface<GapCase> {
 protected:
  // The least road between two neighbours, surface to surface.
  float LeastGap() const {
    float least = 1e9f;
    for (int i = 1; i < Count(); ++i)
      least = std::min(least, engine::Distance(At(i - 1)->GetTransform().Position(), At(i)->GetTransform().Position()) -
                                  2 * game::kBatteryRadius);
    return least;
  }
};

TEST_P(ChainGapTest, NeighboursStayVisiblyApart) {
  const GapCase c = GetParam();
  game::ContentErrors errors;
  const auto shipped = game::LoadContent(game::DefaultContentDir(), errors);
  ASSERT_TRUE(shipped) << errors.Format();
  shipped->ApplyConfigs(chain.configs);
  Steps(1);
  chain.StartRun();
  Grow(c.batteries - 1);
  ASSERT_EQ(Count(), c.batteries);
  Steps(200);  // settled
  const std::string moment = c.moment;
  if (moment == "stopped") chain.onFinishAllSocketsReserved.Raise();
  if (moment == "jumping")
    TriggerAt("JumpRamp", At(0)->GetTransform().Position().z + 2, {6, 2, 1});
  float least = LeastGap(), highest = 0;
  for (int i = 0; i < 150; ++i) {
    Steps(1);
    least = std::min(least, LeastGap());
    highest = std::max(highest, At(0)->GetTransform().Position().y);
  }
  if (moment == "jumping") {
    EXPECT_GT(highest, 0.3f) << "the chain never left the road";
  }
  EXPECT_GE(least, 0.1f * game::kBatteryLength) << c.batteries << " batteries, " << moment;
}

INSTANTIATE_TEST_SUITE_P(Lengths, ChainGapTest,
                         ::testing::Values(GapCase{10, "running"}, GapCase{40, "running"}, GapCase{70, "running"},
                                           GapCase{10, "stopped"}, GapCase{40, "stopped"}, GapCase{70, "stopped"},
                                           GapCase{10, "jumping"}, GapCase{40, "jumping"}, GapCase{70, "jumping"}),
                         [](const auto& test) {
                           return std::string(test.param.moment) + std::to_string(test.param.batteries);
                         });

TEST_F(ChainTest, AfterTheCrowdFinishFollowersAreLeftAlone) {
  Steps(1);
  Grow(1);
  chain.StartRun();
  Steps(10);
  chain.onReachedMobFinish.Raise();
  const Vec3 before = At(1)->GetTransform().Position();
  Steps(10);
  const Vec3 after = At(1)->GetTransform().Position();
  EXPECT_NEAR(after.x, before.x, 1e-4f);
  EXPECT_NEAR(after.z, before.z, 1e-4f);
  EXPECT_FALSE(chain.steering->IsMovementEnabled());
}

}  // namespace
}  // namespace chain_test
