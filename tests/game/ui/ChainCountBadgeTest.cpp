/*
 * Follows the badge that shows the chain's count above its leading battery, from before the run
 * until the finish or a loss. The tests change the chain or raise a game event, step the runtime
 * so the badge can catch up, then compare its text, position and visibility with the chain itself.
 * The last test adds a main camera and projects the badge's corners to the screen.
 */
#include "game/ui/ChainCountBadge.h"

#include "engine/camera/Camera.h"
#include "engine/core/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/battery/Battery.h"
#include "game/battery/BatteryContainer.h"

#include "support/ChainTest.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

class ChainCountBadgeTest : public chain_test::ChainTest {
 protected:
  ChainCountBadgeTest() {
    // With no sideways offset, the badge is expected exactly 1.5 above the leader, at the same x
    // and z.
    chain.configs.chainBadgeHeight = 1.5f;
    chain.configs.chainBadgeAside = 0;
    rt.Step();
  }
  std::string Shown() const { return badge.countText.Get()->Text(); }

  ChainCountBadge& badge = BuildChainCountBadge(&chain.configs, &chain.gameManager);
};

TEST_F(ChainCountBadgeTest, CountsTheChainAboveItsLeaderThroughTheRun) {
  EXPECT_FALSE(badge.IsShowing());  // nothing before the run

  chain.StartRun();
  Grow(3);
  Steps(2);
  ASSERT_TRUE(badge.IsShowing());
  // Compared with the live count, so the test does not depend on how many batteries the chain
  // starts with.
  EXPECT_EQ(Shown(), "x" + std::to_string(Count()));
  const engine::Vec3 leader = chain.container->GetFirstBattery()->GetTransform().Position();
  const engine::Vec3 at = badge.badge.Get()->GetTransform().Position();
  EXPECT_NEAR(at.x, leader.x, 1e-3f);
  EXPECT_NEAR(at.y, leader.y + 1.5f, 1e-3f);
  EXPECT_NEAR(at.z, leader.z, 1e-3f);

  // It follows losses as well as gains, and the new leader when the first one leaves.
  chain.container->Remove(chain.container->GetFirstBattery());
  Steps(1);
  EXPECT_EQ(Shown(), "x" + std::to_string(Count()));
  EXPECT_NEAR(badge.badge.Get()->GetTransform().Position().z,
              chain.container->GetFirstBattery()->GetTransform().Position().z, 1e-3f);
}

TEST_F(ChainCountBadgeTest, GivesWayToTheFinishTallyOrALostRun) {
  // Both endings share one fixture, so the second pass also shows that a new run brings the badge
  // back after a loss.
  for (bool finish : {false, true}) {
    SCOPED_TRACE(finish ? "finish" : "lost");
    chain.StartRun();
    Steps(1);
    ASSERT_TRUE(badge.IsShowing());
    if (finish)
      chain.onReachedFinish.Raise();
    else
      chain.gameManager.LoseGame();
    Steps(1);
    EXPECT_FALSE(badge.IsShowing());
  }
}

TEST_F(ChainCountBadgeTest, StaysWhollyOnScreenWhenTheChainRunsAlongTheSide) {
  chain.StartRun();
  Steps(1);
  auto& eye = scene.CreateObject("Camera");
  eye.SetTag(engine::kMainCameraTag);
  const engine::Camera& camera = eye.AddComponent<engine::Camera>();
  // The leader in the middle of the view, near either side, and well past it.
  for (float aside : {0.0f, 2.5f, -2.5f, 6.0f, -6.0f}) {
    SCOPED_TRACE(aside);
    const engine::Vec3 leader = chain.container->GetFirstBattery()->GetTransform().Position();
    // The camera moves instead of the chain: shifted 2.5 to the right, it sees the leader to the
    // left of the middle.
    eye.GetTransform().SetPosition(leader + engine::Vec3{aside, 3, -10});
    Steps(1);
    ASSERT_TRUE(badge.IsShowing());
    const engine::Transform& t = badge.badge.Get()->GetTransform();
    // Half the badge's scaled size along its own axes, so the corners hold however it is turned.
    const engine::Vec3 right = t.Right() * (ChainCountBadge::kWidth * 0.5f * t.LocalScale().x);
    const engine::Vec3 up = t.Up() * (ChainCountBadge::kHeight * 0.5f * t.LocalScale().y);
    for (const engine::Vec3& corner : {right + up, right - up, -right + up, -right - up}) {
      const engine::Vec3 p = camera.WorldToScreenPoint(t.Position() + corner);
      EXPECT_GE(p.x, 0);
      EXPECT_LE(p.x, static_cast<float>(engine::Screen::Width()));
      EXPECT_GE(p.y, 0);
      EXPECT_LE(p.y, static_cast<float>(engine::Screen::Height()));
    }
    if (aside == 0) {  // in view it rides where it always does
      // Read again because the chain has moved on during the step.
      const engine::Vec3 now = chain.container->GetFirstBattery()->GetTransform().Position();
      EXPECT_NEAR(t.Position().x, now.x, 1e-2f);
    }
  }
}

}  // namespace
