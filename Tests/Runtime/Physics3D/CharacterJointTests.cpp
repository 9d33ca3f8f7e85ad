// The character joint's limits, their clamps and swaps, and its drive orientation.
#include "BodyTestHelpers.h"
#include "PhysicsTestFixture.h"

#include <cmath>

#include "Platform/PhysicsKit/KitJoint.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Physics3D/Joints/CharacterJoint.h"

namespace
{
// Builds a limb with a rigid body and a character joint, then compares what the component stores
// with the description its kit joint saves. The component keeps limits in degrees, while the kit
// description holds radians, so most checks cross that conversion. The tests set limits or a
// target rotation through the component and read back either the getters or the description.
// Reading the description needs a live kit joint, and one test deactivates the object to show what
// happens without it.
PhysicsKit::D6JointDescription KitOf(const CharacterJoint& joint)
{
    PhysicsKit::D6JointDescription d;
    EXPECT_TRUE(joint.GetKitJoint() && joint.GetKitJoint()->SaveToDescription(d));
    return d;
}

void ExpectSameRotation(const Quaternionf& a, const Quaternionf& b)
{
    // q and -q are one rotation.
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // For unit quaternions the absolute dot is the cosine of half the angle between them, so
    // 0.9999 still admits about 1.6 degrees of difference.
    EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-4f);
}
} // namespace

class CharacterJointTest : public PhysicsTest
{
  protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        StartClasses();
    }
    CharacterJoint& MakeLimb()
    {
        Norvo::GameObject& limb = MakeObject("Limb", Vector3f(0, 1, 0), "Rigidbody", "CharacterJoint");
        return *limb.QueryComponent<CharacterJoint>();
    }
};

TEST_F(CharacterJointTest, ANewJointHasItsDefaultLimitsInDegreesAndRadiansForTheKit)
{
    CharacterJoint& joint = MakeLimb();
    EXPECT_EQ(joint.GetLowTwistLimit().limit, -20.0f);
    EXPECT_EQ(joint.GetHighTwistLimit().limit, 70.0f);
    EXPECT_EQ(joint.GetSwing1Limit().limit, 40.0f);
    EXPECT_EQ(joint.GetSwing2Limit().limit, 0.0f);
    const PhysicsKit::D6JointDescription d = KitOf(joint);
    // -20 degrees is -0.349 radians and 70 degrees is 1.222.
    EXPECT_NEAR(d.twistLimitLow.value, -0.349f, 1e-3f);
    EXPECT_NEAR(d.twistLimitHigh.value, 1.222f, 1e-3f);
    EXPECT_EQ(d.xMotion, PhysicsKit::kMotionLocked);
    EXPECT_EQ(d.twistMotion, PhysicsKit::kMotionLimited);
    EXPECT_EQ(d.slerpDrive.spring, 50.0f);
}

TEST_F(CharacterJointTest, AReversedTwistRangeSwapsWithItsOwnSoftValues)
{
    CharacterJoint& joint = MakeLimb();
    SoftJointLimit low;
    low.limit = 50;
    low.bounciness = 0.5f;
    SoftJointLimit high;
    high.limit = -30;
    high.spring = 7;
    joint.SetLowTwistLimit(low);
    joint.SetHighTwistLimit(high);
    // Low 50 lies above high -30, so the kit gets -30 as its low end. The spring of 7 moves down
    // with the -30 and the bounciness of 0.5 moves up with the 50.
    const PhysicsKit::D6JointDescription d = KitOf(joint);
    EXPECT_NEAR(d.twistLimitLow.value, Joint::ToRadians(-30), 1e-5f);
    EXPECT_EQ(d.twistLimitLow.spring, 7.0f);
    EXPECT_NEAR(d.twistLimitHigh.value, Joint::ToRadians(50), 1e-5f);
    EXPECT_EQ(d.twistLimitHigh.restitution, 0.5f);
}

TEST_F(CharacterJointTest, TheConsistencyCheckClampsLoadedLimits)
{
    CharacterJoint& joint = MakeLimb();
    SoftJointLimit limit;
    limit.limit = 200;
    joint.SetSwing1Limit(limit);
    limit.limit = -5;
    joint.SetSwing2Limit(limit);
    limit.limit = -400;
    joint.SetLowTwistLimit(limit);
    joint.CheckConsistency();
    EXPECT_EQ(joint.GetSwing1Limit().limit, 180.0f);
    EXPECT_EQ(joint.GetSwing2Limit().limit, 0.0f);
    EXPECT_EQ(joint.GetLowTwistLimit().limit, -180.0f);
}

TEST_F(CharacterJointTest, AZeroTargetRotationIsStoredAsIdentity)
{
    CharacterJoint& joint = MakeLimb();
    // A quaternion of zero length describes no rotation and can't be normalised, hence the
    // fallback to w = 1.
    joint.SetTargetRotation(Quaternionf(0, 0, 0, 0));
    const Quaternionf& target = joint.GetTargetRotation();
    EXPECT_EQ(target.w, 1.0f);
    EXPECT_EQ(target.x, 0.0f);
}

TEST_F(CharacterJointTest, ATargetRotationWithoutAKitJointIsIgnored)
{
    CharacterJoint& joint = MakeLimb();
    joint.GetGameObject()->SetActive(false);
    joint.SetTargetRotation(Quaternionf(0, 1, 0, 0));
    EXPECT_EQ(joint.GetTargetRotation().y, 0.0f);
}

TEST_F(CharacterJointTest, AfterCreationTheDriveOrientationIsTheFrameConjugatingTheInverseBodyRotation)
{
    Norvo::GameObject& limb = MakeObject("Limb", Vector3f(0, 1, 0), "Rigidbody");
    // The four parts give a squared length of 0.95, so they must be normalised before the
    // conjugate can serve as the inverse.
    const Quaternionf r = Normalize(Quaternionf(0.2f, 0.3f, 0.1f, 0.9f));
    // The rotation must be in place before the joint is added, because the joint takes its
    // starting target from the body at creation.
    TransformOf(limb).SetRotation(r);
    Norvo::AddComponentUnchecked(limb, ClassID::kCharacterJoint);
    CharacterJoint& joint = *limb.QueryComponent<CharacterJoint>();
    ExpectSameRotation(joint.GetTargetRotation(), r);
    const Quaternionf c = joint.GetFrameRotation();
    ExpectSameRotation(KitOf(joint).driveOrientation, c * Conjugate(r) * Conjugate(c));
}
