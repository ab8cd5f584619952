/*
 * Checks the order in which components get their lifecycle callbacks as objects are made, switched
 * on and off, stepped and destroyed. Probes append their id and the callback's name to one shared
 * log, and most of the tests compare that log with an exact sequence. Creation, activation and
 * deactivation show up in the log during the call that causes them, or when an open batch closes.
 * First-frame calls, updates and the teardown of destroyed objects need a step of the runtime.
 */
#include "engine/runtime/Runtime.h"
#include "engine/scene/Prefab.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Shared by the whole file, so what one test leaves here would reach the next if the fixture did
// not empty it.
std::vector<std::string> g_log;

class Probe : public Component {
 public:
  explicit Probe(std::string id) : id_(std::move(id)) {}
  void OnCreate() override { g_log.push_back(id_ + ".create"); }
  void OnActivate() override { g_log.push_back(id_ + ".activate"); }
  void OnFirstFrame() override { g_log.push_back(id_ + ".first"); }
  void OnUpdate() override { g_log.push_back(id_ + ".update"); }
  void OnDeactivate() override { g_log.push_back(id_ + ".deactivate"); }
  void OnDestroy() override { g_log.push_back(id_ + ".destroy"); }

 private:
  std::string id_;
};

class Quiet : public Component {};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  Runtime rt;
  // Must stay declared after rt: members are initialised in declaration order, and this one is
  // made from rt.
  Scene& scene = rt.Scenes().CreateScene("Test");
};

TEST_F(LifecycleTest, ActiveObjectRunsCreateActivateThenFirstFrameBeforeUpdate) {
  SceneObject& o = scene.CreateObject("a");
  o.AddComponent<Probe>("a");
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.create", "a.activate"}));
  rt.Step();
  rt.Step();
  // The first step gives both first and update, the second only another update.
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.create", "a.activate", "a.first", "a.update", "a.update"}));
}

TEST_F(LifecycleTest, BatchDefersCreationUntilComplete) {
  {
    Lifecycle::Batch batch(rt.GetLifecycle());
    SceneObject& parent = scene.CreateObject("p");
    parent.AddComponent<Probe>("p");
    SceneObject& child = scene.CreateObject("c", &parent.GetTransform());
    child.AddComponent<Probe>("c");
    EXPECT_TRUE(g_log.empty());
  }
  // Depth first: the parent is created and activated before the child is even created.
  EXPECT_EQ(g_log, (std::vector<std::string>{"p.create", "p.activate", "c.create", "c.activate"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnFirstActivationParentFirst) {
  SceneObject& parent = scene.CreateObject("p");
  // Switched off before the probe is added, otherwise the probe would be created at once.
  parent.SetActive(false);
  parent.AddComponent<Probe>("p");
  SceneObject& child = scene.CreateObject("c", &parent.GetTransform());
  child.AddComponent<Probe>("c");
  EXPECT_TRUE(g_log.empty());
  // The child's own switch was never touched; it is inactive through its parent.
  EXPECT_FALSE(child.ActiveInHierarchy());

  parent.SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"p.create", "p.activate", "c.create", "c.activate"}));
  g_log.clear();
  parent.SetActive(false);
  // Deactivation runs child first, the reverse of activation.
  EXPECT_EQ(g_log, (std::vector<std::string>{"c.deactivate", "p.deactivate"}));
  g_log.clear();
  parent.SetActive(true);  // creation happens only once
  EXPECT_EQ(g_log, (std::vector<std::string>{"p.activate", "c.activate"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrame) {
  SceneObject& parent = scene.CreateObject("p");
  parent.AddComponent<Probe>("p");
  SceneObject& child = scene.CreateObject("c", &parent.GetTransform());
  child.AddComponent<Probe>("c");
  rt.Step();
  g_log.clear();
  Weak<SceneObject> weakChild(child);
  parent.Destroy();
  EXPECT_TRUE(weakChild);  // still there until the safe point
  EXPECT_TRUE(g_log.empty());
  rt.Step();
  EXPECT_FALSE(weakChild);
  // Both objects still get the update of the step that removes them. Then come all the
  // deactivations and only after them the destroys, child first in both rounds.
  EXPECT_EQ(g_log, (std::vector<std::string>{"p.update", "c.update", "c.deactivate", "p.deactivate", "c.destroy",
                                             "p.destroy"}));
}

TEST_F(LifecycleTest, DestroyDuringUpdateLoopIsSafe) {
  struct Killer : Component {
    Weak<SceneObject> victim;
    void OnUpdate() override {
      // The weak reference turns false once the victim is gone, so the second step skips this
      // call.
      if (victim) victim->Destroy();
      g_log.push_back("killer.update");
    }
  };
  SceneObject& a = scene.CreateObject("a");
  auto& killer = a.AddComponent<Killer>();
  SceneObject& b = scene.CreateObject("b");
  b.AddComponent<Probe>("b");
  killer.victim = &b;
  rt.Step();
  rt.Step();
  // b still updates in the frame it was asked to go, then never again.
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "b.update"), 1);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "b.destroy"), 1);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "killer.update"), 2);
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotActivated) {
  {
    // Holds creation back until the probe is disabled; without the batch, adding it to an active
    // object would activate it straight away.
    Lifecycle::Batch batch(rt.GetLifecycle());
    SceneObject& o = scene.CreateObject("o");
    o.AddComponent<Probe>("o").SetEnabled(false);
  }
  rt.Step();
  EXPECT_EQ(g_log, (std::vector<std::string>{"o.create"}));
}

