// A level file's wiring, built by the level builder and fired by a real body
// carried along the road through the physics world.
#include "engine/localization/LocalizationTable.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Label.h"
#include "game/content/JsonReader.h"
#include "game/content/LevelData.h"
#include "game/level/LevelBuilder.h"
#include "game/flow/LevelLoader.h"
#include "game/level/LevelWiring.h"
#include "game/flow/PieceBehaviours.h"
#include "game/flow/PieceKindMark.h"

#include "support/GameTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

using namespace game;
using engine::SceneObject;
using engine::Vec3;

namespace {

// A straight road along +z: distance along the road is z.
const char* kWiredLevel = R"({
  "channels": ["passed"],
  "platforms": [{"points": [[0,0,0],[0,0,100]]}],
  "pieces": [
    {"kind": "sign", "id": "cheer", "term": "T.Ready", "at": 30, "x": -4,
     "raisers": [{"on": "channel", "channel": "passed",
                  "actions": [{"do": "random-text", "terms": ["T.A", "T.B", "T.C"]}]}]},
    {"kind": "sign", "id": "late", "term": "T.Ready", "at": 60, "x": 4},
    {"kind": "trigger-volume", "at": 20,
     "raisers": [{"on": "trigger-enter", "tag": "Battery",
                  "actions": [{"do": "raise", "channel": "passed"}, {"do": "destroy"}]}]},
    {"kind": "trigger-volume", "at": 50,
     "raisers": [{"on": "trigger-enter", "tag": "Battery", "delay": 0.5,
                  "actions": [{"do": "set-text", "target": "late", "term": "T.B"}]}]}
  ],
  "finish": {"kind": "plain"}})";

// Moves its object along +z by a fixed amount every physics step.
class Carrier : public engine::Component {
 public:
  // At 0.3 a step, 60 steps carry a body 18 units, for example from z 10 to z 28.
  float perStep = 0.3f;
  void OnFixedStep() override {
    // Only z changes; the height and sideways place given at creation stay as they are.
    Vec3 p = GetTransform().Position();
    GetTransform().SetPosition({p.x, p.y, p.z + perStep});
  }
};

class LevelWiringTest : public game_test::GameTest {
 protected:
  // The level text is a parameter so that a derived fixture can run the same setup on a different
  // level.
  explicit LevelWiringTest(const char* levelText = kWiredLevel) {
    ClearPieceBehaviours();
    RegisterWiringPieces();
    // The translations are installed before the level is built, so that signs can show their terms
    // from the start.
    table.SetTranslation("T.Ready", "English", "Ready?");
    for (const char* t : {"T.A", "T.B", "T.C"}) table.SetTranslation(t, "English", std::string("text ") + t);
    engine::LocalizationTable::Install(&table);
    ContentErrors errors;
    const auto json = nlohmann::json::parse(levelText);
    level = *ParseLevel(json, "wired.json", "wired", errors);
    EXPECT_TRUE(errors.Empty()) << errors.Format();
    // The lambda reads `level` and `look` from the fixture, which keeps both alive as long as the
    // runtime's tests use the scene.
    rt.Scenes().Register(LevelSceneName(1), [this](engine::Scene& s) { BuildLevelScene(s, level, look); });
    rt.Scenes().LoadScene(LevelSceneName(1), engine::LoadSceneMode::Additive);
    rt.Step();
    levelScene = rt.Scenes().GetSceneByName(LevelSceneName(1));
  }
  ~LevelWiringTest() override {
    // The table is a member of this fixture, so the global pointer to it is cleared before the
    // table is destroyed.
    engine::LocalizationTable::Install(nullptr);
    ClearPieceBehaviours();
  }

