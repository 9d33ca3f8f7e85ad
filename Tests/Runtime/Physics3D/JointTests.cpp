// The joint components over real kit joints: frames, connected bodies, break limits, the hinge's,
// fixed and spring joints' own settings, and breaking with "OnJointBreak".
#include "BodyTestHelpers.h"
#include "PhysicsTestFixture.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Platform/PhysicsKit/KitJoint.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Runtime/Objects/Core/ObjectDefines.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Physics3D/Joints/FixedJoint.h"
#include "Runtime/Physics3D/Joints/HingeJoint.h"
#include "Runtime/Physics3D/Joints/SpringJoint.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Runtime/Physics3D/PhysicsWorld.h"
#include "Runtime/Player/Components/DestroyObject.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// 360 degrees in radians, the bound at which hinge limits are clamped.
const float kTwoPi = 6.2831855f;
// Break forces in the order heard. The message handler is a free function with no fixture to write
// to, so the record lives at file level and SetUp has to empty it.
std::vector<float> s_Breaks;
// When set, HearBreak also tries to destroy its own game object. SetUp turns it off again for the
// next test.
bool s_DestroyInsideBreak = false;

// Stands in for a script that hears "OnJointBreak".
class BreakProbe : public Norvo::Component
{
    // The class is registered in RegisterExtraClasses, and tests add it to an object by this class
    // ID, which must not clash with another registered class.
    NORVO_DECLARE_OBJECT_CLASS(BreakProbe, 2057, Norvo::Component)
  public:
    explicit BreakProbe(MemLabel label) : Norvo::Component(label) {}
};
NORVO_IMPLEMENT_OBJECT_CLASS(BreakProbe)

void HearBreak(Object* receiver, int, MessagePayload& payload)
{
    // The force is recorded before the destruction attempt, so a break counts even when that
    // attempt is refused. The cast below holds because the handler is registered for BreakProbe
    // only.
    s_Breaks.push_back(payload.GetFloat());
    if (s_DestroyInsideBreak)
        DestroyObjectWithChecks(static_cast<BreakProbe*>(receiver)->GetGameObject());
}

// The object must already have a T; the lookup result is dereferenced unchecked.
template <class T> T& JointOn(Norvo::GameObject& gameObject)
{
    return *gameObject.QueryComponent<T>();
}

// Reads the hinge's settings back from the kit. A missing kit joint fails the expectation without
// ending the test, and an unfilled description is returned.
PhysicsKit::RevoluteJointDescription RevoluteOf(const Joint& joint)
{
    PhysicsKit::RevoluteJointDescription d;
    EXPECT_TRUE(joint.GetKitJoint() && joint.GetKitJoint()->SaveToDescription(d));
    return d;
}

// The same read-back for spring joints, whose kit counterpart is a distance joint.
PhysicsKit::DistanceJointDescription DistanceOf(const Joint& joint)
{
    PhysicsKit::DistanceJointDescription d;
    EXPECT_TRUE(joint.GetKitJoint() && joint.GetKitJoint()->SaveToDescription(d));
    return d;
}

void ExpectNear(const Vector3f& actual, const Vector3f& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
} // namespace

class JointTest : public PhysicsTest
{
  protected:
    void SetUp() override
    {
        // File-level state outlives a fixture, so it is reset before anything in this set-up can
        // use it.
        s_Breaks.clear();
        s_DestroyInsideBreak = false;
        PhysicsTest::SetUp();
        StartClasses();
    }
    void RegisterExtraClasses() override { NORVO_REGISTER_CLASS(BreakProbe); }
    void RegisterExtraMessageHandlers() override
    {
        // The float parameter type matches HearBreak, which reads its payload with GetFloat.
        RegisterMessageHandler(BreakProbe::kClassID, Messages::kOnJointBreak, &HearBreak, kMessageParamFloat);
    }
    // The Rigidbody is named ahead of the joint, so the joint finds its body when it is created.
    Norvo::GameObject& MakeJointed(const char* jointClass, const Vector3f& position = Vector3f(0, 0, 0))
    {
        return MakeObject("Jointed", position, "Rigidbody", jointClass);
    }
};