TEST_F(LifecycleTest, ComponentWithoutFrameHooksIsNotVisited) {
  scene.CreateObject("q").AddComponent<Quiet>();
  scene.CreateObject("p").AddComponent<Probe>("p");
  rt.Step();
  // Only the Probe counts: Quiet overrides nothing, and neither of them overrides OnFixedStep,
  // hence the zero below.
  EXPECT_EQ(rt.GetLifecycle().VisitedPerFrame(hooks::kUpdate), 1u);
  EXPECT_EQ(rt.GetLifecycle().VisitedPerFrame(hooks::kFixedStep), 0u);
}

TEST_F(LifecycleTest, PrefabCopyIsCreatedAsOneBatch) {
  Prefab prefab{"Thing", [](SceneObject& root) {
                  root.AddComponent<Probe>("root");
                  CreateObject("part", &root.GetTransform()).AddComponent<Probe>("part");
                }};
  SceneObject& copy = Instantiate(prefab);
  EXPECT_EQ(copy.Name(), "Thing");
  EXPECT_EQ(g_log, (std::vector<std::string>{"root.create", "root.activate", "part.create", "part.activate"}));
  g_log.clear();
  // With false as the last argument the copy is built without a single callback.
  Instantiate(prefab, nullptr, false);
  EXPECT_TRUE(g_log.empty());
}

// Asks its object for a Probe as it is destroyed.
class ProbeSeeker : public Component {
 public:
  // The pointer passed in must stay valid until the component is destroyed, as the answer is
  // written through it then.
  explicit ProbeSeeker(Probe** seen) : seen_(seen) {}
  void OnDestroy() override { *seen_ = Owner().GetComponent<Probe>(); }

 private:
  Probe** seen_;
};

// GetComponent remembers its answers; each must still follow the list as it changes.
TEST_F(LifecycleTest, GetComponentFollowsComponentsAddedAndDestroyed) {
  SceneObject& o = scene.CreateObject("o");
  // Asked before a Probe exists, so a remembered miss has to give way once one is added.
  EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
  Quiet& quiet = o.AddComponent<Quiet>();
  Probe& first = o.AddComponent<Probe>("first");
  Probe& second = o.AddComponent<Probe>("second");
  EXPECT_EQ(o.GetComponent<Probe>(), &first);
  // Asking for the base class matches any component, and the earliest added wins.
  EXPECT_EQ(o.GetComponent<Component>(), &quiet);
  first.Destroy();
  rt.Step();
  EXPECT_EQ(o.GetComponent<Probe>(), &second);

  // Torn down with its object, the probe (destroyed first) is gone for those destroyed after it.
  Probe* seen = &second;
  // seen starts out non-null, so finding null at the end proves that OnDestroy ran and wrote it.
  o.AddComponent<ProbeSeeker>(&seen);
  // Makes the lookup remember second just before the teardown, where a stale answer would show.
  ASSERT_EQ(o.GetComponent<Probe>(), &second);
  o.Destroy();
  rt.Step();
  EXPECT_EQ(seen, nullptr);
}

}  // namespace
