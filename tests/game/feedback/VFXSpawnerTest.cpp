/*
 * Checks that the spawner puts effects at world positions and that one instance stays published.
 * Bursts are copies from the chain's pool, so a test finds them among the pool's children, while
 * the collect label counts repeated calls. The fixture hands the effect prefabs to the pool and
 * runs a step before anything is spawned.
 */
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Label.h"
#include "game/battery/Battery.h"
#include "game/battery/BatteryContainer.h"
#include "game/feedback/CollectFX.h"
#include "game/feedback/EffectTemplates.h"
#include "game/feedback/Effects.h"
#include "game/feedback/VFXSpawner.h"

#include "support/ChainTest.h"

using namespace game;
using engine::Vec3;

namespace {

class VFXSpawnerTest : public chain_test::ChainTest {
 protected:
  VFXSpawnerTest() {
    for (const PoolingItems& item : fx.poolItems) chain.pool->poolingItems.push_back(item);
    rt.Step();
  }
  // The active copy of an effect, if one is playing.
  engine::SceneObject* Playing(const std::string& name) const {
    // Looks through the pool's direct children by name and active state. Two copies of one effect
    // playing together would give the first of them; none playing gives null.
    for (engine::Transform* t : chain.pool->GetTransform().Children())
      if (t->Owner().Name() == name && t->Owner().ActiveSelf()) return &t->Owner();
    return nullptr;
  }
  Effects fx = BuildEffects(2);
};

TEST_F(VFXSpawnerTest, EffectsComeFromThePoolWhereTheyHappen) {
  ASSERT_EQ(VFXSpawner::Instance(), fx.spawner);
  fx.spawner->SpawnExplodeFX({1, 2, 3});
  fx.spawner->SpawnGemCannonFX({0, 1, 9});
  ASSERT_NE(Playing(effects::kExplode), nullptr);
  EXPECT_EQ(Playing(effects::kExplode)->GetTransform().Position(), Vec3(1, 2, 3));
  ASSERT_NE(Playing(effects::kGemCannon), nullptr);
  EXPECT_EQ(Playing(effects::kGemCannon)->GetTransform().Position(), Vec3(0, 1, 9));

  // A moved pool does not carry the socket's spark away from the socket.
  chain.pool->GetTransform().SetPosition({5, 0, 0});
  engine::SceneObject& socket = scene.CreateObject("socket");
  socket.GetTransform().SetPosition({-2, 0, 4});
  fx.spawner->SpawnSocketFX({-2, 0.5f, 4}, engine::kIdentity, socket, 0.2f, 4);
  ASSERT_NE(Playing(effects::kSocket), nullptr);
  // The pool stands at x = 5, so a position taken as local to it would read x = 3 instead of -2.
  const Vec3 at = Playing(effects::kSocket)->GetTransform().Position();
  EXPECT_NEAR(engine::Distance(at, {-2, 0.5f, 4}), 0.0f, 1e-4f);

  // The pool is still moved; the upgrade burst must land on its world point too.
  fx.spawner->PlayUpgradeFX({1, 0.5f, 3});
  ASSERT_NE(Playing(effects::kUpgrade), nullptr);
  EXPECT_NEAR(engine::Distance(Playing(effects::kUpgrade)->GetTransform().Position(), {1, 0.5f, 3}), 0.0f, 1e-4f);
}

TEST_F(VFXSpawnerTest, TheFirstSpawnerStaysPublishedAndCollectingCountsUp) {
  auto& later = scene.CreateObject("another").AddComponent<VFXSpawner>();
  EXPECT_EQ(VFXSpawner::Instance(), fx.spawner);
  (void)later;
  engine::SceneObject& parent = scene.CreateObject("container");
  // Both calls come without a step between them and still count as two.
  fx.spawner->SpawnCollectFX({0, 1, 2}, engine::kIdentity, parent);
  fx.spawner->SpawnCollectFX({0, 1, 2}, engine::kIdentity, parent);
  EXPECT_EQ(fx.collectFX->count->Text(), "+2");
}

}  // namespace