  SceneObject& Body(const std::string& tag, float z) {
    SceneObject& o = scene.CreateObject(tag);
    o.SetTag(tag);
    o.GetTransform().SetPosition({0, 0.4f, z});
    o.AddComponent<engine::SphereCollider>(0.25f);
    // Kinematic, so gravity does not pull it down and Carrier alone decides where it goes.
    o.AddComponent<engine::Rigidbody>().SetKinematic(true);
    o.AddComponent<Carrier>();
    return o;
  }
  // The sign labels of the level, nearest to the start first.
  std::vector<engine::Label*> SignLabels() {
    auto labels = levelScene->RootObjects().front()->GetComponentsInChildren<engine::Label>(true);
    // Sorting by z makes the index independent of the order in the hierarchy: in the wired level 0
    // is "cheer" at 30 and 1 is "late" at 60.
    std::sort(labels.begin(), labels.end(), [](engine::Label* a, engine::Label* b) {
      return a->GetTransform().Position().z < b->GetTransform().Position().z;
    });
    return labels;
  }
  void RunSteps(int steps) {
    // Passing exactly the fixed delta makes each step advance the world by one physics step, so
    // distances and times can be worked out from the step count.
    for (int i = 0; i < steps; ++i) rt.Step(engine::Clock::kFixedDelta);
  }

  // Member initialisers run before the constructor's body, so physics and tweens are already in
  // the runtime when the level loads.
  engine::PhysicsWorld& world = rt.AddSubsystem<engine::PhysicsWorld>();
  engine::TweenSystem& tweens = rt.AddSubsystem<engine::TweenSystem>();
  engine::LocalizationTable table;
  LevelLook look = LevelLook::Make();
  LevelData level;
  // Stays null when the scene is not found after loading, which is why tests assert on it before
  // using the labels.
  engine::Scene* levelScene = nullptr;
};

TEST_F(LevelWiringTest, APassingBatteryChangesTheSignOnceAndOtherTagsDoNothing) {
  ASSERT_NE(levelScene, nullptr);
  ASSERT_EQ(SignLabels().size(), 2u);
  engine::Label& cheer = *SignLabels()[0];
  EXPECT_EQ(cheer.Text(), "Ready?");

  // Travels from 10 to 28 through the volume at 20, whose raiser asks for the tag "Battery", and
  // stops short of the one at 50.
  Body("Untagged", 10);
  RunSteps(60);  // 18 units: through the first volume
  EXPECT_EQ(cheer.Text(), "Ready?");

  Body("Battery", 10);
  RunSteps(60);
  // The battery's entry raises "passed", the sign hears it and picks one of its three terms at
  // random, so any of the three texts is right.
  const std::set<std::string> random = {"text T.A", "text T.B", "text T.C"};
  EXPECT_TRUE(random.count(cheer.Text())) << cheer.Text();

  // The volume destroyed itself: a second battery changes nothing more.
  const std::string shown = cheer.Text();
  // Earlier bodies keep moving during these steps. The first battery goes from 28 to 46 to 64 and
  // so enters the volume at 50, but that one sets "late" and leaves "cheer" alone.
  for (int i = 0; i < 10; ++i) {
    Body("Battery", 10);
    RunSteps(60);
  }
  EXPECT_EQ(cheer.Text(), shown);
}

TEST_F(LevelWiringTest, ADelayedSetTextLandsItsDelayAfterTheBatteryEnters) {
  ASSERT_NE(levelScene, nullptr);
  engine::Label& late = *SignLabels()[1];
  // Starts beyond the volume at 20, so the one at 50 is the first it meets.
  SceneObject& battery = Body("Battery", 40);
  // The ball's front reaches the volume (z 49.5) a little after z 49.25.
  double enteredAt = -1;
  // The limit of 10 seconds ends the loop if the body never gets there, and the assertion after it
  // then fails.
  while (enteredAt < 0 && rt.GetClock().Time() < 10) {
    RunSteps(1);
    // The entry is worked out from the ball's front rather than from the trigger. From 40, 31
    // steps of 0.3 lead to 49.3, and 49.3 + 0.25 is the first value past 49.5.
    if (battery.GetTransform().Position().z + 0.25f > 49.5f) enteredAt = rt.GetClock().Time();
  }
  ASSERT_GT(enteredAt, 0);
  // Checks every step up to just short of the delay of 0.5, so a text that changes early is caught
  // at the step where it happens.
  while (rt.GetClock().Time() < enteredAt + 0.45) {
    RunSteps(1);
    ASSERT_EQ(late.Text(), "Ready?") << "too early, at " << rt.GetClock().Time() - enteredAt;
  }
  // Six steps of 0.02 add 0.12 seconds, which takes the time from about 0.46 to 0.58 after the
  // entry, past the delay with a little room.
  RunSteps(6);
  EXPECT_EQ(late.Text(), "text T.B");
}

