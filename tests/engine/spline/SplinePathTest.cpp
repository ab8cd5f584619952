#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/runtime/Runtime.h"
#include "engine/spline/SplinePath.h"

using namespace engine;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

class SplinePathTest : public ::testing::Test {
 protected:
  SplinePath& NewPath() { return scene.CreateObject("path").AddComponent<SplinePath>(); }
  static SplinePoint Marker(Vec3 p) {
    SplinePoint s;
    s.position = p;
    return s;
  }

  Runtime rt;
  Scene& scene = rt.Scenes().CreateScene("Test");
};

TEST_F(SplinePathTest, StraightMarkersMeasureTheLineAndNeverOvershoot) {
  // Uneven spacing is where uniform Catmull-Rom would swing back past the points.
  SplinePath& path = NewPath();
  for (float z : {0.0f, 1.0f, 10.0f, 10.5f, 30.0f}) path.AppendLocalPoint(Marker({0, 0, z}));

  EXPECT_NEAR(path.Length(), 30.0f, 1e-3f);
  for (float d : {0.0f, 0.4f, 3.7f, 10.2f, 17.0f, 30.0f}) {
    const SplineSample s = path.SampleAtDistance(d);
    EXPECT_NEAR(s.position.z, d, 1e-3f) << "at distance " << d;
    EXPECT_NEAR(s.position.x, 0.0f, 1e-5f);
    EXPECT_NEAR(s.direction.z, 1.0f, 1e-5f);
    EXPECT_NEAR(s.up.y, 1.0f, 1e-5f);  // no normals: world up
  }
  EXPECT_NEAR(path.DistanceAtPoint(2), 10.0f, 1e-3f);
  EXPECT_EQ(path.Sample(-1.0f).position, path.Sample(0.0f).position);
  EXPECT_EQ(path.Sample(2.0f).position, path.Sample(1.0f).position);
}

TEST_F(SplinePathTest, CircleFromMarkerPointsHasTheCircumference) {
  constexpr float r = 10.0f;
  constexpr int n = 32;
  SplinePath& path = NewPath();
  for (int i = 0; i <= n; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / n;
    path.AppendLocalPoint(Marker({r * std::cos(a), 0, r * std::sin(a)}));
  }
  EXPECT_NEAR(path.Length(), 2.0f * kPi * r, 1e-4f * 2.0f * kPi * r);
  // The open ends too: they leave along the bend, not along their chord.
  for (float f = 0.0f; f <= 1.0f; f += 0.01f) {
    const SplineSample s = path.Sample(f);
    EXPECT_NEAR(glm::length(Vec2(s.position.x, s.position.z)), r, 1e-3f * r) << "at fraction " << f;
    EXPECT_NEAR(glm::dot(s.direction, Normalized(s.position)), 0.0f, 0.005f);  // tangent to the circle
  }
}

TEST_F(SplinePathTest, GivenTangentsAreHonoured) {
  // Four quarter arcs with the usual circle handle length: very nearly a circle.
  constexpr float r = 5.0f;
  const float k = 0.5522847f * r;
  SplinePath& path = NewPath();
  for (int i = 0; i <= 4; ++i) {
    const float a = kPi * 0.5f * static_cast<float>(i);
    const Vec3 p{r * std::cos(a), 0, r * std::sin(a)};
    const Vec3 tangent{-std::sin(a), 0, std::cos(a)};
    SplinePoint s;
    s.position = p;
    s.tangentOut = tangent * k;
    s.tangentIn = -tangent * k;
    path.AppendLocalPoint(s);
  }
  EXPECT_NEAR(path.Length(), 2.0f * kPi * r, 0.001f * 2.0f * kPi * r);
  // Leaving the first point along its tangent, not toward the next point.
  EXPECT_NEAR(path.Sample(0.0f).direction.z, 1.0f, 1e-4f);
  EXPECT_NEAR(path.Sample(0.125f).position.x, r * std::cos(kPi / 4), 0.01f);
}

TEST_F(SplinePathTest, OneSidedTangentsKeepThePathSmooth) {
  // Marker points running into a stretch whose points give only the tangent facing inward.
  SplinePath& path = NewPath();
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{0, 0, 60}, Vec3{6, 0, 110}}) path.AppendLocalPoint(Marker(p));
  SplinePoint a = Marker({6, 0, 120}), b = Marker({0, 0, 160});
  a.tangentOut = Vec3{0, 0, 8};
  b.tangentIn = Vec3{0, 0, -8};
  path.AppendLocalPoint(a);
  path.AppendLocalPoint(b);

  const float at = path.DistanceAtPoint(3);
  const Vec3 before = path.SampleAtDistance(at - 0.01f).direction;
  const Vec3 after = path.SampleAtDistance(at + 0.01f).direction;
  EXPECT_GT(glm::dot(before, after), 0.9999f);  // no kink where the given tangent meets the made one
  EXPECT_GT(after.z, 0.9999f);
  EXPECT_GT(path.Sample(1.0f).direction.z, 0.9999f);  // arrives along -tangentIn
}

