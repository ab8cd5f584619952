/*
 * Checks how a constraint carries an object along with a source object. Switching on captures the
 * object's offset from the source at that moment, and later steps reapply it to the source's new
 * position and rotation, unless an axis is freed, the constraint is off or the source is gone.
 * Tests therefore place things, switch on, move the source and step, in that order.
 */
#include <gtest/gtest.h>

#include "engine/camera/FollowConstraint.h"
#include "engine/runtime/Runtime.h"

using namespace engine;

namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(glm::distance(a, b), 0.0f, tolerance)
      << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

class FollowConstraintTest : public ::testing::Test {
 protected:
  FollowConstraintTest() {
    // The source starts at the origin, so this position is also the offset that a plain SwitchOn
    // captures.
    rigObject.GetTransform().SetPosition({0, 8, -10});
    constraint.SetSource(&source);
  }

  Runtime rt;
  Scene& scene = rt.Scenes().CreateScene("Test");
  SceneObject& source = scene.CreateObject("chain");
  SceneObject& rigObject = scene.CreateObject("rig");
  FollowConstraint& constraint = rigObject.AddComponent<FollowConstraint>();
};

TEST_F(FollowConstraintTest, KeepsTheCapturedOffsetAsTheSourceMovesAndTurns) {
  constraint.SwitchOn();
  source.GetTransform().SetPosition({0, 0, 20});
  rt.Step();
  ExpectNear(rigObject.GetTransform().Position(), {0, 8, 10});

  source.GetTransform().SetEulerAngles({0, 90, 0});  // the road bends right
  rt.Step();
  // The offset {0, 8, -10} turns with the source: at yaw 90 forward is +x, so 10 behind means x =
  // -10, while z is the source's own 20.
  ExpectNear(rigObject.GetTransform().Position(), {-10, 8, 20});  // still 10 behind it
  ExpectNear(rigObject.GetTransform().Forward(), {1, 0, 0});
}

TEST_F(FollowConstraintTest, SwitchedOffTheObjectStaysAndCanBeMoved) {
  constraint.SwitchOn();
  source.GetTransform().SetPosition({0, 0, 20});
  rt.Step();
  constraint.SwitchOff();
  source.GetTransform().SetPosition({0, 0, 40});
  rigObject.GetTransform().SetPosition({0, 50, 10});  // a finish rise
  rt.StepFrames(2);
  ExpectNear(rigObject.GetTransform().Position(), {0, 50, 10});

  // On again: the offset is taken from where things are now.
  constraint.SwitchOn();
  // Source z 40 and object z 10 gave an offset of -30, so the object should land at 50 - 30 = 20.
  source.GetTransform().SetPosition({0, 0, 50});
  rt.Step();
  ExpectNear(rigObject.GetTransform().Position(), {0, 50, 20});

  // Or with a given offset.
  constraint.SwitchOnWithOffset({0, 3, -4}, kIdentity);
  rt.Step();
  ExpectNear(rigObject.GetTransform().Position(), {0, 3, 46});
}

TEST_F(FollowConstraintTest, FreeAxesAreLeftToOtherCode) {
  constraint.constrainY = false;
  constraint.constrainRotation = false;
  constraint.SwitchOn();
  rigObject.GetTransform().SetEulerAngles({20, 0, 0});
  source.GetTransform().SetPosition({1, 5, 20});
  rigObject.GetTransform().SetPosition({0, 12, -10});  // its own height follow
  rt.Step();
  // x = 0 + 1 and z = -10 + 20 follow the source, while y keeps its 12 although the source rose to
  // 5.
  ExpectNear(rigObject.GetTransform().Position(), {1, 12, 10});
  EXPECT_NEAR(rigObject.GetTransform().EulerAngles().x, 20.0f, 1e-3f);
}

TEST_F(FollowConstraintTest, ADestroyedSourceLeavesTheObjectWhereItIs) {
  constraint.SwitchOn();
  source.Destroy();
  rt.StepFrames(2);
  ExpectNear(rigObject.GetTransform().Position(), {0, 8, -10});
}

}  // namespace
