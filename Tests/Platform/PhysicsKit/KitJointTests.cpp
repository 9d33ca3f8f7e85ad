#include "KitTestWorld.h"

#include <cmath>

#include "Platform/PhysicsKit/KitJoint.h"

using namespace PhysicsKit;

namespace
{
struct RecordingNotify : public UserNotify
{
    bool OnJointBreak(float impulse, void* userData) override
    {
        impulses.push_back(impulse);
        data.push_back(userData);
        return true;
    }
    std::vector<float> impulses;
    std::vector<void*> data;
};
} // namespace

class KitJoints : public KitTestWorld
{
  protected:
    // A box hanging from the world at (0, 2, 0), its centre one metre below.
    template <class Description> Description HangingFromWorld(Actor* box)
    {
        Description d;
        d.actors[0] = box;
        d.localAnchor[0] = Vector3f(0, 1, 0);
        d.localAnchor[1] = Vector3f(0, 2, 0);
        d.localAxis[0] = d.localAxis[1] = Vector3f(0, 0, 1);
        d.localNormal[0] = d.localNormal[1] = Vector3f(1, 0, 0);
        return d;
    }
    RecordingNotify notify;
};

TEST_F(KitJoints, ALockedSixDegreeJointHoldsABodyAgainstGravity)
{
    Actor* box = AddBox(Vector3f(0, 1, 0), true);
    D6JointDescription d = HangingFromWorld<D6JointDescription>(box);
    d.xMotion = d.yMotion = d.zMotion = d.swing1Motion = d.swing2Motion = d.twistMotion = kMotionLocked;
    ASSERT_NE(scene->CreateJoint(d), nullptr);
    Step(50);
    EXPECT_NEAR(box->GetGlobalPosition().y, 1.0f, 0.02f);
    EXPECT_EQ(scene->GetJointCount(), 1);
}

TEST_F(KitJoints, AHingeSwingsAboutItsAxisAndReadsBackItsAngle)
{
    Actor* box = AddBox(Vector3f(0, 1, 0), true);
    RevoluteJointDescription d = HangingFromWorld<RevoluteJointDescription>(box);
    Joint* joint = scene->CreateJoint(d);
    ASSERT_NE(joint, nullptr);
    box->SetLinearVelocity(Vector3f(2, 0, 0));
    Step(5);
    EXPECT_GT(std::fabs(joint->GetAngle()), 0.05f);
    EXPECT_NE(joint->GetVelocity(), 0.0f);
    // The anchor stays where the hinge is: one metre above the centre.
    const Vector3f centre = box->GetGlobalPosition();
    EXPECT_NEAR(Magnitude(centre - Vector3f(0, 2, 0)), 1.0f, 0.02f);
    EXPECT_NEAR(centre.z, 0.0f, 1e-3f);
}

TEST_F(KitJoints, AHingeMotorDrivesTheBodyAtItsTargetSpeed)
{
    Actor* box = AddBox(Vector3f(0, 1, 0), true);
    RevoluteJointDescription d = HangingFromWorld<RevoluteJointDescription>(box);
    d.motor.velTarget = 1.5f;
    d.motor.maxForce = 1000;
    d.flags = kRevoluteMotorEnabled;
    Joint* joint = scene->CreateJoint(d);
    Step(10);
    EXPECT_NEAR(std::fabs(joint->GetVelocity()), 1.5f, 0.1f);
}

TEST_F(KitJoints, ADistanceJointKeepsTheBodyInsideItsBand)
{
    Actor* box = AddBox(Vector3f(0, 1, 0), true);
    DistanceJointDescription d = HangingFromWorld<DistanceJointDescription>(box);
    d.localAnchor[0] = Vector3f(0, 0, 0);
    d.minDistance = 0;
    d.maxDistance = 1.5f;
    d.spring.spring = 500;
    d.spring.damper = 50;
    d.flags = kDistanceMaxEnforced | kDistanceMinEnforced | kDistanceSpringEnabled;
    ASSERT_NE(scene->CreateJoint(d), nullptr);
    Step(100);
    const float distance = Magnitude(box->GetGlobalPosition() - Vector3f(0, 2, 0));
    EXPECT_GT(distance, 1.45f);
    EXPECT_LT(distance, 1.7f);
}

TEST_F(KitJoints, AJointPastItsBreakForceIsReportedOnceAndReleased)
{
    scene->SetUserNotify(&notify);
    Actor* box = AddBox(Vector3f(0, 1, 0), true);
    int tag = 7;
    D6JointDescription d = HangingFromWorld<D6JointDescription>(box);
    d.xMotion = d.yMotion = d.zMotion = d.swing1Motion = d.swing2Motion = d.twistMotion = kMotionLocked;
    d.maxForce = 1.0f; // the box weighs about 9.8 N
    d.userData = &tag;
    ASSERT_NE(scene->CreateJoint(d), nullptr);
    Step(10);
    ASSERT_EQ(notify.impulses.size(), 1u);
    EXPECT_GE(notify.impulses[0], 1.0f);
    EXPECT_EQ(notify.data[0], &tag);
    EXPECT_EQ(scene->GetJointCount(), 0);
    EXPECT_LT(box->GetGlobalPosition().y, 0.9f);
}

TEST_F(KitJoints, ReleasingAnActorLeavesItsJointUnbound)
{
    Actor* box = AddBox(Vector3f(0, 1, 0), true);
    Joint* joint = scene->CreateJoint(HangingFromWorld<RevoluteJointDescription>(box));
    scene->ReleaseActor(*box);
    EXPECT_EQ(joint->GetState(), kJointUnbound);
    EXPECT_EQ(joint->GetActor(0), nullptr);
    Step(2);
    EXPECT_EQ(joint->GetAngle(), 0.0f);
}

TEST_F(KitJoints, ASettingsRoundTripKeepsEveryValueAndRefusesAnotherKind)
{
    Actor* box = AddBox(Vector3f(0, 1, 0), true);
    RevoluteJointDescription d = HangingFromWorld<RevoluteJointDescription>(box);
    d.limitLow.value = -0.5f;
    d.limitHigh.value = 0.7f;
    d.spring.targetValue = 0.25f;
    Joint* joint = scene->CreateJoint(d);
    RevoluteJointDescription back;
    ASSERT_TRUE(joint->SaveToDescription(back));
    EXPECT_EQ(back.limitLow.value, -0.5f);
    EXPECT_EQ(back.limitHigh.value, 0.7f);
    EXPECT_EQ(back.spring.targetValue, 0.25f);
    EXPECT_EQ(back.actors[0], box);
    D6JointDescription other;
    EXPECT_FALSE(joint->SaveToDescription(other));
    joint->LoadFromDescription(other);
    ASSERT_FALSE(output.messages.empty());
    EXPECT_EQ(joint->GetType(), kJointRevolute);
}

TEST_F(KitJoints, AJointWithoutAnyActorIsRefused)
{
    RevoluteJointDescription d;
    EXPECT_EQ(scene->CreateJoint(d), nullptr);
    EXPECT_EQ(output.codes.back(), kErrorInvalidParameter);
}
