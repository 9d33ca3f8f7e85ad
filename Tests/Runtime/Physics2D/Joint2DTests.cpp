// The joints: when a Box2D joint exists, its bodies and anchors, the refusals, and the conversions and
// live setters of the five kinds.
#include <cmath>

#include <box2d/box2d.h>

#include "Runtime/Physics2D/Joints/DistanceJoint2D.h"
#include "Runtime/Physics2D/Joints/HingeJoint2D.h"
#include "Runtime/Physics2D/Joints/SliderJoint2D.h"
#include "Runtime/Physics2D/Joints/SpringJoint2D.h"
#include "Runtime/Physics2D/Joints/WheelJoint2D.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Tests/Runtime/Physics2D/Physics2DTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
const float kPi = 3.14159265f;
} // namespace

TEST_F(Physics2DTest, AJointWithoutConnectedBodyHoldsToTheGround)
{
    Rigidbody2D* body = MakeBody("Swing", Vector3f(0, -1, 0));
    HingeJoint2D* hinge = Add<HingeJoint2D>(*body->GetGameObject());
    ASSERT_NE(nullptr, hinge->GetJoint());
    EXPECT_EQ(e_revoluteJoint, hinge->GetJoint()->GetType());
    // The body that carries the component is side A and the connected one, here the ground, side
    // B. The signs in the motor and reference angle tests follow from this.
    EXPECT_EQ(body->GetBody(), hinge->GetJoint()->GetBodyA());
    EXPECT_EQ(GetPhysics2DGroundBody(), hinge->GetJoint()->GetBodyB());
    // The user data leads from the Box2D joint back to its component.
    EXPECT_EQ(hinge, reinterpret_cast<HingeJoint2D*>(hinge->GetJoint()->GetUserData().pointer));

    hinge->SetEnabled(false);
    EXPECT_EQ(nullptr, hinge->GetJoint());
    EXPECT_EQ(0, World().GetJointCount());
    // Without a joint the setter just stores the value; it must not bring a joint into being on a
    // disabled component.
    hinge->SetAnchor(Vector2f(0, 1));
    EXPECT_EQ(nullptr, hinge->GetJoint());
    hinge->SetEnabled(true);
    ASSERT_NE(nullptr, hinge->GetJoint());
    // The anchor stored while disabled is used in the rebuild. With no scale on the object it
    // arrives unchanged.
    EXPECT_FLOAT_EQ(1.0f, static_cast<b2RevoluteJoint*>(hinge->GetJoint())->GetLocalAnchorA().y);
}

TEST_F(Physics2DTest, AJointConnectedToItsOwnBodyOrWithoutBodyIsRefusedWithAMessage)
{
    Rigidbody2D* body = MakeBody("Loop");
    {
        LogCapture log;
        DistanceJoint2D* joint = Add<DistanceJoint2D>(*body->GetGameObject());
        // On being added the joint has no connected body and so holds to the ground; connecting it
        // to its own body must then remove that joint as well as log the refusal.
        joint->SetConnectedBody(body);
        EXPECT_TRUE(log.Contains("Cannot create 2D joint on 'Loop' as it connects to itself."));
        EXPECT_EQ(nullptr, joint->GetJoint());
        // The refusal concerns the Box2D joint only. The component stays enabled, so it can get a
        // joint once its setup allows one.
        EXPECT_TRUE(joint->GetEnabled());
    }
    {
        // A second capture in its own scope, so the message of the first case cannot satisfy this
        // one.
        LogCapture log;
        Norvo::GameObject* bare = MakeObject("Bare");
        HingeJoint2D* joint = Add<HingeJoint2D>(*bare);
        EXPECT_EQ(nullptr, joint->GetJoint());
        EXPECT_TRUE(log.Contains("Cannot create 2D joint on 'Bare' as it has no Rigidbody2D."));
    }
}

