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
    // The read-back turns the way the motor drives.
    EXPECT_NEAR(joint->GetVelocity(), 1.5f, 0.1f);
    EXPECT_GT(joint->GetAngle(), 0.1f);
}

TEST_F(KitJoints, AHingeSpringSettlesAtItsTargetAngle)
{
    Actor* box = AddBox(Vector3f(0, 1, 0), true);
    RevoluteJointDescription d = HangingFromWorld<RevoluteJointDescription>(box);
    d.spring.spring = 200;
    d.spring.damper = 20;
    d.spring.targetValue = 0.3f;
    d.flags = kRevoluteSpringEnabled;
    Joint* joint = scene->CreateJoint(d);
    Step(150);
    // Gravity holds it a little short of the target: 9.81 N m x sin(0.3) / 200 is about 0.015 rad.
    EXPECT_NEAR(joint->GetAngle(), 0.285f, 0.02f);
    EXPECT_NEAR(joint->GetVelocity(), 0.0f, 0.02f);
}

TEST_F(KitJoints, AFreeSpinningMotorDrivesButNeverBrakes)
{
    scene->SetGravity(Vector3f(0, 0, 0));
    for (bool freeSpin : {false, true})
    {
        SCOPED_TRACE(freeSpin);
        Actor* box = AddBox(Vector3f(0, 1, 0), true);
        RevoluteJointDescription d = HangingFromWorld<RevoluteJointDescription>(box);
        d.motor.velTarget = 1.0f;
        d.motor.maxForce = 1000;
        d.motor.freeSpin = freeSpin;
        d.flags = kRevoluteMotorEnabled;
        Joint* joint = scene->CreateJoint(d);
        // Turning at 4 rad/s about the pivot: the centre, a metre below it, moves along +x.
        box->SetLinearVelocity(Vector3f(4, 0, 0));
        box->SetAngularVelocity(Vector3f(0, 0, 4));
        Step(10);
        EXPECT_NEAR(joint->GetVelocity(), freeSpin ? 4.0f : 1.0f, 0.2f);
        scene->ReleaseJoint(*joint);
        scene->ReleaseActor(*box);
    }
    // From rest a free-spinning motor still drives up to its target.
    Actor* box = AddBox(Vector3f(0, 1, 0), true);
    RevoluteJointDescription d = HangingFromWorld<RevoluteJointDescription>(box);
    d.motor.velTarget = -1.0f;
    d.motor.maxForce = 1000;
    d.motor.freeSpin = true;
    d.flags = kRevoluteMotorEnabled;
    Joint* joint = scene->CreateJoint(d);
    Step(10);
    EXPECT_NEAR(joint->GetVelocity(), -1.0f, 0.1f);
}

// Each stop bounces with its own restitution: a hinge at 2 rad/s towards one of its stops at -0.3
// and 0.3 rad, without gravity, a quarter of a second later (before it reaches the other stop).
TEST_F(KitJoints, AHingeStopBouncesWithItsOwnRestitution)
{
    scene->SetGravity(Vector3f(0, 0, 0));
    struct Case
    {
        float speed, lowRestitution, highRestitution, minRebound, maxRebound;
    };
    const Case cases[] = {
        {2, 0, 1, 1.6f, 2.1f}, // into the high stop, which bounces
        {2, 1, 0, 0, 0.3f},    // into the high stop, which does not
        {-2, 1, 0, 1.6f, 2.1f},
        {-2, 0.5f, 0, 0.7f, 1.3f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.speed << " " << c.lowRestitution << " " << c.highRestitution);
        Actor* box = AddBox(Vector3f(0, 1, 0), true);
        RevoluteJointDescription d = HangingFromWorld<RevoluteJointDescription>(box);
        d.limitLow.value = -0.3f;
        d.limitLow.restitution = c.lowRestitution;
        d.limitHigh.value = 0.3f;
        d.limitHigh.restitution = c.highRestitution;
        d.flags = kRevoluteLimitEnabled;
        Joint* joint = scene->CreateJoint(d);
        box->SetLinearVelocity(Vector3f(c.speed, 0, 0));
        box->SetAngularVelocity(Vector3f(0, 0, c.speed));
        Step(12);
        const float rebound = -joint->GetVelocity() * (c.speed > 0 ? 1.0f : -1.0f);
        EXPECT_GE(rebound, c.minRebound);
        EXPECT_LE(rebound, c.maxRebound);
        EXPECT_LE(std::fabs(joint->GetAngle()), 0.35f);
        scene->ReleaseJoint(*joint);
        scene->ReleaseActor(*box);
    }
}

