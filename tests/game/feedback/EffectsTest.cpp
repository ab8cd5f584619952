/*
 * Checks two kinds of feedback: pooled bursts and the rising count label. A burst copy comes from
 * the pool, throws its pieces out while its flash fades, and is inactive once its lifetime is
 * over, which makes it free for the next request. The label belongs to a CollectFX object that
 * counts plays in quick succession and starts over once its animation has run out.
 */
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Label.h"
#include "game/feedback/BurstEffect.h"
#include "game/feedback/CollectFX.h"
#include "game/feedback/EffectTemplates.h"
#include "game/feedback/PoolingSystem.h"

#include "support/GameTestSupport.h"

#include <string>

using namespace game;
using engine::Vec3;

namespace {

class EffectsTest : public game_test::GameTest {
 protected:
  engine::TweenSystem& tweens = rt.AddSubsystem<engine::TweenSystem>();
};

TEST_F(EffectsTest, EachPooledEffectPlaysThenHandsItsCopyBack) {
  auto& pool = scene.CreateObject("Pool").AddComponent<PoolingSystem>();
  // The list is filled before the step, and copies are asked for after it. Having two copies of an
  // effect makes it visible below which one is reused.
  for (const engine::Prefab& p : {effects::Explosion(), effects::SocketSpark(), effects::GemCannon(),
                                  effects::UpgradeBurst()})
    pool.poolingItems.push_back({p, 2});
  rt.Step();

  for (const char* name : {effects::kExplode, effects::kSocket, effects::kGemCannon, effects::kUpgrade}) {
    SCOPED_TRACE(name);
    engine::SceneObject* copy = pool.InstantiateItem(name, {3, 1, 8});
    ASSERT_NE(copy, nullptr);
    auto* burst = copy->GetComponent<BurstEffect>();
    ASSERT_NE(burst, nullptr);
    ASSERT_FALSE(burst->pieces.empty());
    const float startAlpha = burst->flashMaterial->GetColor().a;

    rt.RunFor(burst->lifetime * 0.5);
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_LT(burst->flashMaterial->GetColor().a, startAlpha);  // fading
    const auto& piece = burst->pieces.front().object->GetTransform();
    EXPECT_GT(engine::Length(piece.LocalPosition()), 0.1f);  // thrown out
    EXPECT_LT(piece.LocalScale().x, burst->pieces.front().size);  // and shrinking

    rt.RunFor(burst->lifetime * 0.5 + 0.05);
    EXPECT_FALSE(copy->ActiveSelf());
    // The other copy is idle too, so getting the same pointer shows that the first free one is
    // taken. No step runs before the next line, so the pieces must be back at the centre when
    // InstantiateItem returns.
    EXPECT_EQ(pool.InstantiateItem(name, {0, 0, 0}), copy);  // the first free copy again
    EXPECT_EQ(engine::Length(piece.LocalPosition()), 0.0f);  // played from the start
  }
  EXPECT_EQ(pool.CopyCount(effects::kExplode), 2u);
}

class CollectFXTest : public EffectsTest {
 protected:
  CollectFXTest() {
    // The holder is away from the origin, so a world point mistaken for a local one would put the
    // label 10 units off in z.
    holder.GetTransform().SetPosition({0, 0, 10});
    fx.count = &label;
  }
  engine::SceneObject& holder = scene.CreateObject("CollectFX");
  CollectFX& fx = holder.AddComponent<CollectFX>();
  engine::Label& label =
      scene.CreateObject("Count", &holder.GetTransform()).AddComponent<engine::Label>();
};

TEST_F(CollectFXTest, QuickCollectionsCountUpAndAPauseStartsAgain) {
  const Vec3 at{1, 2, 13};
  for (const char* expected : {"+1", "+2", "+3"}) {
    fx.Play(at);
    EXPECT_EQ(label.Text(), expected);
    rt.RunFor(0.2);
  }
  // Two seconds outlast the label's rise and shrink, which ends the streak.
  rt.RunFor(2);
  fx.Play(at);
  EXPECT_EQ(label.Text(), "+1");
}

TEST_F(CollectFXTest, TheLabelRisesAboveThePointThenShrinksAway) {
  fx.Play({1, 2, 13});
  const Vec3 start = label.GetTransform().Position();
  EXPECT_NEAR(start.x, 1 + CollectFX::kAside, 1e-4f);  // beside the point, raised
  EXPECT_NEAR(start.y, 2 + CollectFX::kRaise, 1e-4f);
  EXPECT_NEAR(start.z, 13.0f, 1e-4f);
  // The rise takes half a second, and the extra frame carries it past the end. The shrink takes
  // about as long again, so a quarter of a second later the scale is near 0.5.
  rt.RunFor(0.5 + 1.0 / 60);
  EXPECT_NEAR(label.GetTransform().Position().y, 2 + CollectFX::kRaise + CollectFX::kRise, 1e-3f);
  EXPECT_GT(label.GetTransform().LocalScale().x, 0.9f);
  rt.RunFor(0.25);
  EXPECT_NEAR(label.GetTransform().LocalScale().x, 0.5f, 0.05f);
  fx.Play({1, 2, 13});  // during the shrink: the streak goes on
  EXPECT_EQ(label.Text(), "+2");
  EXPECT_EQ(label.GetTransform().LocalScale().x, 1.0f);
  rt.RunFor(1.1);
  EXPECT_NEAR(label.GetTransform().LocalScale().x, 0.0f, 1e-4f);
  EXPECT_EQ(fx.countIndex, 0);
}

// It used to stay where the battery joined while the chain ran on, and slid
// back over the next gate's number.
TEST_F(CollectFXTest, TheLabelRidesWithTheChain) {
  engine::SceneObject& chain = scene.CreateObject("container");
  chain.GetTransform().SetPosition({0, 0, 10});
  // The chain is passed as the object to ride with. It moves 5 units in z, and one frame later the
  // label has moved the same 5. The height is not compared, as the label is still rising.
  fx.Play({0.5f, 0, 11}, &chain);
  rt.RunFor(0.2);
  const Vec3 before = label.GetTransform().Position();
  chain.GetTransform().SetPosition({0, 0, 15});
  rt.RunFor(1.0 / 60);
  const Vec3 after = label.GetTransform().Position();
  EXPECT_NEAR(after.z - before.z, 5.0f, 1e-3f);
  EXPECT_NEAR(after.x, 0.5f + CollectFX::kAside, 1e-3f);
}

}  // namespace