TEST_F(Physics2DTest, AnchorsAreScaledByTheTransformsLossyScale)
{
    Norvo::GameObject* scaled = MakeObject("Scaled");
    TransformOf(*scaled)->SetLocalScale(Vector3f(2, 3, 1));
    Add<Rigidbody2D>(*scaled);
    Rigidbody2D* other = MakeBody("Other", Vector3f(5, 0, 0));
    TransformOf(*other->GetGameObject())->SetLocalScale(Vector3f(4, 1, 1));
    HingeJoint2D* hinge = Add<HingeJoint2D>(*scaled);
    hinge->SetAnchor(Vector2f(1, 1));
    hinge->SetConnectedAnchor(Vector2f(0.5f, 2));
    // Each anchor is scaled by the transform of its own side: (1, 1) by (2, 3) gives (2, 3) for A,
    // and (0.5, 2) by (4, 1) gives (2, 2) for B.
    hinge->SetConnectedBody(other);
    b2RevoluteJoint* joint = static_cast<b2RevoluteJoint*>(hinge->GetJoint());
    ASSERT_NE(nullptr, joint);
    EXPECT_FLOAT_EQ(2.0f, joint->GetLocalAnchorA().x);
    EXPECT_FLOAT_EQ(3.0f, joint->GetLocalAnchorA().y);
    EXPECT_FLOAT_EQ(2.0f, joint->GetLocalAnchorB().x);
    EXPECT_FLOAT_EQ(2.0f, joint->GetLocalAnchorB().y);
}

TEST_F(Physics2DTest, DistanceJointsClampAndSwapBetweenRodAndRopeLive)
{
    Rigidbody2D* body = MakeBody("Weight", Vector3f(0, -2, 0));
    DistanceJoint2D* joint = Add<DistanceJoint2D>(*body->GetGameObject());
    // With no connected body this anchor is a point in the world, the origin. It lies 2 above the
    // body, which matches the distance set below.
    joint->SetConnectedAnchor(Vector2f(0, 0));
    joint->SetDistance(0.0f);
    // Zero is raised to a small positive length, so the joint does not end up with length 0.
    EXPECT_FLOAT_EQ(0.005f, joint->GetDistance());
    joint->SetDistance(2.0f);
    // Fetched after the setters and again after each switch below, since a change may replace the
    // Box2D joint and leave an old pointer dangling.
    b2DistanceJoint* rod = static_cast<b2DistanceJoint*>(joint->GetJoint());
    ASSERT_NE(nullptr, rod);
    // Equal minimum and maximum lengths make the joint rigid; a rope keeps the maximum and lets
    // the minimum fall to almost nothing.
    EXPECT_FLOAT_EQ(2.0f, rod->GetMinLength());
    EXPECT_FLOAT_EQ(2.0f, rod->GetMaxLength());

    joint->SetMaxDistanceOnly(true);
    b2DistanceJoint* rope = static_cast<b2DistanceJoint*>(joint->GetJoint());
    ASSERT_NE(nullptr, rope);
    EXPECT_FLOAT_EQ(2.0f, rope->GetMaxLength());
    EXPECT_LT(rope->GetMinLength(), 0.01f);
    // Still one joint in the world: the switch left no second one behind.
    EXPECT_EQ(1, World().GetJointCount());
    // A rope lets the body rise towards its anchor; a rod holds the distance.
    body->SetVelocity(Vector2f(0, 10));
    Steps(5);
    // The body started at y = -2. A rod of length 2 could not let it come this much closer to the
    // origin.
    EXPECT_GT(body->GetPosition().y, -1.5f);
    joint->SetMaxDistanceOnly(false);
    // Back as a rod, the minimum length must again equal the component's distance.
    EXPECT_FLOAT_EQ(joint->GetDistance(), static_cast<b2DistanceJoint*>(joint->GetJoint())->GetMinLength());
}

TEST_F(Physics2DTest, SpringsClampAndAZeroFrequencyIsARod)
{
    Rigidbody2D* body = MakeBody("Bob", Vector3f(0, -1, 0));
    SpringJoint2D* spring = Add<SpringJoint2D>(*body->GetGameObject());
    // Kept across the setters below on purpose: the new values must show up in this same joint,
    // without a rebuild.
    b2DistanceJoint* joint = static_cast<b2DistanceJoint*>(spring->GetJoint());
    ASSERT_NE(nullptr, joint);
    EXPECT_GT(joint->GetStiffness(), 0.0f);
    spring->SetDampingRatio(3.0f);
    // The damping ratio is capped at 1, so 3 comes back as 1.
    EXPECT_FLOAT_EQ(1.0f, spring->GetDampingRatio());
    EXPECT_GT(joint->GetDamping(), 0.0f);
    spring->SetFrequency(0.0f);
    EXPECT_FLOAT_EQ(0.0f, joint->GetStiffness());
    // Box2D's distance joint is springy only with a stiffness above zero and room between its two
    // lengths. Zero frequency takes away the stiffness, and equal lengths then make it a rod.
    EXPECT_FLOAT_EQ(joint->GetMinLength(), joint->GetMaxLength());
}