TEST_F(JointTest, AnAxisTooShortToUseActsAsX)
{
    Joint& joint = JointOn<HingeJoint>(MakeJointed("HingeJoint"));
    // The second axis is not zero, but its length is only about 0.0014, too short to give a
    // direction, so it is treated like the zero vector.
    for (const Vector3f& axis : {Vector3f(0, 0, 0), Vector3f(0.001f, 0.001f, 0)})
    {
        joint.SetAxis(axis);
        Vector3f anchor, worldAxis, normal;
        joint.GetWorldFrame(anchor, worldAxis, normal);
        ExpectNear(worldAxis, Vector3f(1, 0, 0));
    }
}

TEST_F(JointTest, AnAutoConfiguredConnectedAnchorReadsBackInTheConnectedBodysSpaceOrTheWorld)
{
    Rigidbody& other = MakeBall(Vector3f(3, 0, 0));
    Norvo::GameObject& door = MakeJointed("HingeJoint", Vector3f(1, 2, 0));
    HingeJoint& hinge = JointOn<HingeJoint>(door);
    hinge.SetAnchor(Vector3f(0, 1, 0));
    hinge.SetConnectedBody(&other);
    // The anchor is at (1, 2, 0) + (0, 1, 0) = (1, 3, 0) in the world. Relative to the other body
    // at (3, 0, 0) that is (-2, 3, 0); with no connected body the world position itself is read
    // back.
    ExpectNear(hinge.GetConnectedAnchor(), Vector3f(-2, 3, 0));
    hinge.SetConnectedBody(PPtr<Rigidbody>());
    ExpectNear(hinge.GetConnectedAnchor(), Vector3f(1, 3, 0));
}

TEST_F(JointTest, ConnectingTheOwnBodyIsUndoneByTheNextCheck)
{
    Norvo::GameObject& door = MakeJointed("HingeJoint");
    HingeJoint& hinge = JointOn<HingeJoint>(door);
    hinge.SetConnectedBody(door.QueryComponent<Rigidbody>());
    // The setter does not settle the matter; CheckConsistency is what clears a connection to the
    // joint's own body.
    hinge.CheckConsistency();
    EXPECT_TRUE(hinge.GetConnectedBody().IsNull());
}

TEST_F(JointTest, AnInactiveConnectedBodyCountsAsTheWorld)
{
    Rigidbody& other = MakeBall(Vector3f(3, 0, 0));
    other.GetGameObject()->SetActive(false);
    HingeJoint& hinge = JointOn<HingeJoint>(MakeJointed("HingeJoint"));
    hinge.SetConnectedBody(&other);
    const PhysicsKit::RevoluteJointDescription d = RevoluteOf(hinge);
    // A null second actor means the world, so the second anchor is in world coordinates: (0, 0,
    // 0). Had the inactive body counted, it would be (-3, 0, 0).
    EXPECT_EQ(d.actors[1], nullptr);
    ExpectNear(d.localAnchor[1], Vector3f(0, 0, 0));
}

TEST_F(JointTest, AnInfiniteBreakForceReachesTheKitAsTheLargestFloat)
{
    HingeJoint& hinge = JointOn<HingeJoint>(MakeJointed("HingeJoint"));
    hinge.SetBreakForce(std::numeric_limits<float>::infinity());
    hinge.SetBreakTorque(50);
    EXPECT_EQ(hinge.GetKitJoint()->GetMaxForce(), 3.4028235e38f);
    EXPECT_EQ(hinge.GetKitJoint()->GetMaxTorque(), 50.0f);
    EXPECT_EQ(hinge.GetBreakForce(), std::numeric_limits<float>::infinity());
}

