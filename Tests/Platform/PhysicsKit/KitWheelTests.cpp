/*
 * Builds a four-wheeled cart in a physics scene and checks how it rests, drives, brakes and steers
 * on its wheel shapes, which wheel values are refused, and when a contact is lost. Most tests add
 * a plane and the cart, step the scene so the suspension can act, then read the cart's motion or a
 * wheel's contact. The driving and steering tests first let the cart settle, so that what they
 * measure comes from the torque or angle set afterwards. Wheels are looked up by index, so the
 * lookup depends on the order in which the cart's shapes were added.
 */
#include <cmath>

#include "KitTestWorld.h"
#include "Platform/PhysicsKit/KitWheelShape.h"

namespace
{
// At full extension the wheel reaches 0.3 + 0.2 = 0.5 below its own position; the tests choose
// their drop heights and expected rest height from that sum. The description must stay valid,
// because the value test spoils one field of it at a time.
PhysicsKit::WheelDescription CartWheel()
{
    PhysicsKit::WheelDescription wheel;
    wheel.radius = 0.3f;
    wheel.suspensionTravel = 0.2f;
    wheel.suspension.spring = 2000;
    wheel.suspension.damper = 200;
    wheel.longitudinalTireForceFunction.extremumValue = 0.002f;
    wheel.lateralTireForceFunction.extremumValue = 0.002f;
    wheel.wheelFlags = PhysicsKit::kWheelLateralSlipVelocity | PhysicsKit::kWheelLongitudinalSlipVelocity;
    return wheel;
}
} // namespace

class KitWheels : public KitTestWorld
{
  protected:
    // A 40 kg slab with a wheel under each corner, its underside 0.4 above its origin's height.
    PhysicsKit::Actor* AddCart(float height, const PhysicsKit::WheelDescription& wheel = CartWheel())
    {
        PhysicsKit::ActorDescription actor;
        actor.globalPose.position = Vector3f(0, height, 0);
        actor.hasBody = true;
        actor.body.mass = 40;
        PhysicsKit::ShapeDescription slab;
        slab.type = PhysicsKit::kShapeBox;
        slab.dimensions = Vector3f(0.6f, 0.1f, 1.0f);
        // The slab goes in first and so takes shape index 0, which moves the wheels to indices 1
        // to 4.
        actor.shapes.push_back(slab);
        // Pairs of x and z. The first two wheels sit at the back (z = -1) and the last two at the
        // front (z = 1); the steering test counts on this order.
        const float corners[4][2] = {{-0.6f, -1}, {0.6f, -1}, {-0.6f, 1}, {0.6f, 1}};
        for (const auto& corner : corners)
        {
            PhysicsKit::ShapeDescription shape;
            shape.type = PhysicsKit::kShapeWheel;
            shape.localPose.position = Vector3f(corner[0], 0, corner[1]);
            shape.wheel = wheel;
            actor.shapes.push_back(shape);
        }
        return scene->CreateActor(actor);
    }

    // Index 0 to 3 follows the corner order. The cast is unchecked, so the index must name a wheel
    // and the actor must come from AddCart.
    static PhysicsKit::WheelShape& Wheel(PhysicsKit::Actor& cart, int index)
    {
        return static_cast<PhysicsKit::WheelShape&>(cart.GetShape(index + 1));
    }
};

TEST_F(KitWheels, ACartDroppedOnAPlaneRestsOnItsSprings)
{
    PhysicsKit::Actor* plane = AddPlane();
    PhysicsKit::Actor* cart = AddCart(1.0f);
    ASSERT_NE(cart, nullptr);
    Step(200);
    // 40 kg on four springs of 2000 N/m: 0.049 m of compression each, so the slab rides near 0.45.
    EXPECT_NEAR(cart->GetGlobalPosition().y, 0.3f + 0.2f - 0.049f, 0.02f);
    EXPECT_LT(Magnitude(cart->GetLinearVelocity()), 0.05f);
    for (int i = 0; i < 4; ++i)
    {
        PhysicsKit::WheelContactData contact;
        EXPECT_EQ(Wheel(*cart, i).GetContact(contact), &plane->GetShape(0)) << i;
        // Each wheel carries a quarter of the weight: 40 * 9.81 / 4 = 98.1 N, give or take 10 N
        // for what is left of the bouncing.
        EXPECT_NEAR(contact.contactForce, 40 * 9.81f / 4, 10.0f) << i;
        EXPECT_NEAR(contact.contactNormal.y, 1.0f, 1e-4f);
    }
}

TEST_F(KitWheels, AnAirborneWheelHasNoContactAndAddsNoMass)
{
    PhysicsKit::Actor* cart = AddCart(5.0f);
    // The mass has to equal the slab's body mass exactly, with four wheel shapes attached.
    EXPECT_FLOAT_EQ(cart->GetMass(), 40.0f);
    Step(1);
    PhysicsKit::WheelContactData contact;
    EXPECT_EQ(Wheel(*cart, 0).GetContact(contact), nullptr);
    // Nothing under it: rays of the world pass the wheel shapes.
    PhysicsKit::RaycastHit hit;
    EXPECT_EQ(scene->RaycastClosestShape(Vector3f(0.3f, 10, 0.5f), Vector3f(0, -1, 0), PhysicsKit::kQueryAllShapes, hit,
                                         0xFFFFFFFFu, 20),
              &cart->GetShape(0));
}

