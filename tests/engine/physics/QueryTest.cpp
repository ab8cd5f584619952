/*
 * Checks what rays hit and which layers collide, in small scenes whose expected numbers follow
 * from the sizes and positions of the shapes. The ray tests share one scene and vary the mask, the
 * distance and the trigger setting, or change an object and cast again, with or without a physics
 * step in between. The layer tests let a ball fall or rest on a platform, run time forward, and
 * read from its height whether the two met.
 */
#include "PhysicsFixture.h"

#include "engine/core/Screen.h"

namespace physics_test {
namespace {

class RaycastTest : public PhysicsTest {
 protected:
  // Along +z from the origin: a trigger on layer 4, a box on layer 3, a box on
  // layer 0. Along +x: a kinematic body on layer 0 whose part sits on layer 5.
  // Below (0, 10, 20): a mesh ramp rising toward +z, on layer 0.
  void SetUp() override {
    Trigger("trigger", {0, 0, 3}, {1, 1, 1}, 4);
    // Has to stay the second root object created: two tests fetch it as RootObjects()[1].
    StaticBox("near", {0, 0, 5}, {1, 1, 1}, 3);
    StaticBox("far", {0, 0, 10}, {1, 1, 1});
    SceneObject& carrier = Object("carrier", {6, 0, 0});
    carrier.AddComponent<Rigidbody>().SetKinematic(true);
    SceneObject& part = scene.CreateObject("part", &carrier.GetTransform());
    part.SetLayer(5);
    part.AddComponent<BoxCollider>(Vec3{2, 2, 2});
    auto ramp = std::make_shared<CollisionMesh>();
    ramp->vertices = {{-2, 0, 18}, {2, 0, 18}, {2, 2, 22}, {-2, 2, 22}};
    // The index order sets the side the ramp faces. For 0, 2, 1 the edges (4, 2, 4) and (4, 0, 0)
    // have the cross product (0, 16, -8), which points up and back like kRampNormal; 0, 3, 2 gives
    // the same.
    ramp->indices = {0, 2, 1, 0, 3, 2};
    Object("ramp", {0, 0, 0}).AddComponent<MeshCollider>(ramp);
  }
};

// The point and normal are read only when a hit is expected, so the other rows leave them empty.
struct RayCase {
  const char* name;
  Vec3 origin, direction;
  float maxDistance;
  uint32_t mask;
  TriggerQuery triggers;
  const char* expected;  // nullptr: no hit
  Vec3 point, normal;
};

class RaycastCaseTest : public RaycastTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastCaseTest, HitsTheClosestColliderTheMaskAllows) {
  const RayCase& c = GetParam();
  RaycastHit hit;
  const bool found = Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask, hit, c.triggers);
  ASSERT_EQ(found, c.expected != nullptr);
  if (!found) return;
  ASSERT_TRUE(hit.collider);
  EXPECT_EQ(hit.collider->Owner().Name(), c.expected);
  EXPECT_NEAR(Distance(hit.point, c.point), 0.0f, 1e-3f);
  EXPECT_NEAR(Distance(hit.normal, c.normal), 0.0f, 1e-3f);
  // The distance is in world units whatever the length of the direction: the row with direction
  // (0, 0, 2) expects 4.5, not 2.25.
  EXPECT_NEAR(hit.distance, Distance(c.origin, c.point), 1e-3f);
}

constexpr uint32_t kAll = Physics::kAllLayers;
// A mask with one layer's bit set, so L(3) is 8 and L(5) is 32.
constexpr uint32_t L(int layer) { return 1u << layer; }
// At right angles to the slope, which rises 2 over 4 along z: (0, 2, 4) and (0, 4, -2) have the
// dot product 0.
const Vec3 kRampNormal = Normalized(Vec3{0, 4, -2});

