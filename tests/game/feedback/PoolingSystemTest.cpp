/*
 * Checks how a pool stocks, lends and takes back copies of one empty prefab. MakePool sets the
 * growth rule and the item before the step that fills the stock, and the tests then borrow copies
 * by name. A copy counts as free when it is inactive in the hierarchy, even if its own flag is
 * still on.
 */
#include "game/feedback/PoolingSystem.h"

#include "support/GameTestSupport.h"

#include <set>

using namespace game;

namespace {

class PoolingSystemTest : public game_test::GameTest {
 protected:
  PoolingSystem& MakePool(bool expand) {
    auto& pool = scene.CreateObject("pool").AddComponent<PoolingSystem>();
    pool.poolExpand = expand;
    pool.poolingItems.push_back({engine::Prefab{"Spark", [](engine::SceneObject&) {}}, 0});
    rt.Step();
    return pool;
  }
};

TEST_F(PoolingSystemTest, StockGrowsOnlyWhenAllowed) {
  for (bool expand : {true, false}) {
    SCOPED_TRACE(expand);
    auto& pool = MakePool(expand);
    EXPECT_EQ(pool.CopyCount("Spark"), 10u);  // amount 0 takes the default
    std::set<engine::SceneObject*> handed;
    // One request more than the stock of 10. The set drops repeats, so its size also proves that
    // no copy was lent twice.
    for (int i = 0; i < 11; ++i)
      if (auto* o = pool.InstantiateItem("Spark")) handed.insert(o);
    EXPECT_EQ(handed.size(), expand ? 11u : 10u);
    EXPECT_EQ(pool.CopyCount("Spark"), expand ? 11u : 10u);
    EXPECT_EQ(pool.InstantiateItem("Nothing"), nullptr);
  }
}

TEST_F(PoolingSystemTest, ACopyUnderAnInactiveParentIsFreeWhereverItSits) {
  auto& pool = MakePool(false);
  auto& parent = scene.CreateObject("holder");
  engine::SceneObject* copy = pool.InstantiateItem("Spark", {1, 2, 3}, engine::kIdentity, parent);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Parent(), &parent);
  EXPECT_EQ(copy->GetTransform().Position(), engine::Vec3(1, 2, 3));
  parent.SetActive(false);
  EXPECT_TRUE(copy->ActiveSelf());
  EXPECT_EQ(pool.GetPooledItem("Spark"), copy);  // first free copy in list order
}

TEST_F(PoolingSystemTest, DestroyItemReturnsTheCopyAfterItsDelay) {
  auto& pool = MakePool(true);
  auto& parent = scene.CreateObject("holder");
  engine::SceneObject* copy = pool.InstantiateItem("Spark", {0, 0, 0}, engine::kIdentity, parent);
  pool.DestroyItem(*copy, 0.5f);
  // The two runs bracket the delay of 0.5 seconds: still active at 0.4, returned by 0.6.
  rt.RunFor(0.4);
  EXPECT_TRUE(copy->ActiveSelf());
  rt.RunFor(0.2);
  EXPECT_FALSE(copy->ActiveSelf());
  // The return also undoes the borrowed parent, so the copy no longer depends on the holder.
  EXPECT_EQ(copy->Parent(), &pool.Owner());
}

}  // namespace