// The moments that need no body: each raiser destroys the sign named after
// its moment.
const char* kMomentLevel = R"({
  "channels": ["later"],
  "platforms": [{"points": [[0,0,0],[0,0,100]]}],
  "pieces": [
    {"kind": "sign", "id": "created", "at": 60, "x": -4},
    {"kind": "sign", "id": "activated", "at": 61, "x": -4},
    {"kind": "sign", "id": "first-frame", "at": 62, "x": -4},
    {"kind": "sign", "id": "level-loaded", "at": 63, "x": -4},
    {"kind": "sign", "id": "after", "at": 64, "x": -4},
    {"kind": "sign", "id": "deactivated", "at": 65, "x": -4},
    {"kind": "sign", "id": "channel", "at": 66, "x": -4},
    {"kind": "trigger-volume", "at": 80, "x": 20, "raisers": [
      {"on": "created", "actions": [{"do": "destroy", "target": "created"}]},
      {"on": "activated", "actions": [{"do": "destroy", "target": "activated"}]},
      {"on": "first-frame", "actions": [{"do": "destroy", "target": "first-frame"}]},
      {"on": "level-loaded", "actions": [{"do": "destroy", "target": "level-loaded"}]},
      {"on": "after", "delay": 0.5, "actions": [{"do": "destroy", "target": "after"}, {"do": "raise", "channel": "later"}]}]},
    {"kind": "trigger-volume", "at": 80, "x": 30, "raisers": [
      {"on": "channel", "channel": "later", "actions": [{"do": "destroy", "target": "channel"}, {"do": "destroy"}]},
      {"on": "deactivated", "actions": [{"do": "destroy", "target": "deactivated"}]}]}
  ],
  "finish": {"kind": "plain"}})";

class MomentWiringTest : public LevelWiringTest {
 protected:
  // The base constructor loads the level and steps once, so moments tied to loading may have
  // passed before the test body begins.
  MomentWiringTest() : LevelWiringTest(kMomentLevel) {}
  // The moments whose signs are gone: the signs stand one unit apart from 60 on, in this order.
  std::set<std::string> Fired() const {
    // The order has to match the signs' places in the level text, because a sign's z minus 60 is
    // used as the index: the one at 64 is entry 4, "after".
    static const std::vector<std::string> moments = {"created", "activated", "first-frame", "level-loaded",
                                                     "after",   "deactivated", "channel"};
    // Starts with every moment marked as fired and takes out those whose sign still stands.
    std::set<std::string> fired(moments.begin(), moments.end());
    // The kind check keeps out the trigger volumes, whose z of 80 would give index 20 and make
    // at() throw. A sign already asked to be destroyed counts as gone even if it has not been
    // removed yet.
    for (const PieceKindMark* mark : engine::FindObjectsOfType<PieceKindMark>(true))
      if (mark->kind == "sign" && !mark->Owner().IsDestroyRequested())
        fired.erase(moments.at(static_cast<size_t>(std::lround(mark->GetTransform().Position().z)) - 60));
    return fired;
  }
};

}  // namespace

TEST_F(MomentWiringTest, EachMomentOfThePiecesLifeComesFromTheLevelFile) {
  ASSERT_NE(levelScene, nullptr);
  // These four need neither a delay nor another piece's action.
  const std::set<std::string> atOnce = {"created", "activated", "first-frame", "level-loaded"};
  RunSteps(1);
  EXPECT_EQ(Fired(), atOnce);
  // With the step above this makes 21 steps, 0.42 seconds, still under the delay of 0.5.
  RunSteps(20);  // 0.4 s
  EXPECT_EQ(Fired(), atOnce) << "the delay has not passed";
  // About 0.62 seconds have now passed. The delayed raiser removes "after" and raises "later"; the
  // second volume hears that, removes "channel" and destroys itself, and being switched off fires
  // its "deactivated" raiser.
  RunSteps(10);
  // The channel's own piece destroyed itself on the raise, and so was switched off.
  EXPECT_EQ(Fired(), (std::set<std::string>{"created", "activated", "first-frame", "level-loaded", "after", "channel",
                                            "deactivated"}));
}