TEST_F(Physics2DTest, HingeLimitsAndMotorAreConvertedToRadians)
{
    Rigidbody2D* body = MakeBody("Door");
    body->SetGravityScale(0);
    HingeJoint2D* hinge = Add<HingeJoint2D>(*body->GetGameObject());
    JointAngleLimit2D limits;
    // Lower and upper are given the wrong way round on purpose; the joint must receive them in
    // order, as -pi / 2 and pi / 2.
    limits.m_LowerAngle = 90;
    limits.m_UpperAngle = -90;
    hinge->SetLimits(limits);
    hinge->SetUseLimits(true);
    JointMotor2D motor;
    motor.m_MotorSpeed = 180;
    hinge->SetMotor(motor);
    hinge->SetUseMotor(true);
    hinge->RecreateJoint(false);
    // Read only after RecreateJoint, which may replace the joint.
    b2RevoluteJoint* joint = static_cast<b2RevoluteJoint*>(hinge->GetJoint());
    ASSERT_NE(nullptr, joint);
    EXPECT_NEAR(-kPi / 2, joint->GetLowerLimit(), 1e-5f);
    EXPECT_NEAR(kPi / 2, joint->GetUpperLimit(), 1e-5f);
    EXPECT_NEAR(kPi, joint->GetMotorSpeed(), 1e-5f);
    EXPECT_TRUE(joint->IsLimitEnabled());
    // The hinge stands at angle 0, between -90 and 90, so neither limit is active.
    EXPECT_EQ(0, hinge->GetLimitState());
    Steps(5);
    // The motor turns body B against body A; here A is the moving one.
    EXPECT_NEAR(-kPi, body->GetBody()->GetAngularVelocity(), 1e-3f);
    // The joint angle is B's angle less A's. With B fixed and A turning at -180 degrees per second
    // it grows by 180 a second, so dividing by the time of the five steps gives the motor's speed
    // back.
    EXPECT_NEAR(180.0f, hinge->GetJointAngle() / (5 * kStep), 0.5f);
}

TEST_F(Physics2DTest, AHingeKeepsItsZeroAngleOverDisablingAndANewBodyResetsIt)
{
    Rigidbody2D* body = MakeBody("Arm");
    Rigidbody2D* other = MakeBody("Base", Vector3f(0, 1, 0));
    HingeJoint2D* hinge = Add<HingeJoint2D>(*body->GetGameObject());
    hinge->SetConnectedBody(other);
    EXPECT_NEAR(0.0f, hinge->GetReferenceAngle(), 1e-4f);
    hinge->SetEnabled(false);
    // Turns the Box2D body directly while no joint exists, by 0.5 radians. A rebuild that measured
    // the angle afresh would take this as its new zero.
    body->GetBody()->SetTransform(body->GetBody()->GetPosition(), 0.5f);
    hinge->SetEnabled(true);
    EXPECT_NEAR(0.0f, hinge->GetReferenceAngle(), 1e-4f);
    // The same body again: the assignment itself makes the hinge take a new zero, even though
    // nothing differs.
    hinge->SetConnectedBody(other);
    // B's angle less A's: 0 - 0.5 radians, times 57.29578 degrees per radian, is about -28.65.
    EXPECT_NEAR(-0.5f * 57.29578f, hinge->GetReferenceAngle(), 1e-2f);
}