TEST_F(JointTest, SettersOnAnInactiveObjectOnlyStoreUntilTheNextCreation)
{
    Norvo::GameObject& door = MakeJointed("HingeJoint");
    HingeJoint& hinge = JointOn<HingeJoint>(door);
    door.SetActive(false);
    EXPECT_EQ(hinge.GetKitJoint(), nullptr);
    // With no kit joint these calls must neither fail nor create one; the values are read from the
    // kit only after reactivation.
    hinge.SetAnchor(Vector3f(0, 2, 0));
    hinge.SetAxis(Vector3f(0, 1, 0));
    EXPECT_EQ(hinge.GetKitJoint(), nullptr);
    door.SetActive(true);
    ASSERT_NE(hinge.GetKitJoint(), nullptr);
    const PhysicsKit::RevoluteJointDescription d = RevoluteOf(hinge);
    ExpectNear(d.localAnchor[0], Vector3f(0, 2, 0));
    ExpectNear(d.localAxis[0], Vector3f(0, 1, 0));
}

TEST_F(JointTest, AJointWithoutABodyLogsItsNameAndMakesNoKitJoint)
{
    // Capturing starts before the joint is added, because the message is logged during creation.
    LogCapture log;
    Norvo::GameObject& lonely = MakeObject("Lonely", Vector3f(0, 0, 0), "BoxCollider");
    Norvo::AddComponentUnchecked(lonely, ClassID::kHingeJoint);
    HingeJoint& hinge = JointOn<HingeJoint>(lonely);
    EXPECT_TRUE(log.Contains("The joint 'HingeJoint' on 'Lonely' needs a Rigidbody"));
    EXPECT_EQ(hinge.GetKitJoint(), nullptr);
    EXPECT_EQ(GetMainScene()->GetJointCount(), 0);
    // Once the body is there, the next creation makes the kit joint.
    Norvo::AddComponentUnchecked(lonely, ClassID::kRigidbody);
    hinge.Create();
    ASSERT_NE(hinge.GetKitJoint(), nullptr);
    EXPECT_EQ(GetMainScene()->GetJointCount(), 1);
}

TEST_F(JointTest, AJointPulledPastItsBreakForceHearsOnJointBreakAndIsGone)
{
    Norvo::GameObject& weight = MakeJointed("FixedJoint", Vector3f(0, 5, 0));
    Norvo::AddComponentUnchecked(weight, BreakProbe::kClassID);
    // Refreshes the object's message mask now that the probe has joined it, so that the break
    // message can reach it.
    weight.UpdateMessageMask();
    FixedJoint& joint = JointOn<FixedJoint>(weight);
    // The joint is looked up by ID from here on: breaking destroys it, and the reference must not
    // be used afterwards.
    const int jointID = joint.GetInstanceID();
    joint.SetBreakForce(1.0f); // the body weighs 9.81 N
    // The fixed joint has to hold the full weight against the world, far above the limit of 1, so
    // it breaks within a few steps. The loop ends once the joint is gone, with ten steps as the
    // bound.
    for (int i = 0; i < 10 && Object::IDToPointer(jointID); ++i)
        manager->StepSimulation();
    ASSERT_EQ(s_Breaks.size(), 1u);
    // The payload is the force at the break, so it is at least the limit.
    EXPECT_GE(s_Breaks[0], 1.0f);
    EXPECT_EQ(Object::IDToPointer(jointID), nullptr);
    EXPECT_EQ(GetMainScene()->GetJointCount(), 0);
}

TEST_F(JointTest, DestroyingTheGameObjectInsideOnJointBreakIsRefused)
{
    Norvo::GameObject& weight = MakeJointed("FixedJoint", Vector3f(0, 5, 0));
    Norvo::AddComponentUnchecked(weight, BreakProbe::kClassID);
    weight.UpdateMessageMask();
    const int weightID = weight.GetInstanceID();
    JointOn<FixedJoint>(weight).SetBreakForce(1.0f);
    s_DestroyInsideBreak = true;
    LogCapture log;
    // Stops at the first recorded break, since here the question is what happens to the object and
    // not to the joint.
    for (int i = 0; i < 10 && s_Breaks.empty(); ++i)
        manager->StepSimulation();
    ASSERT_EQ(s_Breaks.size(), 1u);
    EXPECT_TRUE(log.Contains("Destroying GameObjects immediately is not permitted"));
    // The refusal leaves the whole object alive, not just a logged message.
    EXPECT_NE(Object::IDToPointer(weightID), nullptr);
}