TEST_F(SplinePathTest, UpFollowsPointNormals) {
  SplinePath& path = NewPath();
  SplinePoint a = Marker({0, 0, 0}), b = Marker({0, 0, 10});
  a.normal = b.normal = Vec3{1, 1, 0};  // banked 45 degrees
  path.AppendLocalPoint(a);
  path.AppendLocalPoint(b);
  const SplineSample s = path.Sample(0.5f);
  EXPECT_NEAR(s.up.x, std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(s.up.y, std::sqrt(0.5f), 1e-4f);
  const Vec3 forward = Rotate(s.Rotation(), {0, 0, 1});
  EXPECT_NEAR(forward.z, 1.0f, 1e-4f);
}

TEST_F(SplinePathTest, WorldPointsAreStoredInTheObjectsSpace) {
  SplinePath& path = NewPath();
  Transform& t = path.GetTransform();
  t.SetPosition({5, 1, 0});
  t.SetEulerAngles({0, 90, 0});
  t.SetLocalScale({2, 2, 2});

  SplinePoint w;
  w.position = {5, 1, 8};  // 8 ahead in world z = local -x after the turn, halved by the scale
  w.tangentOut = {0, 0, 2};
  w.normal = {0, 0, 1};
  path.AppendWorldPosition({5, 1, 0});
  path.SetWorldPoint(1, w);  // index == count appends

  ASSERT_EQ(path.PointCount(), 2);
  EXPECT_NEAR(path.LocalPoint(1).position.x, -4.0f, 1e-5f);
  EXPECT_NEAR(path.LocalPoint(1).position.z, 0.0f, 1e-5f);
  EXPECT_NEAR(path.LocalPoint(1).tangentOut->x, -1.0f, 1e-5f);
  EXPECT_FALSE(path.LocalPoint(1).tangentIn.has_value());
  EXPECT_NEAR(path.LocalPoint(1).normal.x, -1.0f, 1e-5f);
  const SplinePoint back = path.WorldPoint(1);
  EXPECT_NEAR(glm::distance(back.position, w.position), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(*back.tangentOut, *w.tangentOut), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(back.normal, w.normal), 0.0f, 1e-5f);
  EXPECT_THROW(path.SetWorldPoint(3, w), std::out_of_range);
}

TEST_F(SplinePathTest, ChangesAreSeenByTheNextQuery) {
  SplinePath& path = NewPath();
  path.AppendLocalPoint(Marker({0, 0, 0}));
  path.AppendLocalPoint(Marker({0, 0, 10}));
  EXPECT_NEAR(path.Length(), 10.0f, 1e-4f);

  path.SetLocalPosition(1, {0, 0, 20});
  path.Rebuild();
  EXPECT_NEAR(path.Length(), 20.0f, 1e-4f);
  path.SetLocalPosition(1, {0, 0, 5});  // even without Rebuild()
  EXPECT_NEAR(path.Length(), 5.0f, 1e-4f);

  // Moving the object (here through its parent) moves the path.
  SceneObject& parent = scene.CreateObject("parent");
  path.GetTransform().SetParent(&parent.GetTransform());
  parent.GetTransform().SetPosition({3, 0, 0});
  EXPECT_NEAR(path.Sample(1.0f).position.x, 3.0f, 1e-5f);
}

TEST_F(SplinePathTest, DegeneratePathsAnswerSensibly) {
  SplinePath& path = NewPath();
  path.GetTransform().SetPosition({1, 2, 3});
  EXPECT_EQ(path.Length(), 0.0f);
  EXPECT_EQ(path.Sample(0.5f).position, (Vec3{1, 2, 3}));  // empty: the object itself

  path.AppendWorldPosition({4, 0, 0});
  EXPECT_EQ(path.Length(), 0.0f);
  EXPECT_EQ(path.Sample(0.5f).position, (Vec3{4, 0, 0}));

  path.AppendWorldPosition({4, 0, 0});  // a repeated point adds nothing
  path.AppendWorldPosition({4, 0, 6});
  EXPECT_NEAR(path.Length(), 6.0f, 1e-4f);
  EXPECT_NEAR(path.Sample(0.5f).position.z, 3.0f, 1e-3f);
  EXPECT_FALSE(std::isnan(path.Sample(0.0f).direction.x));
}

}  // namespace
