/*
 * Runs the battery upgrade against a real chain and counts batteries after each change. The
 * fixture wires the handler to the upgrade asset, the container and the level-loaded channel; a
 * test then sets levels, raises the channel and steps frames.
 */
#include "game/battery/BatteryUpgradeHandler.h"

#include "game/economy/Upgrade.h"

#include "support/ChainTest.h"

using namespace game;

namespace {

class BatteryUpgradeHandlerTest : public chain_test::ChainTest {
 protected:
  BatteryUpgradeHandlerTest() {
    upgrade.Configs = &chain.configs;
    rt.Assets().ActivateAll();
    engine::SceneObject& o = scene.CreateObject("BatteryUpgradeHandler");
    // Kept inactive until its fields are set, so the handler first becomes active with its
    // references in place.
    o.SetActive(false);
    auto& handler = o.AddComponent<BatteryUpgradeHandler>();
    handler.upgradeBatteryCount = &upgrade;
    handler.batteryContainer = chain.container;
    handler.onLevelLoaded = &chain.onLevelLoaded;
    o.SetActive(true);
    Steps(2);
  }
  bool NoneRolls() const {
    for (const Battery* b : chain.container->Batteries())
      if (!b->IsRotateDisabled()) return false;
    return true;
  }

  UpgradeBatteryCount& upgrade = rt.Assets().Create<UpgradeBatteryCount>();
};

TEST_F(BatteryUpgradeHandlerTest, TheLevelAtLoadDecidesTheStartingChainAndPurchasesAfterItAddOneEach) {
  ASSERT_EQ(Count(), 1);
  upgrade.SetCurrentLevel(4);  // bought before the level was there: nothing by itself
  Steps(2);
  EXPECT_EQ(Count(), 1);

  chain.onLevelLoaded.Raise();
  // Level 4 means four batteries in all, so three join the one already there.
  EXPECT_EQ(Count(), 4);
  EXPECT_TRUE(NoneRolls());

  upgrade.Increase(1, true);
  Steps(2);
  EXPECT_EQ(Count(), 5);
  upgrade.SetCurrentLevel(8);  // a jump of several levels still adds one battery
  Steps(2);
  EXPECT_EQ(Count(), 6);
  EXPECT_TRUE(NoneRolls());
}

TEST_F(BatteryUpgradeHandlerTest, ANeverBoughtUpgradeAddsNothing) {
  chain.onLevelLoaded.Raise();
  Steps(2);
  EXPECT_EQ(Count(), 1);
}

}  // namespace
