#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/runtime/Runtime.h"
#include "engine/spline/SplineFollower.h"

using namespace engine;

namespace {

class SplineFollowerTest : public ::testing::Test {
 protected:
  SplineFollowerTest() { follower.SetPath(&path); }
  void Line(float length) {
    path.ClearPoints();
    path.AppendWorldPosition({0, 0, 0});
    path.AppendWorldPosition({length, 0, 0});
  }

  Runtime rt;
  Scene& scene = rt.Scenes().CreateScene("Test");
  SplinePath& path = scene.CreateObject("path").AddComponent<SplinePath>();
  SplineFollower& follower = scene.CreateObject("rider").AddComponent<SplineFollower>();
};

TEST_F(SplineFollowerTest, MovesAtItsSpeedAlongACurve) {
  // A half circle of radius 10 through marker points.
  for (int i = 0; i <= 16; ++i) {
    const float a = std::numbers::pi_v<float> * static_cast<float>(i) / 16.0f;
    path.AppendWorldPosition({10 * std::cos(a), 0, 10 * std::sin(a)});
  }
  follower.follow = true;
  follower.followSpeed = 6.0f;
  rt.Step();
  const float start = follower.Distance();
  Vec3 previous = follower.GetTransform().Position();
  float travelled = 0.0f;
  float slowest = 1e9f, fastest = 0.0f;
  for (int frame = 0; frame < 240; ++frame) {  // 4 s, about 24 of the 31.4 units
    rt.Step();
    const Vec3 now = follower.GetTransform().Position();
    const float step = glm::distance(now, previous);
    slowest = std::min(slowest, step);
    fastest = std::max(fastest, step);
    travelled += step;
    previous = now;
  }
  EXPECT_NEAR(follower.Distance() - start, 24.0f, 1e-3f);
  EXPECT_NEAR(travelled, 24.0f, 0.01f);
  EXPECT_NEAR(slowest, 0.1f, 0.001f);  // 6 units/s at 60 frames/s, evenly
  EXPECT_NEAR(fastest, 0.1f, 0.001f);
  // Facing along the path.
  const SplineSample s = path.SampleAtDistance(follower.Distance());
  EXPECT_NEAR(glm::dot(follower.GetTransform().Forward(), s.direction), 1.0f, 1e-4f);
  EXPECT_NEAR(follower.GetTransform().Up().y, 1.0f, 1e-4f);
}

TEST_F(SplineFollowerTest, UsesScaledTimeAndStandsStillWhenNotFollowing) {
  Line(100);
  follower.followSpeed = 10.0f;
  rt.RunFor(1.0);
  EXPECT_EQ(follower.Distance(), 0.0f);

  follower.follow = true;
  Time::SetTimeScale(0.5f);
  rt.RunFor(1.0);
  EXPECT_NEAR(follower.Distance(), 5.0f, 1e-3f);
  EXPECT_NEAR(follower.GetTransform().Position().x, 5.0f, 1e-3f);
  EXPECT_NEAR(follower.Progress(), 0.05f, 1e-5f);
}

TEST_F(SplineFollowerTest, EndReachedOncePerArrival) {
  Line(10);
  int arrivals = 0;
  follower.EndReached().Subscribe([&] { ++arrivals; });
  follower.follow = true;
  follower.followSpeed = 20.0f;
  rt.RunFor(1.0);
  EXPECT_EQ(arrivals, 1);
  EXPECT_TRUE(follower.IsAtEnd());
  EXPECT_FLOAT_EQ(follower.Progress(), 1.0f);

  follower.SetProgress(0.5f);  // leaves the end...
  rt.Step();
  rt.RunFor(1.0);  // ...and comes back
  EXPECT_EQ(arrivals, 2);
}

TEST_F(SplineFollowerTest, KeepsItsDistanceWhenThePathChangesLength) {
  Line(10);
  int arrivals = 0;
  follower.EndReached().Subscribe([&] { ++arrivals; });
  follower.SetDistance(10.0f);
  rt.Step();
  EXPECT_EQ(arrivals, 1);

  // The road is extended (as at level load): the follower stays put and is no longer at the end.
  path.AppendWorldPosition({30, 0, 0});
  path.Rebuild();
  EXPECT_NEAR(follower.Distance(), 10.0f, 1e-4f);
  EXPECT_NEAR(follower.Progress(), 1.0f / 3.0f, 1e-4f);
  follower.follow = true;
  follower.followSpeed = 20.0f;
  rt.Step();
  EXPECT_NEAR(follower.GetTransform().Position().x, 10.0f + 20.0f / 60.0f, 1e-3f);
  rt.RunFor(1.1);
  EXPECT_EQ(arrivals, 2);
}

TEST_F(SplineFollowerTest, SeesAPathEndMovedInTheSameFrame) {
  // A moving anchor drags the end of the path each frame, before the follower runs.
  struct EndDragger : Component {
    SplinePath* path = nullptr;
    float z = 0.0f;
    void OnUpdate() override {
      z += 1.0f;
      path->SetLocalPosition(1, {0, 0, z});
      path->Rebuild();
    }
  };
  path.AppendWorldPosition({0, 0, 0});
  path.AppendWorldPosition({0, 0, 1});
  auto& dragger = scene.CreateObject("anchor").AddComponent<EndDragger>();
  dragger.path = &path;
  // Updated after the dragger, as a follower placed later in the scene would be.
  auto& rider = scene.CreateObject("spark").AddComponent<SplineFollower>();
  rider.SetPath(&path);
  rider.SetProgress(1.0f);
  rider.followSpeed = 1000.0f;  // always catches the end
  rider.follow = true;
  rt.StepFrames(5);
  EXPECT_NEAR(rider.GetTransform().Position().z, 5.0f, 1e-4f);
}

}  // namespace