// A hinge made half a radian past its stop at 0.1 rad is pushed back at once when hard, over more
// steps when soft; an unset hardness (0) is hard.
TEST_F(KitJoints, AHingeStopPushesBackByItsHardness)
{
    scene->SetGravity(Vector3f(0, 0, 0));
    float angles[3] = {};
    const float hardness[3] = {1.0f, 0.0f, 0.1f};
    for (int i = 0; i < 3; ++i)
    {
        const float start = 0.6f;
        Actor* box = AddBox(Vector3f(std::sin(start), 2 - std::cos(start), 0), true);
        box->SetGlobalOrientation(Quaternionf(0, 0, std::sin(start / 2), std::cos(start / 2)));
        RevoluteJointDescription d = HangingFromWorld<RevoluteJointDescription>(box);
        d.limitLow.value = -0.1f;
        d.limitHigh.value = 0.1f;
        d.limitLow.hardness = d.limitHigh.hardness = hardness[i];
        d.flags = kRevoluteLimitEnabled;
        Joint* joint = scene->CreateJoint(d);
        EXPECT_NEAR(joint->GetAngle(), start, 1e-3f);
        Step(3);
        angles[i] = joint->GetAngle();
        scene->ReleaseJoint(*joint);
        scene->ReleaseActor(*box);
    }
    EXPECT_LT(angles[0], 0.2f);
    EXPECT_NEAR(angles[1], angles[0], 1e-4f);
    EXPECT_GT(angles[2], 0.35f);
    EXPECT_LT(angles[2], 0.6f);
}

// An arm a metre long sticking out along +x from a pivot at (0, 2, 0), turning about z, with its
// twist limited to -0.1..0.1 rad: a hard limit holds it there, a soft one lets gravity take it past
// until the spring carries the arm's weight.
TEST_F(KitJoints, ASoftTwistLimitGivesWayLikeASpring)
{
    for (float spring : {0.0f, 100.0f})
    {
        SCOPED_TRACE(spring);
        Actor* box = AddBox(Vector3f(1, 2, 0), true);
        D6JointDescription d;
        d.actors[0] = box;
        d.localAnchor[0] = Vector3f(-1, 0, 0);
        d.localAnchor[1] = Vector3f(0, 2, 0);
        d.localAxis[0] = d.localAxis[1] = Vector3f(0, 0, 1);
        d.localNormal[0] = d.localNormal[1] = Vector3f(1, 0, 0);
        d.xMotion = d.yMotion = d.zMotion = d.swing1Motion = d.swing2Motion = kMotionLocked;
        d.twistMotion = kMotionLimited;
        d.twistLimitLow.value = -0.1f;
        d.twistLimitHigh.value = 0.1f;
        d.twistLimitLow.spring = d.twistLimitHigh.spring = spring;
        d.twistLimitLow.damping = d.twistLimitHigh.damping = 10;
        Joint* joint = scene->CreateJoint(d);
        Step(150);
        const Quaternionf q = box->GetGlobalOrientation();
        const float turn = std::fabs(2 * std::atan2(q.z, q.w));
        // Past the limit the spring holds the weight: mass x 9.81 x cos(turn) = spring x (turn - 0.1).
        const float expected = spring > 0 ? 0.1f + box->GetMass() * 9.81f * std::cos(turn) / spring : 0.1f;
        EXPECT_NEAR(turn, expected, 0.02f);
        scene->ReleaseJoint(*joint);
        scene->ReleaseActor(*box);
    }
}