// Box sizes are full widths, so a box 1 wide at z = 10 is met at 9.5, and a ray of length 9 stops
// short of it. The part is 2 wide at x = 6 and is met at 5.
INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastCaseTest,
    ::testing::Values(
        RayCase{"TriggersStopRaysByDefault", {0, 0, 0}, {0, 0, 1}, 100, kAll, TriggerQuery::Collide, "trigger", {0, 0, 2.5f}, {0, 0, -1}},
        RayCase{"TriggersCanBeIgnored", {0, 0, 0}, {0, 0, 2}, 100, kAll, TriggerQuery::Ignore, "near", {0, 0, 4.5f}, {0, 0, -1}},
        RayCase{"MaskSkipsOtherLayers", {0, 0, 0}, {0, 0, 1}, 100, L(0), TriggerQuery::Collide, "far", {0, 0, 9.5f}, {0, 0, -1}},
        RayCase{"MaxDistanceEndsTheRay", {0, 0, 0}, {0, 0, 1}, 9, L(0), TriggerQuery::Collide, nullptr, {}, {}},
        RayCase{"EmptyMaskHitsNothing", {0, 0, 0}, {0, 0, 1}, 100, 0, TriggerQuery::Collide, nullptr, {}, {}},
        RayCase{"ZeroDirectionHitsNothing", {0, 0, 0}, {0, 0, 0}, 100, kAll, TriggerQuery::Collide, nullptr, {}, {}},
        RayCase{"BodyPartTestedOnItsOwnLayer", {0, 0, 0}, {1, 0, 0}, 100, L(5), TriggerQuery::Collide, "part", {5, 0, 0}, {-1, 0, 0}},
        RayCase{"BodyLayerDoesNotCountForItsPart", {0, 0, 0}, {1, 0, 0}, 100, L(0), TriggerQuery::Collide, nullptr, {}, {}},
        RayCase{"MeshRamp", {0, 10, 20}, {0, -1, 0}, 20, L(0), TriggerQuery::Collide, "ramp", {0, 1, 20}, kRampNormal}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(RaycastTest, RaysSeeCollidersWhereCodeJustMovedThem) {
  SceneObject& near = *scene.RootObjects()[1];
  near.GetTransform().SetPosition({0, 0, 7});  // no physics step in between
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, L(3), hit));
  EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);

  near.SetLayer(0);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, L(3), hit));
  // Now on layer 0 at 6.5, this box would be hit before the far one if switching it off were not
  // seen at once.
  near.SetActive(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, L(0), hit));
  EXPECT_EQ(hit.collider->Owner().Name(), "far");
}

// Once the world has seen everything, a ray's look is limited to what moved.
TEST_F(RaycastTest, RaysBetweenStepsSeeWhatCodeChangedSince) {
  StepPhysics();
  SceneObject& near = *scene.RootObjects()[1];
  RaycastHit hit;
  // Gives -1 both for a miss and for a hit on some other object, so a negative result means only
  // that this box was not the closest hit.
  auto nearAt = [&](uint32_t mask) {
    return Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, mask, hit) && hit.collider->Owner().Name() == "near"
               ? hit.distance
               : -1.0f;
  };
  near.GetTransform().SetPosition({0, 0, 7});
  EXPECT_NEAR(nearAt(L(3)), 6.5f, 1e-3f);
  EXPECT_NEAR(nearAt(L(3)), 6.5f, 1e-3f);  // nothing new in between

  SceneObject& holder = Object("holder", {0, 0, 0});
  near.GetTransform().SetParent(&holder.GetTransform());
  StepPhysics();
  // Only the parent is written to. The box goes from z = 7 to 8, so its face is at 7.5; a world
  // that watched just the collider's own transform would still answer 6.5.
  holder.GetTransform().SetPosition({0, 0, 1});  // moves the collider below it
  EXPECT_NEAR(nearAt(L(3)), 7.5f, 1e-3f);

  near.SetLayer(0);
  EXPECT_LT(nearAt(L(3)), 0);
  EXPECT_NEAR(nearAt(L(0)), 7.5f, 1e-3f);
}