TEST_F(Physics2DTest, ASliderAtNinetyDegreesSlidesAlongLocalYAtItsMotorSpeed)
{
    Rigidbody2D* body = MakeBody("Lift");
    body->SetGravityScale(0);
    SliderJoint2D* slider = Add<SliderJoint2D>(*body->GetGameObject());
    JointMotor2D motor;
    // Slider motor speeds go through the same degrees to radians conversion as a hinge's, so
    // 57.29578 becomes 1 unit per second.
    motor.m_MotorSpeed = 57.29578f;
    slider->SetMotor(motor);
    slider->SetUseMotor(true);
    slider->SetAngle(90);
    b2PrismaticJoint* joint = static_cast<b2PrismaticJoint*>(slider->GetJoint());
    ASSERT_NE(nullptr, joint);
    // The slide axis is (cos 90, sin 90) = (0, 1) in A's local space.
    EXPECT_NEAR(0.0f, joint->GetLocalAxisA().x, 1e-6f);
    EXPECT_NEAR(1.0f, joint->GetLocalAxisA().y, 1e-6f);
    Steps(10);
    // Body A moves against the ground body along its own y axis.
    EXPECT_NEAR(-1.0f, body->GetVelocity().y, 1e-3f);
    EXPECT_NEAR(0.0f, body->GetVelocity().x, 1e-4f);
    // The speed is converted back on reading, so it appears in the motor setting's unit and with
    // its sign.
    EXPECT_NEAR(57.3f, slider->GetJointSpeed(), 0.1f);
}

TEST_F(Physics2DTest, LoadedSliderLimitsAreOrderedAndWheelMotorsSwitchOn)
{
    Rigidbody2D* body = MakeBody("Car");
    SliderJoint2D* slider = Add<SliderJoint2D>(*body->GetGameObject());
    JointTranslationLimits2D limits;
    limits.m_LowerTranslation = 2;
    limits.m_UpperTranslation = -1;
    slider->SetLimits(limits);
    // The limits were given as 2 and -1; the larger one must end up as the upper limit.
    EXPECT_FLOAT_EQ(2.0f, slider->GetLimits().m_UpperTranslation);

    {
        LogCapture log;
        WheelJoint2D* lonely = Add<WheelJoint2D>(*MakeBody("Lonely")->GetGameObject());
        // A hinge without a connected body holds to the ground, but a wheel gets no joint at all,
        // and no message is logged about it.
        EXPECT_EQ(nullptr, lonely->GetJoint());
        EXPECT_EQ(0u, log.Count());
    }
    Rigidbody2D* wheelBody = MakeBody("Wheel", Vector3f(1, -1, 0));
    WheelJoint2D* wheel = Add<WheelJoint2D>(*wheelBody->GetGameObject());
    wheel->SetConnectedBody(body);
    ASSERT_NE(nullptr, wheel->GetJoint());
    EXPECT_FALSE(static_cast<b2WheelJoint*>(wheel->GetJoint())->IsMotorEnabled());
    JointMotor2D motor;
    motor.m_MotorSpeed = 90;
    wheel->SetMotor(motor);
    // Setting a motor turns its use on as well; nothing here calls a separate switch for it.
    EXPECT_TRUE(wheel->GetUseMotor());
    EXPECT_TRUE(static_cast<b2WheelJoint*>(wheel->GetJoint())->IsMotorEnabled());
    EXPECT_NEAR(kPi / 2, static_cast<b2WheelJoint*>(wheel->GetJoint())->GetMotorSpeed(), 1e-5f);
}

TEST_F(Physics2DTest, DestroyingABodyTakesItsJointsAlong)
{
    Rigidbody2D* body = MakeBody("Anchor");
    Rigidbody2D* other = MakeBody("Hanging", Vector3f(0, -1, 0));
    HingeJoint2D* hinge = Add<HingeJoint2D>(*other->GetGameObject());
    hinge->SetConnectedBody(body);
    ASSERT_EQ(1, World().GetJointCount());
    // Takes away the connected body, not the one carrying the hinge. Box2D destroys a body's
    // joints along with it, so the hinge must drop its pointer or it would dangle.
    body->GetGameObject()->SetActive(false);
    EXPECT_EQ(nullptr, hinge->GetJoint());
    EXPECT_EQ(0, World().GetJointCount());
    // Back on, the connected body exists again but the joint waits for its own rebuild.
    body->GetGameObject()->SetActive(true);
    hinge->SetEnabled(false);
    hinge->SetEnabled(true);
    EXPECT_NE(nullptr, hinge->GetJoint());
}