TEST_F(JointTest, ABrokenJointOnAnInactiveObjectHearsNothingAndIsStillDestroyed)
{
    Norvo::GameObject& weight = MakeJointed("FixedJoint");
    Norvo::AddComponentUnchecked(weight, BreakProbe::kClassID);
    weight.UpdateMessageMask();
    const int jointID = JointOn<FixedJoint>(weight).GetInstanceID();
    weight.SetActive(false);
    // A joint on an inactive object cannot break in the simulation, so a break of force 5 is
    // queued by hand and dispatched without a step.
    manager->GetEventQueues().jointBreaks.push_back({5.0f, jointID});
    manager->DispatchRecordedEvents();
    // The message is withheld because the object is inactive, but the joint is destroyed all the
    // same.
    EXPECT_TRUE(s_Breaks.empty());
    EXPECT_EQ(Object::IDToPointer(jointID), nullptr);
}

TEST_F(JointTest, HingeLimitsOutOfRangeAreClampedAndSwappedForTheKitOnly)
{
    HingeJoint& hinge = JointOn<HingeJoint>(MakeJointed("HingeJoint"));
    JointLimits limits;
    limits.min = 400;
    limits.max = -400;
    LogCapture log;
    hinge.SetLimits(limits);
    // One message for each limit out of range. 400 is clamped to 360 and -400 to -360, which
    // leaves them reversed, so they are then swapped: the kit gets -2 pi as low and 2 pi as high.
    EXPECT_EQ(log.CountContaining("Joint limits for hinge joint out of bounds. Limits need to be between -360 and "
                                  "360 degrees."),
              2u);
    const PhysicsKit::RevoluteJointDescription d = RevoluteOf(hinge);
    EXPECT_NEAR(d.limitLow.value, -kTwoPi, 1e-5f);
    EXPECT_NEAR(d.limitHigh.value, kTwoPi, 1e-5f);
    // The component keeps the numbers as set; clamping and swapping touch only what is sent to the
    // kit.
    EXPECT_EQ(hinge.GetLimits().min, 400.0f);
    EXPECT_EQ(hinge.GetLimits().max, -400.0f);
}

TEST_F(JointTest, AHingeMotorReachesTheKitInRadiansPerSecond)
{
    HingeJoint& hinge = JointOn<HingeJoint>(MakeJointed("HingeJoint"));
    JointMotor motor;
    motor.targetVelocity = 90;
    motor.force = 10;
    motor.freeSpin = 1;
    hinge.SetMotor(motor);
    const PhysicsKit::RevoluteJointDescription d = RevoluteOf(hinge);
    // 90 * pi / 180 = 1.5708. The force is not converted.
    EXPECT_NEAR(d.motor.velTarget, 1.5708f, 1e-4f);
    EXPECT_EQ(d.motor.maxForce, 10.0f);
    EXPECT_TRUE(d.motor.freeSpin);
}

TEST_F(JointTest, EachHingeSwitchChangesOnlyItsOwnKitBit)
{
    HingeJoint& hinge = JointOn<HingeJoint>(MakeJointed("HingeJoint"));
    hinge.SetUseLimits(true);
    hinge.SetUseSpring(true);
    EXPECT_EQ(RevoluteOf(hinge).flags, PhysicsKit::kRevoluteLimitEnabled | PhysicsKit::kRevoluteSpringEnabled);
    // One switch goes on and another off; the spring bit, touched by neither call, must still be
    // there.
    hinge.SetUseMotor(true);
    hinge.SetUseLimits(false);
    EXPECT_EQ(RevoluteOf(hinge).flags, PhysicsKit::kRevoluteMotorEnabled | PhysicsKit::kRevoluteSpringEnabled);
}

TEST_F(JointTest, AHingeWithoutAKitJointReadsZeroAngleAndVelocity)
{
    Norvo::GameObject& door = MakeJointed("HingeJoint");
    HingeJoint& hinge = JointOn<HingeJoint>(door);
    // Takes the kit joint away, so both getters have nothing to measure and answer 0.
    door.SetActive(false);
    EXPECT_EQ(hinge.GetAngle(), 0.0f);
    EXPECT_EQ(hinge.GetVelocity(), 0.0f);
}