TEST_F(KitWheels, MotorTorqueDrivesTheCartAndBrakesStopIt)
{
    AddPlane();
    // At 0.5 the extended wheels just touch the plane, so the cart sinks onto its springs instead
    // of falling first.
    PhysicsKit::Actor* cart = AddCart(0.5f);
    Step(50);
    for (int i = 0; i < 4; ++i)
        Wheel(*cart, i).SetMotorTorque(20);
    Step(100);
    // The sign is kept on purpose: a positive torque has to drive towards +Z, not merely move the
    // cart.
    const float speed = cart->GetLinearVelocity().z;
    EXPECT_GT(speed, 1.0f);
    EXPECT_GT(Wheel(*cart, 0).GetAxleSpeed(), 0.0f);
    EXPECT_LT(std::fabs(cart->GetLinearVelocity().x), 0.05f);
    for (int i = 0; i < 4; ++i)
    {
        // The motor is cut before the brake goes on, so the brake only has to take up the speed
        // already gained.
        Wheel(*cart, i).SetMotorTorque(0);
        Wheel(*cart, i).SetBrakeTorque(200);
    }
    Step(150);
    EXPECT_LT(std::fabs(cart->GetLinearVelocity().z), 0.05f);
    EXPECT_NEAR(Wheel(*cart, 0).GetAxleSpeed(), 0.0f, 0.2f);
}

TEST_F(KitWheels, SteeredFrontWheelsTurnTheCart)
{
    AddPlane();
    PhysicsKit::Actor* cart = AddCart(0.5f);
    Step(50);
    for (int i = 0; i < 4; ++i)
        Wheel(*cart, i).SetMotorTorque(20);
    // Wheels 2 and 3 are the pair at z = 1, which lead when the cart drives towards +Z.
    Wheel(*cart, 2).SetSteerAngle(0.4f);
    Wheel(*cart, 3).SetSteerAngle(0.4f);
    Step(100);
    // A positive turn about +Y swings forward (+Z) towards +X.
    EXPECT_GT(cart->GetAngularVelocity().y, 0.05f);
}

TEST_F(KitWheels, CreationChecksTheWheelValues)
{
    struct Case
    {
        const char* name;
        void (*change)(PhysicsKit::WheelDescription&);
    } cases[] = {
        {"extremum slip past the asymptote",
         [](PhysicsKit::WheelDescription& w) { w.lateralTireForceFunction.extremumSlip = 3; }},
        {"no extremum slip", [](PhysicsKit::WheelDescription& w) { w.longitudinalTireForceFunction.extremumSlip = 0; }},
        {"negative stiffness",
         [](PhysicsKit::WheelDescription& w) { w.longitudinalTireForceFunction.stiffnessFactor = -1; }},
        {"zero radius", [](PhysicsKit::WheelDescription& w) { w.radius = 0; }},
        {"zero inverse mass", [](PhysicsKit::WheelDescription& w) { w.inverseWheelMass = 0; }},
        {"negative travel", [](PhysicsKit::WheelDescription& w) { w.suspensionTravel = -0.1f; }},
        {"negative damper", [](PhysicsKit::WheelDescription& w) { w.suspension.damper = -1; }},
        {"negative brake", [](PhysicsKit::WheelDescription& w) { w.brakeTorque = -1; }},
    };
    // The unchanged description has to pass, otherwise the refusals below would prove nothing
    // about the spoiled field.
    EXPECT_TRUE(PhysicsKit::IsWheelDescriptionValid(CartWheel()));
    for (const Case& c : cases)
    {
        // A new copy for every case keeps one bad value from carrying over into the next.
        PhysicsKit::WheelDescription wheel = CartWheel();
        c.change(wheel);
        EXPECT_FALSE(PhysicsKit::IsWheelDescriptionValid(wheel)) << c.name;
        // The same bad wheel has to make the whole actor fail: creation returns null rather than a
        // cart without that wheel.
        EXPECT_EQ(AddCart(1.0f, wheel), nullptr) << c.name;
    }
}

TEST_F(KitWheels, ReleasingTheGroundForgetsTheContact)
{
    PhysicsKit::Actor* ground = AddPlane();
    // This is almost the rest height of 0.451, so the wheels are already within reach of the
    // ground and five steps are enough.
    PhysicsKit::Actor* cart = AddCart(0.45f);
    Step(5);
    PhysicsKit::WheelContactData contact;
    ASSERT_NE(Wheel(*cart, 0).GetContact(contact), nullptr);
    scene->ReleaseActor(*ground);
    // No step runs between the release and this query, so the release itself has to drop the
    // contact; waiting for the next step would leave the wheel naming a shape that is gone.
    EXPECT_EQ(Wheel(*cart, 0).GetContact(contact), nullptr);
}
