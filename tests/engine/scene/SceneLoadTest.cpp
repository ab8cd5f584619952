/*
 * Checks how scenes are loaded, unloaded and searched through one Runtime. The fixture registers a
 * builder function per scene and logs each load event as its name and mode. A load request only
 * takes effect in a later Step(), so the tests step the runtime before they look at the outcome.
 */
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Marker : Component {
  int destroyed = 0;
};

class SceneLoadTest : public ::testing::Test {
 protected:
  SceneLoadTest() {
    // The position in this list is the build index: Game is 0, Level1 is 1 and Level2 is 2, the
    // numbers the tests pass to load and unload.
    rt.Scenes().SetBuildList({"Game", "Level1", "Level2"});
    rt.Scenes().Register("Game", [](Scene& s) { s.CreateObject("hub").AddComponent<Marker>(); });
    rt.Scenes().Register("Level1", [](Scene& s) { s.CreateObject("road"); });
    rt.Scenes().Register("Level2", [](Scene& s) { s.CreateObject("road2"); });
    rt.Scenes().SceneLoaded().Subscribe([this](const SceneLoadedEvent& e) {
      loads.push_back(e.scene->Name() + (e.mode == LoadSceneMode::Single ? ":single" : ":additive"));
    });
  }
  Runtime rt;
  std::vector<std::string> loads;
};

TEST_F(SceneLoadTest, LoadsCompleteOnALaterFrame) {
  bool done = false;
  rt.Scenes().LoadScene("Game", LoadSceneMode::Single).OnCompleted([&] { done = true; });
  EXPECT_FALSE(done);
  EXPECT_EQ(rt.Scenes().GetSceneByName("Game"), nullptr);
  rt.Step();
  EXPECT_TRUE(done);
  ASSERT_NE(rt.Scenes().GetSceneByName("Game"), nullptr);
  EXPECT_EQ(rt.Scenes().GetSceneByName("Game")->BuildIndex(), 0);
}

TEST_F(SceneLoadTest, AdditiveKeepsOthersAndSingleReplacesAllButSurvivors) {
  // No scene is requested here, yet the log checked below begins with Game:single: starting and
  // stepping the runtime brings up build index 0.
  rt.Start();
  rt.Step();
  rt.Scenes().LoadScene(1, LoadSceneMode::Additive);
  rt.Step();
  EXPECT_EQ(rt.Scenes().LoadedSceneCount(), 2);
  EXPECT_EQ(rt.Scenes().ActiveScene()->Name(), "Game");
  EXPECT_EQ(rt.Scenes().GetSceneByName("Level1")->RootObjects().front()->Name(), "road");

  SceneObject& keeper = rt.Scenes().GetSceneByName("Game")->CreateObject("keeper");
  rt.Scenes().MarkSurvivesLoads(keeper);
  // Weak references do not keep their targets alive, so they show what the next load destroys.
  Weak<SceneObject> keep(keeper);
  Weak<Marker> hub(FindFirstObjectOfType<Marker>());
  ASSERT_TRUE(hub);

  rt.Scenes().LoadScene("Game", LoadSceneMode::Single);
  rt.Step();
  EXPECT_EQ(rt.Scenes().LoadedSceneCount(), 1);
  // The old Game goes away even though a scene of the same name replaces it, so the Marker found
  // below is a new one.
  EXPECT_FALSE(hub);
  EXPECT_TRUE(keep);
  EXPECT_NE(FindFirstObjectOfType<Marker>(), nullptr);
  EXPECT_EQ(loads, (std::vector<std::string>{"Game:single", "Level1:additive", "Game:single"}));
}

TEST_F(SceneLoadTest, UnloadByBuildIndexDestroysTheScene) {
  rt.Scenes().LoadScene("Level2", LoadSceneMode::Additive);
  rt.Step();
  Weak<Scene> level(rt.Scenes().GetSceneByName("Level2"));
  rt.Scenes().UnloadScene(2);
  rt.Step();
  EXPECT_FALSE(level);
  EXPECT_EQ(rt.Scenes().LoadedSceneCount(), 0);
}

TEST_F(SceneLoadTest, FindSeesInactiveObjectsOnlyWhenAsked) {
  // CreateScene() gives a usable scene at once, so no step is needed.
  Scene& s = rt.Scenes().CreateScene("Temp");
  SceneObject& o = s.CreateObject("hidden");
  o.AddComponent<Marker>();
  o.SetActive(false);
  EXPECT_EQ(FindFirstObjectOfType<Marker>(), nullptr);
  EXPECT_NE(FindFirstObjectOfType<Marker>(true), nullptr);
}

}  // namespace