TEST_F(JointTest, AHingeSwingsUnderGravityAndReportsItsAngle)
{
    HingeJoint& hinge = JointOn<HingeJoint>(MakeJointed("HingeJoint", Vector3f(0, 0, 0)));
    hinge.SetAxis(Vector3f(0, 0, 1));
    // The pivot is a metre to the side of the body's centre and the axis is horizontal, so gravity
    // has a lever arm to turn it. An anchor at the centre would leave the hinge still.
    hinge.SetAnchor(Vector3f(-1, 0, 0));
    for (int i = 0; i < 10; ++i)
        manager->StepSimulation();
    // The absolute value leaves the direction of swing open; only the amount is checked.
    EXPECT_GT(std::fabs(hinge.GetAngle()), 5.0f);
    EXPECT_NE(hinge.GetVelocity(), 0.0f);
}

// Two bodies hinged a metre east of their pivots about z: one driven at 90 degrees per second, one
// sprung towards 30 degrees (gravity holds it about a degree short).
TEST_F(JointTest, AHingesMotorAndSpringReadBackInDegreesTheWayTheyDrive)
{
    HingeJoint& driven = JointOn<HingeJoint>(MakeJointed("HingeJoint", Vector3f(0, 0, 0)));
    HingeJoint& sprung = JointOn<HingeJoint>(MakeJointed("HingeJoint", Vector3f(0, 0, 10)));
    for (HingeJoint* hinge : {&driven, &sprung})
    {
        hinge->SetAxis(Vector3f(0, 0, 1));
        hinge->SetAnchor(Vector3f(-1, 0, 0));
    }
    JointMotor motor;
    motor.targetVelocity = 90;
    // Far more than the roughly 9.81 newton metres gravity can apply on a one metre arm, so the
    // motor holds its speed.
    motor.force = 1000;
    driven.SetMotor(motor);
    driven.SetUseMotor(true);
    JointSpring spring;
    spring.spring = 500;
    spring.damper = 50;
    spring.targetPosition = 30;
    sprung.SetSpring(spring);
    sprung.SetUseSpring(true);
    // Long enough for the damped spring to come to rest before it is read.
    for (int i = 0; i < 150; ++i)
        manager->StepSimulation();
    EXPECT_NEAR(driven.GetVelocity(), 90.0f, 3.0f);
    // Gravity's torque at 30 degrees is about 9.81 * cos(30) = 8.5; divided by the spring's 500
    // that is 0.017 radians, or about one degree short of the target.
    EXPECT_NEAR(sprung.GetAngle(), 29.0f, 1.5f);
    EXPECT_NEAR(sprung.GetVelocity(), 0.0f, 1.0f);
}

TEST_F(JointTest, ANewSpringJointHasItsDefaultBandSpringAndDamper)
{
    SpringJoint& spring = JointOn<SpringJoint>(MakeJointed("SpringJoint"));
    EXPECT_EQ(spring.GetMinDistance(), 0.0f);
    EXPECT_EQ(spring.GetMaxDistance(), 0.5f);
    EXPECT_EQ(spring.GetSpring(), 2.0f);
    EXPECT_FLOAT_EQ(spring.GetDamper(), 0.2f);
    // The getters above read the component; this confirms that the same defaults reached the kit.
    const PhysicsKit::DistanceJointDescription d = DistanceOf(spring);
    EXPECT_EQ(d.maxDistance, 0.5f);
    EXPECT_EQ(d.flags, 7u);
}

TEST_F(JointTest, AReversedSpringBandReachesTheKitInOrder)
{
    SpringJoint& spring = JointOn<SpringJoint>(MakeJointed("SpringJoint"));
    // The band is reversed from here on, as 3 is already above the default maximum of 0.5. The kit
    // gets 1 to 3 in the end, while the getters return the values as set.
    spring.SetMinDistance(3);
    spring.SetMaxDistance(1);
    const PhysicsKit::DistanceJointDescription d = DistanceOf(spring);
    EXPECT_EQ(d.minDistance, 1.0f);
    EXPECT_EQ(d.maxDistance, 3.0f);
    EXPECT_EQ(spring.GetMinDistance(), 3.0f);
    EXPECT_EQ(spring.GetMaxDistance(), 1.0f);
}

