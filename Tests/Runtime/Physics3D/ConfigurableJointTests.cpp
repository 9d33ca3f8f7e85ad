// The configurable joint's mapping onto the six-degree kit joint, its world-space frame and swap.
#include "BodyTestHelpers.h"
#include "PhysicsTestFixture.h"

#include <string>
#include <vector>

#include "Platform/PhysicsKit/KitJoint.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Serialize/TypeTree.h"
#include "Runtime/Physics3D/Joints/ConfigurableJoint.h"

namespace
{
// Reads the settings back from the kit joint, not from the component, so tests see what was really
// sent. Without a kit joint the expectation fails, the read is skipped and an unfilled description
// is returned; the test carries on.
PhysicsKit::D6JointDescription KitOf(const ConfigurableJoint& joint)
{
    PhysicsKit::D6JointDescription d;
    EXPECT_TRUE(joint.GetKitJoint() && joint.GetKitJoint()->SaveToDescription(d));
    return d;
}

// Searches direct children only. The result points into the given tree, so it is valid only while
// that tree lives, and it is null when no name matches.
const TypeTree* Child(const TypeTree& tree, const char* name)
{
    for (const TypeTree& child : tree.m_Children)
        if (child.m_Name == name)
            return &child;
    return nullptr;
}

void ExpectNear(const Vector3f& actual, const Vector3f& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
} // namespace

class ConfigurableJointTest : public PhysicsTest
{
  protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        StartClasses();
    }
    // The Rigidbody is named before the joint, because a joint created without a body makes no kit
    // joint.
    ConfigurableJoint& MakeJoint(const Vector3f& position = Vector3f(0, 0, 0))
    {
        Norvo::GameObject& gameObject = MakeObject("Configured", position, "Rigidbody", "ConfigurableJoint");
        return *gameObject.QueryComponent<ConfigurableJoint>();
    }
};

TEST_F(ConfigurableJointTest, ANewJointIsFreeWithDrivesAndProjectionOff)
{
    const PhysicsKit::D6JointDescription d = KitOf(MakeJoint());
    for (int motion : {d.xMotion, d.yMotion, d.zMotion, d.swing1Motion, d.swing2Motion, d.twistMotion})
        EXPECT_EQ(motion, PhysicsKit::kMotionFree);
    // A drive that is off has type 0, yet its force limit is already the largest finite float and
    // not zero.
    for (const PhysicsKit::D6Drive* drive :
         {&d.xDrive, &d.yDrive, &d.zDrive, &d.swingDrive, &d.twistDrive, &d.slerpDrive})
    {
        EXPECT_EQ(drive->driveType, 0u);
        EXPECT_EQ(drive->forceLimit, 3.4028235e38f);
    }
    EXPECT_EQ(d.projectionMode, 0);
    EXPECT_FLOAT_EQ(d.projectionDistance, 0.1f);
    // 5 degrees in radians: 5 * pi / 180 = 0.0872665.
    EXPECT_NEAR(d.projectionAngle, 0.0872665f, 1e-6f);
}

TEST_F(ConfigurableJointTest, AReversedTwistRangeReachesTheKitInOrder)
{
    ConfigurableJoint& joint = MakeJoint();
    SoftJointLimit low, high;
    // The low limit is above the high one on purpose. The kit must receive them sorted and in
    // radians: 30 * pi / 180 = 0.5236, so -0.5236 comes first.
    low.limit = 30;
    high.limit = -30;
    joint.SetLimit(ConfigurableJoint::kLowAngularXLimit, low);
    joint.SetLimit(ConfigurableJoint::kHighAngularXLimit, high);
    const PhysicsKit::D6JointDescription d = KitOf(joint);
    EXPECT_NEAR(d.twistLimitLow.value, -0.5236f, 1e-4f);
    EXPECT_NEAR(d.twistLimitHigh.value, 0.5236f, 1e-4f);
}

TEST_F(ConfigurableJointTest, ANonZeroRotationDriveModeTurnsTheSlerpDriveOnAndEverySetterResendsAll)
{
    ConfigurableJoint& joint = MakeJoint();
    joint.SetRotationDriveMode(1);
    EXPECT_EQ(KitOf(joint).flags, PhysicsKit::kD6SlerpDrive);
    // An unrelated setter sends the whole description again; if it sent only the motion, or
    // rebuilt the flags from defaults, the slerp flag checked below would be lost.
    joint.SetMotion(ConfigurableJoint::kYMotion, PhysicsKit::kMotionLocked);
    const PhysicsKit::D6JointDescription d = KitOf(joint);
    EXPECT_EQ(d.yMotion, PhysicsKit::kMotionLocked);
    EXPECT_EQ(d.flags, PhysicsKit::kD6SlerpDrive);
    joint.SetRotationDriveMode(0);
    EXPECT_EQ(KitOf(joint).flags, 0u);
}

