/*
 * Loads levels through the loader over three small registered scenes and watches the channel that
 * announces a finished load. The level system lists four levels, one more than there are scenes,
 * which gives the fallback test its case. The fixture's subscriber counts the announcements and
 * notes how many platforms were gathered at that moment. A load normally takes a frame, so most
 * tests call the loader, step and then check.
 */
#include "engine/spline/SplinePath.h"
#include "game/flow/Environment.h"
#include "game/flow/Level.h"
#include "game/flow/LevelLoader.h"
#include "game/flow/LevelSystem.h"
#include "game/flow/SplineManager.h"

#include "support/GameTestSupport.h"

using namespace game;
using engine::Vec3;

namespace {

// A level scene whose root carries the environment root and two platforms:
// marker points A, B, C, then a spline P, Q.
void BuildLevel(engine::Scene& s, float x) {
  auto& root = s.CreateObject("root");
  root.AddComponent<EnvironmentRoot>();
  auto& first = s.CreateObject("platform1", &root.GetTransform());
  auto& markers = first.AddComponent<PlatformInfo>();
  for (float z : {0.0f, 10.0f, 20.0f}) {
    auto& p = s.CreateObject("marker", &first.GetTransform());
    p.GetTransform().SetPosition({x, 0, z});
    markers.points.emplace_back(&p);
  }
  auto& second = s.CreateObject("platform2", &root.GetTransform());
  // This platform is given no marker points; its two points come from the spline on the same
  // object.
  auto& path = second.AddComponent<engine::SplinePath>();
  path.AppendWorldPosition({x, 0, 30});
  path.AppendWorldPosition({x, 0, 40});
  second.AddComponent<PlatformInfo>();
}

class LevelLoaderTest : public game_test::GameTest {
 protected:
  LevelLoaderTest() {
    auto& scenes = rt.Scenes();
    scenes.SetBuildList({"Game", "Level1", "Level2", "Level3"});
    for (int n = 1; n <= 3; ++n)
      scenes.Register(LevelSceneName(n), [n](engine::Scene& s) { BuildLevel(s, static_cast<float>(n)); });
    levels.levels.resize(1);
    for (int i = 0; i < 4; ++i) levels.levels[0].levels.push_back(&rt.Assets().Create<GameLevel>("level"));
    loader.levelSystem = &levels;
    loader.onNextLevelLoaded = Channel("onLevelLoaded");
    loader.onNextLevelLoaded->Subscribe([this] {
      ++loads;
      // Read inside the handler, because a check made after the step could not tell whether the
      // platforms were gathered before or after the announcement.
      auto* root = loader.CurrentLevelElements()->GetEnvironmentRoot();
      platformsWhenRaised = root ? root->PlatformInfos().size() : 0;
    });
    // Activated last, once the level lists and the loader's fields are filled in.
    rt.Assets().ActivateAll();
  }
  GameLevelSystem& levels = rt.Assets().Create<GameLevelSystem>();
  LevelLoader& loader = rt.Assets().Create<LevelLoader>();
  int loads = 0;
  size_t platformsWhenRaised = 0;
};

TEST_F(LevelLoaderTest, LoadsTheSceneOfTheCurrentIndexWithPlatformsGathered) {
  // Chapter and level count from 0 while scene names count from 1, so level 1 here loads "Level2"
  // and LevelIndex gives 2.
  levels.SetLevel(0, 1);
  loader.LoadFirstLevel();
  EXPECT_EQ(loads, 0);  // the load completes on a later frame
  rt.Step();
  EXPECT_EQ(loads, 1);
  EXPECT_NE(rt.Scenes().GetSceneByName("Level2"), nullptr);
  EXPECT_EQ(platformsWhenRaised, 2u);
  EXPECT_EQ(loader.CurrentLevelElements()->LevelIndex(), 2);
  EXPECT_EQ(loader.CurrentLevel(), levels.levels[0].levels[1]);
}

TEST_F(LevelLoaderTest, AnIndexPastTheBuiltScenesFallsBackToLevelOne) {
  levels.SetLevel(0, 3);  // asks for "Level4", which is not built
  loader.LoadFirstLevel();
  rt.Step();
  EXPECT_EQ(loads, 1);
  EXPECT_NE(rt.Scenes().GetSceneByName("Level1"), nullptr);
  // Reports the scene that was really loaded, not the one asked for.
  EXPECT_EQ(loader.CurrentLevelElements()->LevelIndex(), 1);
}

TEST_F(LevelLoaderTest, AnAlreadyLoadedLevelIsAnnouncedAtOnce) {
  rt.Scenes().LoadScene("Level1", engine::LoadSceneMode::Additive);
  rt.Step();
  loader.LoadFirstLevel();
  // No step comes before this check: with the scene already there, the announcement is made inside
  // the call.
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(loader.CurrentLevelElements()->LevelIndex(), 0);  // the 0-based index on this path
}

TEST_F(LevelLoaderTest, RestartKeepsProgressAndNextAdvancesFirst) {
  // Moving to the next level goes back to the "Game" scene, so an empty one has to be registered.
  rt.Scenes().Register("Game", [](engine::Scene&) {});
  loader.RestartLevel();
  rt.Step();
  EXPECT_EQ(levels.CurrentLevelIndex(), 0);
  loader.LoadNextLevel();
  // The index moves within the call, while the scene change waits for the step.
  EXPECT_EQ(levels.CurrentLevelIndex(), 1);
  rt.Step();
  EXPECT_EQ(rt.Scenes().ActiveScene()->Name(), "Game");
}

TEST_F(LevelLoaderTest, PathHoldsTheDesignersPointsThenThePlatformsInOrder) {
  auto& holder = scene.CreateObject("path");
  auto& path = holder.AddComponent<engine::SplinePath>();
  path.AppendWorldPosition({0, 0, -10});
  auto& manager = holder.AddComponent<SplineManager>();
  manager.splinePath = &path;
  manager.onLevelLoaded = loader.onNextLevelLoaded;
  rt.Step();  // the manager subscribes before its first frame
  loader.LoadFirstLevel();
  rt.Step();
  // One designer's point, three markers and two spline points.
  ASSERT_EQ(path.PointCount(), 6);
  const float zs[] = {-10, 0, 10, 20, 30, 40};
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(path.WorldPoint(i).position.z, zs[i]) << i;
  // The points run from z = -10 to 40, a span of 50, so the length already includes the platforms
  // without a further step.
  EXPECT_GT(path.Length(), 49.0f);  // rebuilt at once
}

}  // namespace