TEST_F(RaycastTest, ScreenPointRayPicksWhatTheCameraSees) {
  Screen::SetSize(540, 960);
  SceneObject& eye = Object("eye", {0, 0, -10});
  Camera& camera = eye.AddComponent<Camera>();
  RaycastHit hit;
  // (270, 480) is the middle of the 540 by 960 screen, so the ray runs straight along +z. The mask
  // lets it pass the trigger and the near box.
  ASSERT_TRUE(Physics::Raycast(camera.ScreenPointToRay({270, 480}), 200, L(0), hit));
  EXPECT_EQ(hit.collider->Owner().Name(), "far");
}

TEST_F(RaycastTest, KeptHitAnswersGoneOnceItsColliderIsDestroyed) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, L(0), hit));
  hit.collider->Owner().Destroy();
  rt.Step();
  EXPECT_FALSE(hit.collider);
}

// The resting height is the top of what holds the ball plus its radius of 0.5: 0.5 + 0.5 = 1 on
// the platform, -4.5 + 0.5 = -4 on the ground.
struct LayerCase {
  const char* name;
  int ballLayer;
  bool ignoreSixAgainstSix;
  float restY;
  bool touchesPlatform;
};

class LayerCollisionTest : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerCollisionTest, IgnoredLayersPassThroughWithoutContact) {
  const LayerCase& c = GetParam();
  // The rule below finds the layer by this name, so the name has to be set first.
  rt.GetLayers().SetName(6, "Chain");
  if (c.ignoreSixAgainstSix) Physics::IgnoreLayerCollision("Chain", "Chain");
  StaticBox("platform", {0, 0, 0}, {4, 1, 4}, 6);
  StaticBox("ground", {0, -5, 0}, {20, 1, 20});
  Rigidbody& ball = Ball("ball", {0, 3, 0}, 0.5f, c.ballLayer);
  Record(ball.Owner());
  rt.RunFor(3.0);
  EXPECT_NEAR(ball.GetTransform().Position().y, c.restY, 0.02f);
  bool touched = false;
  for (const Event& e : log) touched |= e.other == "platform";
  EXPECT_EQ(touched, c.touchesPlatform);
  EXPECT_EQ(Physics::GetIgnoreLayerCollision(6, 6), c.ignoreSixAgainstSix);
}

INSTANTIATE_TEST_SUITE_P(Layers, LayerCollisionTest,
                         ::testing::Values(LayerCase{"SixOnSixIgnored", 6, true, -4.0f, false},
                                           LayerCase{"SixOnSixCollides", 6, false, 1.0f, true},
                                           LayerCase{"OtherLayerStillCollides", 0, true, 1.0f, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// The ball's layer changes, or the static platform's: either way the two stop meeting.
class LayerChangeTest : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LayerChangeTest, ChangingALayerAtRunTimeChangesWhatCollides) {
  const bool platformChanges = GetParam();
  world.IgnoreLayerCollision(6, 6);
  SceneObject& platform = StaticBox("platform", {0, 0, 0}, {4, 1, 4}, platformChanges ? 0 : 6);
  Rigidbody& ball = Ball("ball", {0, 1, 0}, 0.5f, platformChanges ? 6 : 0);
  rt.RunFor(1.0);
  EXPECT_NEAR(ball.GetTransform().Position().y, 1.0f, 0.02f);
  (platformChanges ? platform : ball.Owner()).SetLayer(6);
  // The ball already rests on the platform when the layer changes, so the existing contact has to
  // end too. This test lays no ground, and -2 is well below the platform's underside at -0.5.
  rt.RunFor(1.0);
  EXPECT_LT(ball.GetTransform().Position().y, -2.0f);  // fell through the platform
}

INSTANTIATE_TEST_SUITE_P(Layers, LayerChangeTest, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "PlatformChanges" : "BallChanges"; });

}  // namespace
}  // namespace physics_test
