// What each kind of tween moves, checked at chosen times (1/60 s frames).
#include "engine/curve/AnimationCurve.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// The moved object starts at the origin with no parent, no rotation and scale 1; the expected
// values below count from there unless a test sets another start.
class TweenKindsTest : public ::testing::Test {
 protected:
  Runtime rt;
  TweenSystem& system = rt.AddSubsystem<TweenSystem>();
  Scene& scene = rt.Scenes().CreateScene("Test");
  Transform& t = scene.CreateObject("moved").GetTransform();
};

void ExpectVec(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same orientation (q and -q are the same rotation).
void ExpectRotation(const Quat& actual, const Quat& expected) {
  // For unit quaternions the dot product is the cosine of half the angle between them, so this
  // tolerance lets through about half a degree.
  EXPECT_NEAR(std::fabs(glm::dot(actual, expected)), 1.0f, 1e-5f)
      << "euler " << EulerFromQuat(actual).x << ", " << EulerFromQuat(actual).y << ", " << EulerFromQuat(actual).z;
}

TEST_F(TweenKindsTest, PositionTweensMoveWholeVectorsOrOneAxis) {
  Transform& parent = scene.CreateObject("parent").GetTransform();
  parent.SetPosition({0, 10, 0});
  t.SetParent(&parent, false);
  t.SetLocalPosition({1, 2, 3});
  // Both tweens write the same transform in the same frames, one in world space and one in local
  // space, so each has to leave the other's axis alone. The parent's height makes the two spaces
  // differ: local y 2 is world y 12.
  tweens::MoveY(t, 50, 1).WithEase(Ease::Linear);
  tweens::LocalMoveX(t, 5, 1).WithEase(Ease::Linear);
  rt.RunFor(0.5);
  ExpectVec(t.Position(), {3, 31, 3});  // world y halfway from 12 to 50, local x from 1 to 5
  rt.RunFor(0.5);
  ExpectVec(t.Position(), {5, 50, 3});
  // World y 50 less the parent's 10 is local y 40.
  ExpectVec(t.LocalPosition(), {5, 40, 3});

  tweens::Move(t, {0, 0, 0}, 1).WithEase(Ease::Linear);
  rt.RunFor(0.5);
  // The start is read from where the earlier tweens left the object, so this is half of (5, 50,
  // 3).
  ExpectVec(t.Position(), {2.5f, 25, 1.5f});
  rt.RunFor(0.5);
  ExpectVec(t.Position(), {0, 0, 0});
  tweens::LocalMove(t, {0, 0, 0}, 0.5f).WithEase(Ease::Linear);
  rt.RunFor(0.25);
  // World zero is local (0, -10, 0) under this parent, and half the way to local zero is -5.
  ExpectVec(t.LocalPosition(), {0, -5, 0});
}

TEST_F(TweenKindsTest, NeedleSwingsTheShortestWayInEndlessYoyo) {
  // -140 is the same angle as 220, but the needle must get there through 290 (-70) and not through
  // 110. The running times are 0.5, 1, 1.5, 2 and 2.25 s: out, back to 0, then a quarter of the
  // way out again, at -35 or 325.
  tweens::LocalRotate(t, {0, 0, -140}, 1).WithEase(Ease::Linear).WithLoops(-1, LoopType::Yoyo);
  const std::pair<double, float> expected[] = {{0.5, 290}, {0.5, 220}, {0.5, 290}, {0.5, 0}, {0.25, 325}};
  for (const auto& [seconds, z] : expected) {
    rt.RunFor(seconds);
    // DeltaAngle measures round the circle, so a reading just under 360 still counts as close to
    // 0.
    EXPECT_NEAR(DeltaAngle(t.LocalEulerAngles().z, z), 0.0f, 1e-2f) << "at " << Time::TimeSinceStart();
  }
}

TEST_F(TweenKindsTest, RotationPathsChooseTheShortOrTheNumericWay) {
  Transform& full = scene.CreateObject("full").GetTransform();
  tweens::LocalRotate(t, {0, 270, 0}, 1).WithEase(Ease::Linear);
  tweens::LocalRotate(full, {0, 270, 0}, 1, RotationPath::Full).WithEase(Ease::Linear);
  rt.RunFor(0.5);
  EXPECT_NEAR(t.LocalEulerAngles().y, 315.0f, 1e-2f);  // -90 the short way, halfway
  EXPECT_NEAR(full.LocalEulerAngles().y, 135.0f, 1e-2f);
  rt.RunFor(0.5);
  // One turned by -90 and the other by +270 degrees, yet both end in the same orientation.
  ExpectRotation(t.LocalRotation(), QuatFromEuler({0, 270, 0}));
  ExpectRotation(full.LocalRotation(), QuatFromEuler({0, 270, 0}));
}

TEST_F(TweenKindsTest, RotateByTurnsAboutTheObjectsOwnForwardAxis) {
  t.SetLocalEulerAngles({20, 0, 30});
  tweens::LocalRotateBy(t, {0, 0, 180}, 1).WithEase(Ease::Linear);
  rt.RunFor(0.5);
  // The extra turn is multiplied on the right, which applies it about the object's own axes; on
  // the left it would turn about the parent's z and give another result because of the 20 degree
  // tilt.
  ExpectRotation(t.LocalRotation(), QuatFromEuler({20, 0, 30}) * AngleAxis(90, {0, 0, 1}));
  rt.RunFor(0.5);
  // A turn about its own z simply adds to the z angle: 30 + 180 = 210.
  ExpectRotation(t.LocalRotation(), QuatFromEuler({20, 0, 210}));
}

TEST_F(TweenKindsTest, IncrementalRotationKeepsTurningInThePhysicsStep) {
  tweens::LocalRotate(t, {0, 170, 0}, 3)
      .WithEase(Ease::Linear)
      .WithUpdate(TweenUpdate::PhysicsStep)
      .WithLoops(-1, LoopType::Incremental);
  // 1.5 loops of 170 degrees make 255, and the 2.5 loops reached below make 425. Comparing
  // orientations rather than angles lets the total pass 360.
  rt.RunFor(4.5);
  ExpectRotation(t.LocalRotation(), AngleAxis(255, {0, 1, 0}));
  rt.RunFor(3.0);
  ExpectRotation(t.LocalRotation(), AngleAxis(425, {0, 1, 0}));
}

TEST_F(TweenKindsTest, WorldRotationAndDegreesPerSecond) {
  Transform& parent = scene.CreateObject("parent").GetTransform();
  parent.SetEulerAngles({0, 30, 0});
  t.SetParent(&parent, false);
  // With AsSpeedBased the last argument is a speed, not a duration. The duration follows from the
  // distance to the start, so it is read only after the tween has run.
  Tween tween = tweens::Rotate(t, {0, 120, 0}, 45).AsSpeedBased().WithEase(Ease::Linear);
  rt.RunFor(1.0);
  EXPECT_FLOAT_EQ(tween.Duration(), 2.0f);  // 90 degrees at 45 per second
  // Half of the turn from the parent's 30 to 120 degrees: 30 + 45 = 75.
  ExpectRotation(t.Rotation(), AngleAxis(75, {0, 1, 0}));
  rt.RunFor(1.0);
  // World 120 less the parent's 30 leaves a local turn of 90.
  ExpectRotation(t.LocalRotation(), AngleAxis(90, {0, 1, 0}));
}

TEST_F(TweenKindsTest, ScaleGrowsFromZero) {
  // A zero start shows that the tween moves between two values; a factor multiplied into the start
  // would stay at 0.
  t.SetLocalScale({0, 0, 0});
  tweens::Scale(t, 1, 0.3f);
  rt.RunFor(0.15);
  ExpectVec(t.LocalScale(), {0.75f, 0.75f, 0.75f});  // OutQuad at half time
  rt.RunFor(0.15);
  ExpectVec(t.LocalScale(), {1, 1, 1}, 1e-6f);
}

// One reading of a punch: the settings, how many 1/60 s frames to run, and the scale expected on
// all three axes.
struct PunchCase {
  int vibrato;
  float elasticity;
  float duration;
  int frame;
  float scale;
};

TEST_F(TweenKindsTest, PunchGoesOutSwingsBackAndSettlesAtTheStart) {
  // A vibrato of n gives 2n swings of equal length, alternately out and back, that peak at their
  // middle and lose 1/(2n) of the strength each time. For ten over 2 s the peaks fall at frames 3,
  // 9 and 15 with 0.2, -0.19 and 0.18; for one over 1 s they fall at frames 15 and 45 with 0.2 and
  // -0.1.
  const PunchCase cases[] = {
      // One oscillation over 1 s: out, back through the start, past it, home.
      {1, 1, 1, 15, 1.2f}, {1, 1, 1, 30, 1.0f}, {1, 1, 1, 45, 0.9f}, {1, 1, 1, 60, 1.0f},
      // Without elasticity the swing back stops at the start.
      {1, 0, 1, 45, 1.0f},
      // Ten oscillations over 2 s: swings 0.1 s long, each one 1/20 lower than the last.
      {10, 1, 2, 3, 1.2f}, {10, 1, 2, 9, 0.81f}, {10, 1, 2, 15, 1.18f}, {10, 1, 2, 120, 1.0f},
  };
  for (const PunchCase& c : cases) {
    // A runtime for each case gives it a fresh object at scale 1, with no earlier punch still
    // running on it.
    Runtime local;
    local.AddSubsystem<TweenSystem>();
    Transform& label = local.Scenes().CreateScene("S").CreateObject("label").GetTransform();
    tweens::PunchScale(label, {0.2f, 0.2f, 0.2f}, c.duration, c.vibrato, c.elasticity).WithEase(Ease::Linear);
    local.StepFrames(c.frame);
    ExpectVec(label.LocalScale(), {c.scale, c.scale, c.scale});
  }
}

TEST_F(TweenKindsTest, EndlessPunchPulsesFromTheSameStartEveryLoop) {
  tweens::PunchScale(t, {0.1f, 0.1f, 0.1f}, 1, 1, 1).WithEase(Ease::Linear).WithLoops(-1);
  // A quarter into the second loop is the peak of its outward swing, and half way through it
  // passes the start again.
  rt.RunFor(1.25);
  ExpectVec(t.LocalScale(), {1.1f, 1.1f, 1.1f});
  rt.RunFor(0.25);
  ExpectVec(t.LocalScale(), {1, 1, 1});
}

TEST_F(TweenKindsTest, JumpArcsOverAPathToItsTarget) {
  t.SetLocalPosition({0, 1, 0});
  // The arguments after the target are height, number of jumps and duration. The arc is added to
  // the straight path: at 0.25 s the path is at y 1.5 and the arc adds 4 * 2 * 0.25 * 0.75 = 1.5,
  // giving 3.
  tweens::LocalJump(t, {10, 3, 0}, 2, 1, 1).WithEase(Ease::Linear);
  const std::pair<double, Vec3> expected[] = {{0.25, {2.5f, 3.0f, 0}}, {0.25, {5, 4, 0}}, {0.5, {10, 3, 0}}};
  for (const auto& [seconds, position] : expected) {
    rt.RunFor(seconds);
    ExpectVec(t.LocalPosition(), position);
  }
}

TEST_F(TweenKindsTest, JumpsShareTheTimeAndTheEaseMovesOnlyThePath) {
  Transform& twice = scene.CreateObject("twice").GetTransform();
  tweens::Jump(twice, {0, 0, 8}, 2, 2, 1).WithEase(Ease::Linear);
  tweens::Jump(t, {10, 0, 0}, 2, 1, 1);  // default ease
  rt.RunFor(0.25);
  ExpectVec(twice.Position(), {0, 2, 2});  // top of the first jump
  rt.RunFor(0.25);
  ExpectVec(twice.Position(), {0, 0, 4});  // down between the jumps
  // OutQuad puts the path at 0.75 of 10 at half time, while the arc follows plain time and stands
  // at its full height of 2.
  ExpectVec(t.Position(), {7.5f, 2, 0});   // eased ahead, still at the top of the arc
}

TEST_F(TweenKindsTest, ValueTweensReportEveryStep) {
  std::vector<float> fills;
  Vec2 v2{0, 0};
  Vec3 v3{0, 0, 0};
  Color color = Color::White();
  float f = 2;
  tweens::Float(1, 0, 1, [&](float v) { fills.push_back(v); }).WithEase(Ease::Linear);
  tweens::FloatTo([&] { return f; }, [&](float v) { f = v; }, 4, 1).WithEase(Ease::Linear);
  tweens::Vec2To([&] { return v2; }, [&](Vec2 v) { v2 = v; }, {2, -2}, 1).WithEase(Ease::Linear);
  tweens::Vec3To([&] { return v3; }, [&](Vec3 v) { v3 = v; }, {0, 6, 0}, 1).WithEase(Ease::Linear);
  tweens::ColorTo([&] { return color; }, [&](Color c) { color = c; }, Color::Clear(), 1).WithEase(Ease::Linear);
  rt.RunFor(0.5);
  // One call a frame for 30 frames. The start value itself is not reported: the first call already
  // carries the value of 1/60 s.
  ASSERT_EQ(fills.size(), 30u);
  EXPECT_NEAR(fills.front(), 1 - 1 / 60.0f, 1e-5f);
  EXPECT_NEAR(fills.back(), 0.5f, 1e-5f);
  // The getter supplied the start of 2, so half way to 4 is 3.
  EXPECT_NEAR(f, 3.0f, 1e-5f);
  EXPECT_NEAR(v2.x, 1.0f, 1e-5f);
  EXPECT_NEAR(v2.y, -1.0f, 1e-5f);
  EXPECT_NEAR(v3.y, 3.0f, 1e-5f);
  EXPECT_NEAR(color.r, 0.5f, 1e-5f);
  EXPECT_NEAR(color.a, 0.5f, 1e-5f);
  rt.RunFor(0.5);
  EXPECT_FLOAT_EQ(fills.back(), 0.0f);
  EXPECT_EQ(fills.size(), 60u);
}

TEST_F(TweenKindsTest, MaterialTweensChangeTheSharedMaterialUntilItIsFreed) {
  auto arrows = std::make_shared<Material>("arrows");
  auto paint = std::make_shared<Material>("paint", Color::White());
  tweens::MaterialOffset(arrows, {0, -1}, 2).WithEase(Ease::Linear).WithLoops(-1);
  tweens::MaterialColor(paint, Color::Black(), 1).WithEase(Ease::Linear);
  Tween fade = tweens::MaterialFade(paint, 0, 2).WithEase(Ease::Linear);
  rt.RunFor(0.5);
  EXPECT_NEAR(paint->GetColor().g, 0.5f, 1e-5f);
  // Both tweens run on one material: the colour is half way through its 1 s, the fade a quarter
  // through its 2 s, so alpha is 1 - 0.25.
  EXPECT_NEAR(paint->GetColor().a, 0.75f, 1e-5f);
  rt.RunFor(2.5);
  EXPECT_NEAR(arrows->TextureOffset().y, -0.5f, 1e-4f);  // second loop, from (0, 0) again
  EXPECT_FALSE(fade.IsActive());

  Tween orphan = tweens::MaterialOffset(arrows, {1, 1}, 5);
  // This drops the test's own reference. The tweens on the material must not keep it alive, or the
  // orphan would still be active after the step.
  arrows.reset();
  rt.Step();
  EXPECT_FALSE(orphan.IsActive());
  // Without a material the call still returns a handle, one that is not active.
  EXPECT_FALSE(tweens::MaterialColor(nullptr, Color::Black(), 1).IsActive());
}

TEST_F(TweenKindsTest, CurveCanStandInForTheEase) {
  tweens::LocalMoveX(t, 10, 1).WithEase(AnimationCurve::EaseInOut(0, 0, 1, 1));
  rt.RunFor(0.25);
  // 3/16 - 2/64 = 0.15625 of the 10 units.
  EXPECT_NEAR(t.LocalPosition().x, 1.5625f, 1e-4f);  // 3s^2 - 2s^3 at s = 1/4
  rt.RunFor(0.75);
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 10.0f);
}

}  // namespace