TEST_F(ConfigurableJointTest, SwappedBodiesPutTheConnectedBodyFirst)
{
    Rigidbody& other = MakeBall(Vector3f(0, 3, 0));
    ConfigurableJoint& joint = MakeJoint();
    joint.SetAnchor(Vector3f(0, 1, 0));
    joint.SetConnectedBody(&other);
    joint.SetSwapBodies(true);
    PhysicsKit::D6JointDescription d = KitOf(joint);
    EXPECT_EQ(d.actors[0], other.GetActor());
    // The anchor is at world y = 1 and the other body at y = 3, so in that body's space it is 1 -
    // 3 = -2. With the swap that frame belongs to actor 0, and the joint's own anchor moves to
    // slot 1.
    ExpectNear(d.localAnchor[0], Vector3f(0, -2, 0));
    ExpectNear(d.localAnchor[1], Vector3f(0, 1, 0));
    // A creation that keeps both actors leaves the read-back frames in their order.
    joint.Create();
    d = KitOf(joint);
    EXPECT_EQ(d.actors[0], other.GetActor());
    ExpectNear(d.localAnchor[0], Vector3f(0, -2, 0));
}

TEST_F(ConfigurableJointTest, AWorldSpaceConfigurationKeepsTheAxisWhenTheBodyTurns)
{
    ConfigurableJoint& joint = MakeJoint();
    joint.SetConfiguredInWorldSpace(true);
    Transform& transform = *static_cast<Transform*>(joint.GetGameObject()->GetTransform());
    transform.SetRotation(Quaternionf(0, 0, 0.7071068f, 0.7071068f)); // 90 degrees about z
    Vector3f anchor, axis, normal;
    // With the world-space setting on, the quarter turn is ignored and the axis stays world X.
    joint.GetWorldFrame(anchor, axis, normal);
    ExpectNear(axis, Vector3f(1, 0, 0));
    ExpectNear(normal, Vector3f(0, 1, 0));
    joint.SetConfiguredInWorldSpace(false);
    // With the setting off, the same local X axis is carried round by the body and points along
    // world Y.
    joint.GetWorldFrame(anchor, axis, normal);
    ExpectNear(axis, Vector3f(0, 1, 0));
}

TEST_F(ConfigurableJointTest, ATargetVelocityWithoutAKitJointWaitsForTheNextCreation)
{
    ConfigurableJoint& joint = MakeJoint();
    // Deactivating drops the kit joint, so the velocity set next can only be stored; reactivating
    // creates a joint that must carry it.
    joint.GetGameObject()->SetActive(false);
    joint.SetTargetVelocity(Vector3f(1, 2, 3));
    EXPECT_EQ(joint.GetKitJoint(), nullptr);
    joint.GetGameObject()->SetActive(true);
    ExpectNear(KitOf(joint).driveLinearVelocity, Vector3f(1, 2, 3));
}

TEST_F(ConfigurableJointTest, TheTypeTreeListsTheFieldsInOrderWithDrivesAtVersionTwo)
{
    TypeTree tree;
    GenerateTypeTree(MakeJoint(), tree);
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(child.m_Name.c_str());
    const std::vector<std::string> expectedTail = {
        "m_ProjectionMode", "m_ProjectionDistance", "m_ProjectionAngle", "m_ConfiguredInWorldSpace",
        "m_SwapBodies",     "m_BreakForce",         "m_BreakTorque",     "m_EnableCollision"};
    // Keeps names.end() - 8 below from reaching in front of the first element when the tree is too
    // short.
    ASSERT_GE(names.size(), expectedTail.size());
    // Only the last eight names are compared, so fields added ahead of them leave this check
    // alone, while one added or moved within the tail fails it.
    EXPECT_EQ(std::vector<std::string>(names.end() - 8, names.end()), expectedTail);
    const TypeTree* drive = Child(tree, "m_SlerpDrive");
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(drive->m_Type, "JointDrive");
    EXPECT_EQ(drive->m_Version, 2);
    ASSERT_NE(Child(*drive, "maximumForce"), nullptr);
    // Comparing with the mask itself requires all its bits to be set; a plain non-zero test would
    // pass with just one of them.
    EXPECT_EQ(Child(*drive, "maximumForce")->m_MetaFlag & kSimpleEditorMask, kSimpleEditorMask);
    ASSERT_NE(Child(tree, "m_SecondaryAxis"), nullptr);
}
