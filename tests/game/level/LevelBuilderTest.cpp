/*
 * Builds small levels from LevelData written in code and checks the scene that BuildLevelScene
 * makes of them: platforms, pieces, finish, road surfaces and repeatability. The fixture registers
 * recording behaviours for a few piece kinds, so each piece built leaves an entry in `built` that
 * the tests compare with expected poses and remaining road. Load runs the builder through the
 * scene registry and has to come before RunPath, which looks up the level's EnvironmentRoot and
 * joins the start stretch to the level's points. The physics test drops balls on the finished
 * road, and the last test compares two builds directly.
 */
#include "engine/graphics/MeshFilter.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/spline/SplinePath.h"
#include "game/content/LevelData.h"
#include "game/flow/Environment.h"
#include "game/level/LevelBuilder.h"
#include "game/flow/LevelLoader.h"
#include "game/flow/PieceBehaviours.h"
#include "game/flow/ProjectLayers.h"
#include "game/flow/RoadPath.h"
#include "game/flow/SplineManager.h"
#include "game/flow/StartRoad.h"

#include "support/GameTestSupport.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>

using namespace game;
using engine::SceneObject;
using engine::Vec3;

namespace {

::testing::AssertionResult Near(const Vec3& actual, const Vec3& expected, float tolerance = 0.05f) {
  // The tolerance is the straight-line distance between the points, not a limit per axis.
  if (engine::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Sets only the points, so the platform has no spline of its own.
PlatformData Markers(std::vector<Vec3> points) { return PlatformData{.points = std::move(points)}; }

// `at` is the distance along the road, `x` the sideways offset, `y` the height and `yaw` a turn in
// degrees; the remaining fields keep their defaults.
PieceData Piece(const std::string& kind, float at, float x = 0, float y = 0, float yaw = 0) {
  PieceData p;
  p.kind = kind;
  p.tag = "Untagged";
  p.at = at;
  p.x = x;
  p.y = y;
  p.yaw = yaw;
  return p;
}

// The finish keeps its defaults; a test that cares about it sets it on the returned level.
LevelData Level(std::vector<PlatformData> platforms, std::vector<PieceData> pieces = {}) {
  LevelData level;
  level.id = "test";
  level.platforms = std::move(platforms);
  level.pieces = std::move(pieces);
  return level;
}

// What a piece builder was handed.
struct Built {
  // Not owned: the object belongs to the loaded level scene, so the entry should not be followed
  // after that scene is unloaded.
  SceneObject* piece;
  float at;
  // Road left from the piece to the end, not the whole length: a piece at 10 on a road of 100 gets
  // 90.
  float roadLength;
  SceneObject* root;
};

class LevelBuilderTest : public game_test::GameTest {
 protected:
  LevelBuilderTest() {
    // The registry outlives a single test, so it is emptied first; only the kinds registered below
    // can then be built.
    ClearPieceBehaviours();
    // Finish builders share this registry under "finish:" plus the finish kind. "gem" is left out,
    // which one test relies on.
    for (const char* kind : {"collectable", "slicer", "finish:plain", "finish:bulb"})
      RegisterPieceBehaviour(kind, [this, kind](SceneObject& piece, const PieceData& data, const PieceContext& ctx) {
        built[kind].push_back({&piece, data.at, ctx.roadLength, &ctx.levelRoot});
      });
  }
  // The registered lambdas hold `this`, so they must be gone before the fixture is.
  ~LevelBuilderTest() override { ClearPieceBehaviours(); }

  // Builds the level as its scene "Level1", the way the loader loads it.
  engine::Scene& Load(const LevelData& level) {
    // The level is captured by reference and read when the scene is built, so the caller's
    // LevelData must still exist at that time.
    rt.Scenes().Register(LevelSceneName(1), [&level, this](engine::Scene& s) { BuildLevelScene(s, level, look); });
    rt.Scenes().LoadScene(LevelSceneName(1), engine::LoadSceneMode::Additive);
    // The scene is looked up only after a step, which gives the requested load the chance to
    // complete.
    rt.Step();
    engine::Scene* s = rt.Scenes().GetSceneByName(LevelSceneName(1));
    if (!s) throw std::runtime_error("level scene not loaded");
    return *s;
  }
  EnvironmentRoot& Root(engine::Scene& s) {
    auto* root = s.RootObjects().front()->GetComponent<EnvironmentRoot>();
    if (!root) throw std::runtime_error("no environment root");
    // Collects the platforms, so it has to run before a test reads PlatformInfos.
    root->FindPlatforms();
    return *root;
  }
  // The chain's path as the Game scene's wiring makes it: its own start points, then the level's.
  engine::SplinePath& RunPath() {
    engine::FindFirstObjectOfType<EnvironmentRoot>()->FindPlatforms();
    SceneObject& o = scene.CreateObject("path");
    auto& path = o.AddComponent<engine::SplinePath>();
    // The start points go in before SetSplines adds the level's, which puts the level's first
    // point at index kStartRoadPoints.size().
    for (const Vec3& p : kStartRoadPoints) path.AppendWorldPosition(p);
    auto& manager = o.AddComponent<SplineManager>();
    manager.splinePath = &path;
    manager.SetSplines();
    return path;
  }
  std::vector<Road*> Roads(engine::Scene& s) { return s.RootObjects().front()->GetComponentsInChildren<Road>(); }

  LevelLook look = LevelLook::Make();
  // Keyed by the registered kind, with entries in the order the pieces were built.
  std::map<std::string, std::vector<Built>> built;
};

TEST_F(LevelBuilderTest, TheFirstRootCarriesTheEnvironmentAndOnePlatformPerFileEntryInOrder) {
  PlatformData spline;
  // The outer tangents are left unset; the two inner ones are checked below to arrive unchanged.
  spline.spline = {SplinePointData{.position = {0, 0, 60}, .outTangent = Vec3{0, 0, 8}},
                   SplinePointData{.position = {10, 0, 100}, .inTangent = Vec3{-3, 0, -8}}};
  const LevelData level = Level({Markers({{0, 0, 0}, {0, 0, 20}, {2, 0, 40}}), spline});
  engine::Scene& s = Load(level);

  ASSERT_EQ(s.RootObjects().size(), 1u);
  const auto& platforms = Root(s).PlatformInfos();
  ASSERT_EQ(platforms.size(), 2u);
  ASSERT_EQ(platforms[0]->points.size(), 3u);
  EXPECT_FALSE(platforms[0]->spline);
  EXPECT_TRUE(Near(platforms[0]->points[2]->GetTransform().Position(), {2, 0, 40}));
  engine::SplinePath* own = platforms[1]->spline.Get();
  ASSERT_NE(own, nullptr);
  ASSERT_EQ(own->PointCount(), 2);
  EXPECT_EQ(own->WorldPoint(0).tangentOut, std::optional<Vec3>(Vec3{0, 0, 8}));
  EXPECT_EQ(own->WorldPoint(1).tangentIn, std::optional<Vec3>(Vec3{-3, 0, -8}));

  // The run's path is the start stretch followed by every platform's points.
  engine::SplinePath& path = RunPath();
  // Two start points, three markers and two spline points. Index 4 is therefore the third marker,
  // 2 + 2, at (2, 0, 40).
  EXPECT_EQ(path.PointCount(), 2 + 3 + 2);
  EXPECT_TRUE(Near(path.WorldPoint(4).position, {2, 0, 40}));
}

TEST_F(LevelBuilderTest, PiecesStandAtTheirDistanceFromTheFirstPlatformSidewaysAndTurned) {
  // The start stretch runs on into a straight level along +z: distance `at` is z.
  const LevelData level = Level({Markers({{0, 0, 0}, {0, 0, 100}})},
                                {Piece("collectable", 10, 1.5f), Piece("collectable", 40, -2, 0.5f, 90),
                                 Piece("slicer", 0), Piece("gem", 50)});
  engine::Scene& s = Load(level);
  SceneObject* root = s.RootObjects().front();

  ASSERT_EQ(built["collectable"].size(), 2u);
  const Built& first = built["collectable"][0];
  EXPECT_EQ(first.piece->Name(), "collectable");
  EXPECT_EQ(first.piece->Parent(), root);
  EXPECT_EQ(first.root, root);
  EXPECT_TRUE(Near(first.piece->GetTransform().Position(), {1.5f, 0, 10}));
  EXPECT_TRUE(Near(first.piece->GetTransform().Forward(), {0, 0, 1}, 1e-3f));
  // The road ends at 100 and the piece stands at 10, which leaves 90.
  EXPECT_NEAR(first.roadLength, 90, 0.05f);

  const Built& turned = built["collectable"][1];
  // The offset of -2 is measured across the road and not along the piece's own turned axes, so a
  // yaw of 90 changes only the facing, to +x.
  EXPECT_TRUE(Near(turned.piece->GetTransform().Position(), {-2, 0.5f, 40}));
  EXPECT_TRUE(Near(turned.piece->GetTransform().Forward(), {1, 0, 0}, 1e-3f));
  ASSERT_EQ(built["slicer"].size(), 1u);
  // Distance 0 is the first platform's first point, not the beginning of the start stretch.
  EXPECT_TRUE(Near(built["slicer"][0].piece->GetTransform().Position(), {0, 0, 0}));

  // Nothing builds gems here: none is made.
  for (engine::Transform* child : root->GetTransform().Children()) {
    EXPECT_NE(child->Owner().Name(), "gem");
  }
}

TEST_F(LevelBuilderTest, OnACurvedRoadPiecesRideTheChainsPath) {
  const LevelData level = Level({Markers({{0, 0, 0}, {0, 0, 30}, {15, 0, 60}}), Markers({{16, 0, 61.5f}, {40, 0, 70}})},
                                {Piece("collectable", 45, 1.0f), Piece("collectable", 70, -1.5f)});
  Load(level);
  engine::SplinePath& path = RunPath();
  // Piece distances count from the level's first point while the path also holds the start
  // stretch, so the length of that stretch is added to each `at`.
  const float start = path.DistanceAtPoint(static_cast<int>(kStartRoadPoints.size()));
  for (const Built& b : built["collectable"]) {
    const engine::SplineSample s = path.SampleAtDistance(start + b.at);
    // The record does not keep the sideways offset, so it is recovered from the distance. In
    // straight lines the first platform is about 63.5 long and the gap 1.8, which puts 45 on the
    // first platform and 70 on the second.
    const float x = b.at == 45 ? 1.0f : -1.5f;
    EXPECT_TRUE(Near(b.piece->GetTransform().Position(), s.position + engine::Right(s.Rotation()) * x, 0.02f));
    EXPECT_TRUE(Near(b.piece->GetTransform().Forward(), s.direction, 1e-3f));
  }
}

TEST_F(LevelBuilderTest, TheFinishStandsBeforeTheRoadsEndUnlessTheFileSaysWhere) {
  LevelData level = Level({Markers({{0, 0, 0}, {0, 0, 100}})});
  level.finish.kind = "bulb";
  Load(level);
  ASSERT_EQ(built["finish:bulb"].size(), 1u);
  const Built& finish = built["finish:bulb"][0];
  EXPECT_EQ(finish.piece->Name(), "Finish");
  EXPECT_TRUE(Near(finish.piece->GetTransform().Position(), {0, 0, 100 - kFinishRunOut}));
  // With no position in the file the finish stands kFinishRunOut short of the end, so exactly that
  // much road is left.
  EXPECT_NEAR(finish.roadLength, kFinishRunOut, 0.05f);

  // Both loads use the same scene name, so the first scene has to be gone before the second is
  // looked up.
  rt.Scenes().UnloadScene(LevelSceneName(1));
  rt.Step();
  level.finish = {"plain", 80.0f, {}};
  Load(level);
  ASSERT_EQ(built["finish:plain"].size(), 1u);
  EXPECT_TRUE(Near(built["finish:plain"][0].piece->GetTransform().Position(), {0, 0, 80}));
  // The road is 100 long and the finish stands at 80, leaving 20.
  EXPECT_NEAR(built["finish:plain"][0].roadLength, 20, 0.05f);
}

TEST_F(LevelBuilderTest, RoadLiesUnderEachPlatformAndNotOverTheWaterBetweenDistantOnes) {
  // The second platform starts 1.5 units on (joined); the third 20 units after that (open water).
  const LevelData level = Level({Markers({{0, 0, 0}, {0, 0, 40}}), Markers({{0, 0, 41.5f}, {0, 0, 70}}),
                                 Markers({{0, 0, 90}, {0, 0, 120}})});
  engine::Scene& s = Load(level);
  const auto roads = Roads(s);
  ASSERT_EQ(roads.size(), 3u);
  // Takes the lowest and highest z of the collision mesh, which is the road's extent because these
  // platforms run straight along z.
  auto zRange = [](Road* r) {
    // The surface it collides with; it shows the same stretch in tiles.
    const auto& vertices = r->Owner().GetComponent<engine::MeshCollider>()->Mesh()->vertices;
    const auto [low, high] = std::minmax_element(vertices.begin(), vertices.end(),
                                                 [](const Vec3& a, const Vec3& b) { return a.z < b.z; });
    return std::pair{low->z, high->z};
  };
  EXPECT_NEAR(zRange(roads[0]).first, kStartRoadPoints.back().z, 0.01f);  // on from the start pad
  // The first road runs on past its own end at 40 to the next platform's start, closing the gap of
  // 1.5.
  EXPECT_NEAR(zRange(roads[0]).second, 41.5f, 0.01f);
  EXPECT_NEAR(zRange(roads[1]).first, 41.5f, 0.01f);
  // Here the road stops at its platform's end: the next one starts at 90, and 20 units of water
  // stay open.
  EXPECT_NEAR(zRange(roads[1]).second, 70, 0.01f);
  EXPECT_NEAR(zRange(roads[2]).first, 90, 0.01f);
  EXPECT_TRUE(Near(roads[2]->EndPoint()->GetTransform().Position(), {0, 0, 120}));

  for (Road* r : roads) {
    EXPECT_EQ(r->Owner().Layer(), layers::kRoad);
    auto* collider = r->Owner().GetComponent<engine::MeshCollider>();
    ASSERT_NE(collider, nullptr);
    // A trigger would report contacts without holding anything up.
    EXPECT_FALSE(collider->IsTrigger());
    ASSERT_TRUE(collider->Mesh());
    EXPECT_FALSE(collider->Mesh()->indices.empty());
  }
}

TEST_F(LevelBuilderTest, ABatteryDroppedOnTheRoadComesToRestOnItsSurface) {
  rt.AddSubsystem<engine::PhysicsWorld>();
  const LevelData level = Level({Markers({{0, 0, 0}, {0, 0, 30}, {10, 0, 60}})});
  Load(level);
  auto drop = [&](Vec3 at) {
    SceneObject& ball = scene.CreateObject("battery");
    ball.GetTransform().SetPosition(at);
    ball.AddComponent<engine::SphereCollider>(0.25f);
    ball.AddComponent<engine::Rigidbody>();
    return &ball;
  };
  // Made from the same level data, it gives road poses to drop from without asking the built
  // scene.
  const RoadPath road(level);
  // Near the edge of the lane where the road bends, and just beyond the curb.
  SceneObject* onRoad = drop(road.PoseAt(28, 2.7f, 1.5f).position);
  SceneObject* offRoad = drop(road.PoseAt(28, 4.2f, 1.5f).position);
  // Long enough for both outcomes: under ordinary gravity 1.5 seconds is a free fall of about 11
  // units, so a ball that misses the road is far below -3.
  rt.RunFor(1.5);
  // The centre of a ball of radius 0.25 lying on a surface at height 0 is at 0.25.
  EXPECT_NEAR(onRoad->GetTransform().Position().y, 0.25f, 0.03f);
  EXPECT_LT(offRoad->GetTransform().Position().y, -3.0f);
}

TEST_F(LevelBuilderTest, BuildingTheSameLevelTwiceGivesTheSameScene) {
  const LevelData level = Level({Markers({{0, 0, 0}, {0, 0, 80}, {-20, 0, 160}})}, {Piece("collectable", 30)});
  auto poses = [&](engine::Scene& s) {
    std::vector<Vec3> out;
    for (auto* t : s.RootObjects().front()->GetComponentsInChildren<engine::MeshFilter>())
      out.push_back(t->GetTransform().Position());
    return out;
  };
  // Both scenes are built one after the other in the same runtime, so state carried over from the
  // first build would show up in the second.
  engine::Scene& a = rt.Scenes().CreateScene("a");
  BuildLevelScene(a, level, look);
  engine::Scene& b = rt.Scenes().CreateScene("b");
  BuildLevelScene(b, level, look);
  const auto pa = poses(a), pb = poses(b);
  // Two empty lists would also be equal, so the scene must first prove to hold meshes.
  EXPECT_GT(pa.size(), 10u);  // road and scenery
  // Positions are compared exactly and in hierarchy order, so a changed order of creation fails as
  // well.
  EXPECT_EQ(pa, pb);
}

}  // namespace