// Limit states of a joint resting at zero (hinge angle 0, slider translation 0) against the limits given,
// as Box2D 2.3 reported them: 0 inactive, 1 at lower, 2 at upper, 3 equal limits.
TEST_F(Physics2DTest, LimitStatesOfHingeAndSliderAtRest)
{
    // Each row sets the limits in degrees and gives the state expected at angle and translation 0.
    // In 10 to 90 zero lies below the lower limit, so 1; in -90 to -10 it lies above the upper, so
    // 2. The last row is out of range too but has its limits switched off, so 0.
    const struct
    {
        float lower, upper;
        bool use;
        int hingeState, sliderState;
    } cases[] = {
        {-45, 45, true, 0, 0},
        {10, 90, true, 1, 1},
        {-90, -10, true, 2, 2},
        {10, 90, false, 0, 0},
    };
    Rigidbody2D* door = MakeBody("Door");
    Rigidbody2D* lift = MakeBody("Lift"); // at the ground anchor, so its translation is 0
    HingeJoint2D* hinge = Add<HingeJoint2D>(*door->GetGameObject());
    SliderJoint2D* slider = Add<SliderJoint2D>(*lift->GetGameObject());
    ASSERT_NE(nullptr, hinge->GetJoint());
    ASSERT_NE(nullptr, slider->GetJoint());
    // The same two joints serve all rows, so new limits and the use flag must replace what the row
    // before left.
    for (const auto& c : cases)
    {
        JointAngleLimit2D angles;
        angles.m_LowerAngle = c.lower;
        angles.m_UpperAngle = c.upper;
        hinge->SetLimits(angles);
        hinge->SetUseLimits(c.use);
        // Translations a hundredth of the angles: 0.1 .. 0.9 lie well beyond the linear slop.
        JointTranslationLimits2D translations;
        translations.m_LowerTranslation = c.lower / 100;
        translations.m_UpperTranslation = c.upper / 100;
        slider->SetLimits(translations);
        slider->SetUseLimits(c.use);
        EXPECT_EQ(c.hingeState, hinge->GetLimitState()) << c.lower << ".." << c.upper;
        EXPECT_EQ(c.sliderState, slider->GetLimitState()) << c.lower << ".." << c.upper;
    }
    // Equal limits, as far apart as less than twice the slop (angular 2 degrees, linear 0.005).
    JointAngleLimit2D equalAngles;
    // 23 - 20 = 3 degrees is less than twice the angular slop, 4, so the limits count as equal.
    // Zero also lies below the lower limit, so this shows that state 3 is tested ahead of state 1.
    equalAngles.m_LowerAngle = 20;
    equalAngles.m_UpperAngle = 23;
    hinge->SetLimits(equalAngles);
    hinge->SetUseLimits(true);
    EXPECT_EQ(3, hinge->GetLimitState());
    JointTranslationLimits2D equalTranslations;
    equalTranslations.m_LowerTranslation = 0.3f;
    // 0.308 - 0.3 = 0.008, under twice the linear slop, 0.01.
    equalTranslations.m_UpperTranslation = 0.308f;
    slider->SetLimits(equalTranslations);
    slider->SetUseLimits(true);
    EXPECT_EQ(3, slider->GetLimitState());
    hinge->SetEnabled(false);
    // With no joint to ask, the answer is 0, the inactive state.
    EXPECT_EQ(0, hinge->GetLimitState()) << "without a joint";
}