TEST_F(JointTest, ANewSpringStrengthLeavesTheBandDampingAndFlags)
{
    SpringJoint& spring = JointOn<SpringJoint>(MakeJointed("SpringJoint"));
    spring.SetMaxDistance(2);
    spring.SetDamper(0.7f);
    // Set last, so a setter that sent defaults along with the new strength would overwrite the
    // band and damping given before it.
    spring.SetSpring(9);
    const PhysicsKit::DistanceJointDescription d = DistanceOf(spring);
    EXPECT_EQ(d.spring.spring, 9.0f);
    EXPECT_FLOAT_EQ(d.spring.damper, 0.7f);
    EXPECT_EQ(d.maxDistance, 2.0f);
    EXPECT_EQ(d.flags, 7u);
}

TEST_F(JointTest, ALoadedFixedJointKeepsItsBodyAndLimitsButNotItsAnchor)
{
    Rigidbody& other = MakeBall(Vector3f(3, 0, 0));
    FixedJoint& saved = JointOn<FixedJoint>(MakeJointed("FixedJoint"));
    saved.SetAnchor(Vector3f(0, 2, 0));
    saved.SetConnectedBody(&other);
    saved.SetBreakForce(40);
    std::vector<uint8_t> bytes;
    // The link to the game object is left out here and in the read below, so the loaded joint is
    // not tied to the saved one's object.
    WriteObjectToVector(saved, bytes, kIgnoreGameObjectLink);
    // Produced directly, without a game object. No object's destruction will take it along, so the
    // test destroys it itself at the end.
    FixedJoint& loaded =
        *static_cast<FixedJoint*>(Object::Produce(ClassID::kFixedJoint, 0, kMemBaseObject, kCreateObjectDefault));
    ReadObjectFromVector(loaded, bytes, kIgnoreGameObjectLink);
    EXPECT_EQ(loaded.GetConnectedBody().Get(), &other);
    EXPECT_EQ(loaded.GetBreakForce(), 40.0f);
    // The anchor set to (0, 2, 0) is not part of a fixed joint's saved data, so the loaded joint
    // still has zero.
    EXPECT_EQ(loaded.GetAnchor(), Vector3f(0, 0, 0));
    DestroySingleObject(&loaded);
}

TEST_F(JointTest, AHingeRoundTripKeepsItsSettingsButNotTheHardness)
{
    HingeJoint& saved = JointOn<HingeJoint>(MakeJointed("HingeJoint"));
    JointLimits limits;
    limits.min = -10;
    limits.max = 20;
    limits.maxBounce = 0.5f;
    // Set to a value other than 0 so that its loss shows: the loaded hinge reads 0 here, while the
    // other limits come back as saved.
    limits.minHardness = 0.9f;
    saved.SetLimits(limits);
    saved.SetUseLimits(true);
    JointMotor motor;
    motor.targetVelocity = 30;
    motor.freeSpin = 1;
    saved.SetMotor(motor);
    std::vector<uint8_t> bytes;
    WriteObjectToVector(saved, bytes, kIgnoreGameObjectLink);
    // A complete hinge on its own object this time, so the read replaces settings on a joint that
    // is already live.
    HingeJoint& loaded = JointOn<HingeJoint>(MakeJointed("HingeJoint"));
    ReadObjectFromVector(loaded, bytes, kIgnoreGameObjectLink);
    EXPECT_EQ(loaded.GetLimits().min, -10.0f);
    EXPECT_EQ(loaded.GetLimits().max, 20.0f);
    EXPECT_EQ(loaded.GetLimits().maxBounce, 0.5f);
    EXPECT_EQ(loaded.GetLimits().minHardness, 0.0f);
    EXPECT_TRUE(loaded.GetUseLimits());
    EXPECT_EQ(loaded.GetMotor().targetVelocity, 30.0f);
    EXPECT_EQ(loaded.GetMotor().freeSpin, 1);
}
