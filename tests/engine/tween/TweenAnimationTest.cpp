/*
 * Tests a component that keeps a tween's description in plain fields and builds the tween when
 * Play is called. The tests fill in the fields, play, run the runtime for a chosen time and read
 * the transform or the bound value. A running tween is then ended by Stop, by a second Play or by
 * destroying the component.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/runtime/Runtime.h"
#include "engine/tween/TweenSystem.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Members are built in the order written and depend on those above them: the tween system is in
// the runtime before the component exists.
class TweenAnimationTest : public ::testing::Test {
 protected:
  Runtime rt;
  TweenSystem& system = rt.AddSubsystem<TweenSystem>();
  Scene& scene = rt.Scenes().CreateScene("Test");
  SceneObject& flag = scene.CreateObject("flag");
  TweenAnimation& animation = flag.AddComponent<TweenAnimation>();
};

TEST_F(TweenAnimationTest, PlaysTheDescribedTweenOnlyWhenAsked) {
  animation.kind = TweenKind::LocalMoveY;
  animation.endValue = {3, 0, 0, 0};
  animation.relative = true;
  animation.duration = 0.5f;
  animation.ease = Ease::Linear;
  animation.delay = 0.25f;
  int completions = 0;
  animation.onComplete = [&] { ++completions; };
  flag.GetTransform().SetLocalPosition({0, 1, 0});
  rt.RunFor(1.0);
  EXPECT_FLOAT_EQ(flag.GetTransform().LocalPosition().y, 1.0f);

  animation.Play();
  EXPECT_TRUE(animation.IsPlaying());
  // 0.25 s goes to the delay, which leaves half of the 0.5 s duration: 1 + 3 * 0.5 = 2.5.
  rt.RunFor(0.5);
  EXPECT_NEAR(flag.GetTransform().LocalPosition().y, 2.5f, 1e-4f);
  rt.RunFor(0.25);
  EXPECT_FLOAT_EQ(flag.GetTransform().LocalPosition().y, 4.0f);
  EXPECT_FALSE(animation.IsPlaying());
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenAnimationTest, LoopsAndPhysicsStepOfADesignedTrap) {
  SceneObject& blade = scene.CreateObject("blade");
  animation.target = &blade;
  animation.kind = TweenKind::LocalRotate;
  animation.endValue = {0, 170, 0, 0};
  animation.duration = 3;
  animation.ease = Ease::Linear;
  animation.loops = -1;
  animation.loopType = LoopType::Incremental;
  animation.update = TweenUpdate::PhysicsStep;
  animation.Play();
  // One full loop of 170 degrees plus half of the next: 170 + 85 = 255.
  rt.RunFor(4.5);
  EXPECT_NEAR(blade.GetTransform().LocalEulerAngles().y, 255.0f, 1e-2f);
  EXPECT_FLOAT_EQ(flag.GetTransform().LocalEulerAngles().y, 0.0f);
}

TEST_F(TweenAnimationTest, PlayingAgainRestartsFromWhereThePreviousPlayStopped) {
  animation.kind = TweenKind::LocalMoveX;
  animation.endValue = {10, 0, 0, 0};
  animation.ease = Ease::Linear;
  animation.Play();
  rt.RunFor(0.5);
  animation.Play();
  rt.RunFor(0.5);
  // The first play reached 5 in half of the default one-second duration; the second starts there
  // and covers half of the remaining 5.
  EXPECT_NEAR(flag.GetTransform().LocalPosition().x, 7.5f, 1e-4f);
  // The second Play replaced the first tween instead of running beside it.
  EXPECT_EQ(system.ActiveCount(), 1u);
  animation.Stop(true);
  EXPECT_FLOAT_EQ(flag.GetTransform().LocalPosition().x, 10.0f);
}

TEST_F(TweenAnimationTest, FadeWritesOnlyTheAlphaOfABoundColour) {
  Color overlay{0.2f, 0.4f, 0.6f, 1.0f};
  animation.kind = TweenKind::Fade;
  animation.getColor = [&] { return overlay; };
  animation.setColor = [&](Color c) { overlay = c; };
  animation.endValue = {0, 0, 0, 0};
  animation.ease = Ease::Linear;
  animation.Play();
  rt.RunFor(0.5);
  EXPECT_NEAR(overlay.a, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(overlay.g, 0.4f);
}

TEST_F(TweenAnimationTest, NothingMovesOnceTheTargetOrTheAnimationIsGone) {
  SceneObject& lid = scene.CreateObject("lid");
  animation.target = &lid;
  animation.kind = TweenKind::Scale;
  animation.endValue = {2, 2, 2, 0};
  lid.Destroy();
  // Destroy takes effect during the step, so the lid is really gone before Play.
  rt.Step();
  animation.Play();  // the target was destroyed: the flag itself must not move instead
  rt.RunFor(1.0);
  EXPECT_FALSE(animation.IsPlaying());
  EXPECT_FLOAT_EQ(flag.GetTransform().LocalScale().x, 1.0f);

  SceneObject& other = scene.CreateObject("other");
  animation.target = &other;
  animation.Play();
  // The handle is taken now because the component, and with it the reference, ends with the step
  // below.
  Tween played = animation.Current();
  rt.RunFor(0.25);
  animation.Destroy();
  rt.Step();
  EXPECT_FALSE(played.IsActive());
}

TEST(TweenKindNames, ParseInAnyCase) {
  EXPECT_EQ(ParseTweenKind("LocalMoveX"), TweenKind::LocalMoveX);
  EXPECT_EQ(ParseTweenKind("punchscale"), TweenKind::PunchScale);
  EXPECT_EQ(ParseTweenKind("Wobble"), std::nullopt);
}

}  // namespace