// A slider keeps its zero angle over a rebuild by disabling; a new slide angle takes the bodies' current
// relative angle as the new zero.
TEST_F(Physics2DTest, ASliderKeepsItsZeroAngleUntilItsAngleChanges)
{
    Rigidbody2D* body = MakeBody("Carriage");
    Rigidbody2D* rail = MakeBody("Rail", Vector3f(0, 1, 0));
    SliderJoint2D* slider = Add<SliderJoint2D>(*body->GetGameObject());
    slider->SetConnectedBody(rail);
    EXPECT_NEAR(0.0f, slider->GetReferenceAngle(), 1e-4f);
    slider->SetEnabled(false);
    // Turns the carriage behind the joint's back, so a kept zero can be told from one measured
    // anew.
    body->GetBody()->SetTransform(body->GetBody()->GetPosition(), 0.5f);
    slider->SetEnabled(true);
    EXPECT_NEAR(0.0f, slider->GetReferenceAngle(), 1e-4f);
    slider->SetAngle(30);
    // The rail is at 0 and the carriage at 0.5 radians, so the new zero is -0.5 radians, about
    // -28.65 degrees.
    EXPECT_NEAR(-0.5f * 57.29578f, slider->GetReferenceAngle(), 1e-2f);
    b2PrismaticJoint* joint = static_cast<b2PrismaticJoint*>(slider->GetJoint());
    ASSERT_NE(nullptr, joint);
    // The axis for 30 degrees is (cos 30, sin 30) = (0.866, 0.5), in the carriage's local space.
    EXPECT_NEAR(std::cos(kPi / 6), joint->GetLocalAxisA().x, 1e-5f);
    EXPECT_NEAR(0.5f, joint->GetLocalAxisA().y, 1e-5f);
}

// The wheel's axis follows the suspension angle, and its spring is the suspension's frequency and damping
// ratio over the two bodies' reduced mass m = mA mB / (mA + mB): stiffness m (2 pi f)^2 and damping
// 2 m ratio (2 pi f), as Box2D turns a frequency into a spring.
TEST_F(Physics2DTest, TheWheelsAxisAndSpringFollowItsSuspension)
{
    Rigidbody2D* car = MakeBody("Car");
    // Masses 6 and 3 give a reduced mass of 6 * 3 / (6 + 3) = 2, the leading factor 2 in the
    // stiffness checks below. Other masses would need other factors there.
    car->SetMass(6);
    Rigidbody2D* wheelBody = MakeBody("Wheel", Vector3f(1, -1, 0));
    wheelBody->SetMass(3);
    WheelJoint2D* wheel = Add<WheelJoint2D>(*wheelBody->GetGameObject());
    wheel->SetConnectedBody(car);
    b2WheelJoint* joint = static_cast<b2WheelJoint*>(wheel->GetJoint());
    ASSERT_NE(nullptr, joint);
    // Defaults: 90 degrees, 2 Hz, ratio 0.7; reduced mass 2.
    EXPECT_NEAR(0.0f, joint->GetLocalAxisA().x, 1e-6f);
    EXPECT_NEAR(1.0f, joint->GetLocalAxisA().y, 1e-6f);
    // 2 pi * 2 Hz = 12.57 radians per second, so the stiffness is 2 * 12.57^2, about 315.8, and
    // the damping 2 * 2 * 0.7 * 12.57, about 35.2.
    const float omega = 2 * kPi * 2;
    EXPECT_NEAR(2 * omega * omega, joint->GetStiffness(), 1e-2f);
    EXPECT_NEAR(2 * 2 * 0.7f * omega, joint->GetDamping(), 1e-3f);

    JointSuspension2D suspension;
    suspension.m_Angle = 45;
    suspension.m_Frequency = 5;
    suspension.m_DampingRatio = 0.25f;
    wheel->SetSuspension(suspension);
    // Fetched again, as a new suspension may have replaced the joint.
    joint = static_cast<b2WheelJoint*>(wheel->GetJoint());
    ASSERT_NE(nullptr, joint);
    EXPECT_NEAR(std::sqrt(0.5f), joint->GetLocalAxisA().x, 1e-6f);
    EXPECT_NEAR(std::sqrt(0.5f), joint->GetLocalAxisA().y, 1e-6f);
    // 2 pi * 5 Hz = 31.42, which gives a stiffness of about 1974 and a damping of 2 * 2 * 0.25 *
    // 31.42, about 31.4.
    const float omega5 = 2 * kPi * 5;
    EXPECT_NEAR(2 * omega5 * omega5, joint->GetStiffness(), 1e-1f);
    EXPECT_NEAR(2 * 2 * 0.25f * omega5, joint->GetDamping(), 1e-3f);

    // A zero frequency is no spring at all.
    suspension.m_Angle = 90;
    suspension.m_Frequency = 0;
    wheel->SetSuspension(suspension);
    joint = static_cast<b2WheelJoint*>(wheel->GetJoint());
    ASSERT_NE(nullptr, joint);
    EXPECT_FLOAT_EQ(0.0f, joint->GetStiffness());
}
