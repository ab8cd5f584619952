/*
 * Checks how shared instances are found, created, replaced and forgotten, for scene components,
 * for assets and for the event hub, and when start-up logging is switched off. Tests build scenes
 * in a fresh runtime, ask for the instance and compare both the pointer and the captured log text.
 * Creation, loading and destruction take effect at different moments, so many checks come only
 * after a runtime step.
 */
#include "LogCapture.h"
#include "engine/runtime/Runtime.h"
#include "framework/events/EventManager.h"
#include "framework/events/LogController.h"
#include "framework/events/Singleton.h"
#include "framework/events/SingletonAsset.h"

#include <gtest/gtest.h>

using namespace EventArchitecture;

namespace {

// Counts its awake calls, which lets the tests tell an instance that was set up once from one set
// up twice or not at all.
class Hud : public Singleton<Hud> {
 public:
  int awakened = 0;

 protected:
  void OnAwakeEvent() override { ++awakened; }
};

class SingletonTest : public ::testing::Test {
 protected:
  // Declared before rt and so destroyed after it: lines logged while the runtime shuts down still
  // reach a live capture. Its destructor also switches logging back on for the next test.
  LogCapture log;
  engine::Runtime rt;
};

TEST_F(SingletonTest, InstanceFindsAComponentOnAnInactiveObject) {
  engine::SceneObject& o = rt.Scenes().CreateScene("Game").CreateObject("hud");
  o.SetActive(false);
  Hud& hud = o.AddComponent<Hud>();
  // The object has never been active, so the component has not registered itself. The call to
  // Instance below has to search, and that search must include inactive objects.
  EXPECT_TRUE(Hud::IsInstanceNull());
  EXPECT_EQ(&Hud::Instance(), &hud);
  EXPECT_FALSE(Hud::IsInstanceNull());
  EXPECT_EQ(log.Texts().back(), "[Singleton] Found instance of '" + FullTypeName<Hud>() + "': hud");

  o.SetActive(true);  // its creation step now finds itself registered
  EXPECT_EQ(hud.awakened, 1);
  EXPECT_EQ(&Hud::Instance(), &hud);
}

TEST_F(SingletonTest, InstanceCreatesANamedObjectWhenNoneExists) {
  rt.Scenes().CreateScene("Game");
  Hud& hud = Hud::Instance();
  EXPECT_EQ(hud.Owner().Name(), "[Singleton] " + FullTypeName<Hud>());
  // Already 1 without a step, so the new component has been awakened by the time Instance returns.
  EXPECT_EQ(hud.awakened, 1);
  EXPECT_EQ(log.Texts().back(),
            "[Singleton] An instance of '" + FullTypeName<Hud>() + "' was created: " + hud.Owner().ToString());
  EXPECT_EQ(&Hud::Instance(), &hud);  // found again without searching

  hud.Owner().Destroy();
  rt.Step();
  EXPECT_TRUE(Hud::IsInstanceNull());
  EXPECT_NE(&Hud::Instance(), nullptr);  // searches, then creates anew
}

TEST_F(SingletonTest, ADuplicateIsDestroyedWithItsObjectAndTheFirstStays) {
  rt.Scenes().Register("Game", [](engine::Scene& s) {
    s.CreateObject("first").AddComponent<Hud>();
    s.CreateObject("second").AddComponent<Hud>();
  });
  rt.Scenes().LoadScene("Game", engine::LoadSceneMode::Single);
  rt.Step();
  engine::Scene* game = rt.Scenes().GetSceneByName("Game");
  ASSERT_NE(game, nullptr);
  // One step both loads the scene and removes the duplicate; the object named "second" must go as
  // a whole, not just lose its component.
  ASSERT_EQ(game->RootObjects().size(), 1u);
  EXPECT_EQ(game->RootObjects().front()->Name(), "first");
  EXPECT_EQ(Hud::Instance().Owner().Name(), "first");
  EXPECT_EQ(Hud::Instance().awakened, 1);
}

TEST_F(SingletonTest, SurvivingInstanceMovesToTheRootAndOutlivesASceneLoad) {
  rt.Scenes().Register("Game", [](engine::Scene& s) {
    engine::SceneObject& parent = s.CreateObject("systems");
    s.CreateObject("hud", &parent.GetTransform()).AddComponent<Hud>().dontDestroyLoad = true;
  });
  rt.Scenes().Register("Other", [](engine::Scene& s) { s.CreateObject("road"); });
  rt.Scenes().LoadScene("Game", engine::LoadSceneMode::Single);
  rt.Step();
  engine::Weak<Hud> hud(&Hud::Instance());
  // The component was built under "systems" and must be detached from it, since a child would be
  // destroyed along with its parent when Game is unloaded.
  EXPECT_EQ(hud->Owner().Parent(), nullptr);

  rt.Scenes().LoadScene("Other", engine::LoadSceneMode::Single);
  rt.Step();
  EXPECT_EQ(rt.Scenes().GetSceneByName("Game"), nullptr);
  ASSERT_TRUE(hud);
  EXPECT_EQ(&Hud::Instance(), hud.Get());
  EXPECT_EQ(hud->awakened, 1);
}

class Settings : public SingletonAsset<Settings> {
 public:
  using SingletonAsset<Settings>::SingletonAsset;
};

TEST_F(SingletonTest, AssetSingletonTakesTheFirstAndComplainsAboutZeroOrMany) {
  // The failed look-up is not remembered: once assets exist, the same call below finds one. Only a
  // successful result is kept.
  EXPECT_EQ(Settings::Instance(), nullptr);
  EXPECT_EQ(log.lines.back().text, "Something is wrong. Can't find the object - " + FullTypeName<Settings>() +
                                       ". Make sure it's on the Resources folder.");
  EXPECT_EQ(log.lines.back().level, engine::LogLevel::Error);

  Settings& first = rt.Assets().Create<Settings>("first");
  rt.Assets().Create<Settings>("second");
  EXPECT_EQ(Settings::Instance(), &first);
  EXPECT_EQ(log.lines.back().text,
            "You have more than 1 object of type - " + FullTypeName<Settings>() + ". Choosing first.");
  const size_t lines = log.lines.size();
  EXPECT_EQ(Settings::Instance(), &first);  // kept: no second look-up
  EXPECT_EQ(log.lines.size(), lines);
}

TEST_F(SingletonTest, TheLastHubCreatedIsTheInstanceUntilItIsDestroyed) {
  EXPECT_EQ(EventManager::Instance(), nullptr);
  engine::Scene& game = rt.Scenes().CreateScene("Game");
  game.CreateObject("hub1").AddComponent<EventManager>();
  auto& second = game.CreateObject("hub2").AddComponent<EventManager>();
  EXPECT_EQ(EventManager::Instance(), &second);
  second.Owner().Destroy();
  rt.Step();
  // hub1 still exists, but the instance does not fall back to it; the pointer stays null once the
  // latest hub is gone.
  EXPECT_EQ(EventManager::Instance(), nullptr);  // gone, not dangling
}

// Logs one line at each of two start-up moments, so the captured text shows between which of them
// logging was switched off.
struct StartupProbe : engine::Component {
  void OnCreate() override { engine::Log::Info("created"); }
  void OnFirstFrame() override { engine::Log::Info("first frame"); }
};

TEST_F(SingletonTest, LoggingGoesOffAfterTheFirstSceneIsCreatedAndBeforeItsFirstFrame) {
  LogController::InstallOnFirstSceneLoad(rt);
  rt.Scenes().Register("Game", [](engine::Scene& s) { s.CreateObject("probe").AddComponent<StartupProbe>(); });
  rt.Scenes().LoadScene("Game", engine::LoadSceneMode::Single);
  rt.Step();
  // "first frame" is missing because logging is already off when the probe's first frame runs.
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"created", "Setting up logs"}));
  EXPECT_FALSE(engine::Log::Enabled());

  // Logging is turned on again by hand so that a second switch-off, on the next load, would be
  // visible.
  engine::Log::SetEnabled(true);
  rt.Scenes().LoadScene("Game", engine::LoadSceneMode::Single);
  rt.Step();  // only the first load switches logging off
  EXPECT_TRUE(engine::Log::Enabled());
}

}  // namespace