// The box hanging from the world with its vertical motion (the joint frame's z) limited to 0.1 m:
// a soft limit lets it sag further until the spring carries its weight.
TEST_F(KitJoints, ASoftLinearLimitGivesWayLikeASpring)
{
    for (float spring : {0.0f, 200.0f})
    {
        SCOPED_TRACE(spring);
        Actor* box = AddBox(Vector3f(0, 1, 0), true);
        D6JointDescription d = HangingFromWorld<D6JointDescription>(box);
        d.xMotion = d.yMotion = d.swing1Motion = d.swing2Motion = d.twistMotion = kMotionLocked;
        d.zMotion = kMotionLimited;
        d.linearLimit.value = 0.1f;
        d.linearLimit.spring = spring;
        d.linearLimit.damping = 20;
        Joint* joint = scene->CreateJoint(d);
        Step(150);
        const float sag = 1.0f - box->GetGlobalPosition().y;
        EXPECT_NEAR(sag, spring > 0 ? 0.1f + box->GetMass() * 9.81f / spring : 0.1f, 0.01f);
        scene->ReleaseJoint(*joint);
        scene->ReleaseActor(*box);
    }
}

// The box held at its anchor with its rotation free, driven towards a half-radian turn (about the
// joint frame's z):
// with the slerp flag the slerp drive turns it there; without it the twist and swing drives act, here
// without a spring, so it stays.
TEST_F(KitJoints, TheSlerpFlagChoosesTheDriveThatTurnsTheBody)
{
    scene->SetGravity(Vector3f(0, 0, 0));
    for (bool slerp : {false, true})
    {
        SCOPED_TRACE(slerp);
        Actor* box = AddBox(Vector3f(0, 1, 0), true);
        D6JointDescription d = HangingFromWorld<D6JointDescription>(box);
        d.xMotion = d.yMotion = d.zMotion = kMotionLocked;
        d.slerpDrive.driveType = kDrivePosition;
        d.slerpDrive.spring = 50;
        d.slerpDrive.damping = 10;
        d.twistDrive.driveType = d.swingDrive.driveType = kDrivePosition;
        d.driveOrientation = Quaternionf(0, 0, std::sin(0.25f), std::cos(0.25f));
        d.flags = slerp ? uint32_t(kD6SlerpDrive) : 0u;
        Joint* joint = scene->CreateJoint(d);
        Step(150);
        const Quaternionf q = box->GetGlobalOrientation();
        EXPECT_NEAR(2 * std::acos(std::min(1.0f, std::fabs(q.w))), slerp ? 0.5f : 0.0f, 0.03f);
        scene->ReleaseJoint(*joint);
        scene->ReleaseActor(*box);
    }
}

// A locked six-degree joint whose body is put a metre and a radian off: projection brings it back
// within its distance (and angle) in one step; without projection Bullet closes only part of the gap.
TEST_F(KitJoints, ProjectionMovesTheBodyBackOntoTheJoint)
{
    scene->SetGravity(Vector3f(0, 0, 0));
    struct Case
    {
        int mode;
        bool positionBack, rotationBack;
    };
    const Case cases[] = {
        {kProjectionNone, false, false},
        {kProjectionPositionOnly, true, false},
        {kProjectionPositionAndRotation, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        Actor* box = AddBox(Vector3f(0, 1, 0), true);
        D6JointDescription d = HangingFromWorld<D6JointDescription>(box);
        d.xMotion = d.yMotion = d.zMotion = d.swing1Motion = d.swing2Motion = d.twistMotion = kMotionLocked;
        d.projectionMode = c.mode;
        Joint* joint = scene->CreateJoint(d);
        box->SetGlobalPosition(Vector3f(1, 1, 0));
        box->SetGlobalOrientation(Quaternionf(0, std::sin(0.5f), 0, std::cos(0.5f)));
        Step(1);
        // The box's anchor, a metre above its centre, against the world's at (0, 2, 0).
        const Quaternionf q = box->GetGlobalOrientation();
        const Vector3f up(2 * (q.x * q.y - q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z), 2 * (q.y * q.z + q.w * q.x));
        const float gap = Magnitude(box->GetGlobalPosition() + up - Vector3f(0, 2, 0));
        const float turn = 2 * std::acos(std::min(1.0f, std::fabs(q.w)));
        if (c.positionBack)
            EXPECT_LE(gap, d.projectionDistance + 1e-3f);
        else
            EXPECT_GT(gap, 0.3f);
        if (c.rotationBack)
            EXPECT_LE(turn, d.projectionAngle + 1e-3f);
        else
            EXPECT_GT(turn, 0.3f);
        scene->ReleaseJoint(*joint);
        scene->ReleaseActor(*box);
    }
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
