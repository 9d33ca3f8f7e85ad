// Rigidbody2D's body: made from the transform's pose, its mass rule over the fixtures Box2D holds, and
// the property setters that reach the body.
#include <cmath>

#include <box2d/box2d.h>

#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Physics2D/Colliders/BoxCollider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Tests/Runtime/Physics2D/Physics2DTestFixture.h"

namespace
{
const float kPi = 3.14159265f;

// Builds the rotation from half the angle: degrees * pi / 360 is half of it in radians. For 90
// degrees half is pi / 4, so z and w are both about 0.7071.
Quaternionf AboutZ(float degrees)
{
    const float half = degrees * kPi / 360.0f;
    return Quaternionf(0.0f, 0.0f, std::sin(half), std::cos(half));
}

// A box fixture as a collider would hang it on the body: density 1.
b2Fixture* AddBox(b2Body& body, float halfWidth, float halfHeight, bool sensor = false)
{
    // The shape and the definition can live on the stack because Box2D clones the shape inside
    // CreateFixture. With a density above zero that call also resets the body's mass from area
    // times density, so a test has to call ComputeMassData afterwards to get the component's rule
    // back.
    b2PolygonShape box;
    box.SetAsBox(halfWidth, halfHeight);
    b2FixtureDef definition;
    definition.shape = &box;
    definition.density = 1.0f;
    definition.isSensor = sensor;
    return body.CreateFixture(&definition);
}
} // namespace

// Only x, y and the turn about z reach the 2D body; the z of 5 has no counterpart there. Box2D
// keeps the angle in radians while GetRotation answers in degrees, so the same quarter turn is
// checked as pi / 2 and as 90.
TEST_F(Physics2DTest, ANewBodyTakesTheTransformsPlaneAndZAngle)
{
    Rigidbody2D* body = MakeBody("Body", Vector3f(3, 4, 5), AboutZ(90));
    ASSERT_NE(nullptr, body->GetBody());
    EXPECT_EQ(b2_dynamicBody, body->GetBody()->GetType());
    EXPECT_NEAR(3.0f, body->GetPosition().x, 1e-5f);
    EXPECT_NEAR(4.0f, body->GetPosition().y, 1e-5f);
    EXPECT_NEAR(kPi / 2, body->GetBody()->GetAngle(), 1e-5f);
    EXPECT_NEAR(90.0f, body->GetRotation(), 1e-3f);
    // The body's user data holds the component's address, which is the way back from a Box2D body
    // to its Rigidbody2D.
    EXPECT_EQ(body, reinterpret_cast<Rigidbody2D*>(body->GetBody()->GetUserData().pointer));
    EXPECT_TRUE(body->GetManagerLink().IsLinked());
}

TEST_F(Physics2DTest, TheMassIsTheComponentsWhateverTheFixturesArea)
{
    // At density 1 the two boxes have areas 1 and 4, so Box2D's own masses would differ. The
    // component's 5 has to win in both cases, with only the inertia following the shape.
    Rigidbody2D* body = MakeBody("Body");
    body->SetMass(5.0f);
    b2Fixture* small = AddBox(*body->GetBody(), 0.5f, 0.5f);
    body->ComputeMassData();
    EXPECT_FLOAT_EQ(5.0f, body->GetBody()->GetMass());
    const float smallInertia = body->GetInertia();
    // Destroying the fixture makes Box2D reset the mass data again, and small dangles from here
    // on. The larger box needs its own ComputeMassData call.
    body->GetBody()->DestroyFixture(small);
    AddBox(*body->GetBody(), 1.0f, 1.0f);
    body->ComputeMassData();
    EXPECT_FLOAT_EQ(5.0f, body->GetBody()->GetMass());
    // A solid box has inertia m(w² + h²) / 12. Mass 5 gives 5 * 2 / 12 = 0.83 for side 1 and 5 * 8
    // / 12 = 3.33 for side 2, four times as much.
    EXPECT_NEAR(4.0f * smallInertia, body->GetInertia(), 1e-4f);

    body->SetFixedAngle(true);
    EXPECT_FLOAT_EQ(0.0f, body->GetInertia());
    EXPECT_FLOAT_EQ(5.0f, body->GetBody()->GetMass());
}

TEST_F(Physics2DTest, ATriggerOnlyBodyHasUnitInertiaAtItsOrigin)
{
    Rigidbody2D* body = MakeBody("Body", Vector3f(1, 1, 0));
    b2Body& b = *body->GetBody();
    b2PolygonShape box;
    // The sensor sits 3 units off the origin and has a density. If it counted towards the mass,
    // the centre would come out at x 3, so the 0 below shows that triggers are left out.
    box.SetAsBox(1.0f, 1.0f, b2Vec2(3.0f, 0.0f), 0.0f);
    b2FixtureDef trigger;
    trigger.shape = &box;
    trigger.density = 1.0f;
    trigger.isSensor = true;
    b.CreateFixture(&trigger);
    body->ComputeMassData();
    EXPECT_FLOAT_EQ(1.0f, body->GetInertia());
    EXPECT_FLOAT_EQ(0.0f, body->GetCenterOfMass().x);
}

TEST_F(Physics2DTest, CustomCentreAndInertiaNeedABody)
{
    Norvo::GameObject* inactive = MakeObject("Inactive");
    // Deactivated before the component is added, so the component never gets a body and the
    // setters have nothing to write to.
    inactive->SetActive(false);
    Rigidbody2D* none = Add<Rigidbody2D>(*inactive);
    ASSERT_EQ(nullptr, none->GetBody());
    none->SetInertia(7.0f);
    none->SetCenterOfMass(Vector2f(1, 1));
    // The 7 is not kept for later: without a body the inertia reads 0.
    EXPECT_FLOAT_EQ(0.0f, none->GetInertia());

    Rigidbody2D* body = MakeBody("Body");
    AddBox(*body->GetBody(), 1.0f, 1.0f);
    body->SetInertia(7.0f);
    // Set after the inertia on purpose: moving the centre must leave the 7 as it was given.
    body->SetCenterOfMass(Vector2f(0.25f, 0.0f));
    EXPECT_FLOAT_EQ(7.0f, body->GetInertia());
    EXPECT_FLOAT_EQ(0.25f, body->GetCenterOfMass().x);
}

TEST_F(Physics2DTest, SettersClampAndReachTheBody)
{
    Rigidbody2D* body = MakeBody("Body");
    b2Body& b = *body->GetBody();
    // Each value outside its range is moved to the nearest bound: mass 0 becomes 0.0001, drag -1
    // becomes 0, and a gravity scale of -5000000 becomes -1000000. The damping and gravity are
    // read from the Box2D body, to show that the setter passes them on.
    body->SetMass(0.0f);
    EXPECT_FLOAT_EQ(0.0001f, body->GetMass());
    body->SetDrag(-1.0f);
    body->SetAngularDrag(3.0f);
    EXPECT_FLOAT_EQ(0.0f, b.GetLinearDamping());
    EXPECT_FLOAT_EQ(3.0f, b.GetAngularDamping());
    body->SetGravityScale(-5000000.0f);
    EXPECT_FLOAT_EQ(-1000000.0f, b.GetGravityScale());
    body->SetCollisionDetection(1);
    EXPECT_TRUE(b.IsBullet());

    // Put to sleep through Box2D directly. Start-asleep then leaves the body sleeping, while
    // never-sleep has to wake it, since Box2D wakes a body when sleeping is disallowed.
    b.SetAwake(false);
    body->SetSleepMode(Rigidbody2D::kStartAsleep);
    EXPECT_TRUE(body->IsSleeping());
    body->SetSleepMode(Rigidbody2D::kNeverSleep);
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_FALSE(b.IsSleepingAllowed());
}

TEST_F(Physics2DTest, SwitchingToKinematicStopsTheBody)
{
    Rigidbody2D* body = MakeBody("Body");
    body->SetVelocity(Vector2f(3, 1));
    body->SetAngularVelocity(90);
    body->SetIsKinematic(true);
    EXPECT_EQ(b2_kinematicBody, body->GetBody()->GetType());
    EXPECT_FLOAT_EQ(0.0f, body->GetVelocity().x);
    EXPECT_FLOAT_EQ(0.0f, body->GetAngularVelocity());
    // Going back to dynamic does not bring the old velocity back. A kinematic body has no mass in
    // Box2D, so the component's mass of 1 has to be put on it again.
    body->SetIsKinematic(false);
    EXPECT_FLOAT_EQ(0.0f, body->GetVelocity().x);
    EXPECT_FLOAT_EQ(1.0f, body->GetBody()->GetMass());
}

TEST_F(Physics2DTest, DeactivationDestroysTheBodyAndActivationMakesANewOne)
{
    Rigidbody2D* body = MakeBody("Body", Vector3f(2, 0, 0));
    Norvo::GameObject* gameObject = body->GetGameObject();
    // The component outlives its body: deactivation leaves it with a null body and out of the
    // manager's list, and only the ground body remains in the world.
    gameObject->SetActive(false);
    EXPECT_EQ(nullptr, body->GetBody());
    EXPECT_FALSE(body->GetManagerLink().IsLinked());
    EXPECT_EQ(1, World().GetBodyCount()); // the ground
    gameObject->SetActive(true);
    ASSERT_NE(nullptr, body->GetBody());
    // The new body is placed from the transform, so it is back at x 2.
    EXPECT_FLOAT_EQ(2.0f, body->GetPosition().x);
}

// The three mode setters keep what scripts give them until the next consistency check, and act on an
// unknown mode as on the nearest one that makes sense: sleeping allowed, discrete collision.
TEST_F(Physics2DTest, ModeSettersStoreUnknownModesUntilTheNextCheck)
{
    Rigidbody2D* body = MakeBody("Body");
    b2Body& b = *body->GetBody();
    // Starts from never-sleep so that sleeping is really off. The unknown mode 5 then has to
    // switch it on again, which a fresh body would not show. The collision mode below goes through
    // 1 before 3 for the same reason.
    body->SetSleepMode(Rigidbody2D::kNeverSleep);
    body->SetSleepMode(5);
    EXPECT_EQ(5, body->GetSleepMode());
    EXPECT_TRUE(b.IsSleepingAllowed());
    body->SetCollisionDetection(1);
    body->SetCollisionDetection(3);
    EXPECT_EQ(3, body->GetCollisionDetection());
    EXPECT_FALSE(b.IsBullet());
    body->SetInterpolation(7);
    EXPECT_EQ(7, body->GetInterpolation());

    // The check replaces the unknown values themselves: 5 becomes start-awake, 3 becomes 0 and 7
    // becomes no interpolation.
    body->CheckConsistency();
    EXPECT_EQ(Rigidbody2D::kStartAwake, body->GetSleepMode());
    EXPECT_EQ(0, body->GetCollisionDetection());
    EXPECT_EQ(Rigidbody2D::kNoInterpolation, body->GetInterpolation());
}

// Only a rigid body added from code takes over the colliders already on its object: a loaded or
// activated one leaves them to the colliders' own wake-up, which comes after it in the batch.
TEST_F(Physics2DTest, OnlyARigidbodyAddedFromCodeAttachesTheCollidersAlreadyThere)
{
    const struct
    {
        AwakeFromLoadMode mode;
        bool attached;
    } cases[] = {{kDefaultAwakeFromLoad, false},
                 {kActivateAwakeFromLoad, false},
                 {kInstantiateOrCreateFromCodeAwakeFromLoad, true}};
    for (const auto& c : cases)
    {
        Norvo::GameObject* gameObject = MakeObject("Crate");
        BoxCollider2D* box = Add<BoxCollider2D>(*gameObject);
        // With no rigid body on the object yet, the collider has built its one fixture on the
        // shared ground body.
        ASSERT_EQ(1, box->GetShapeCount());
        ASSERT_EQ(GetPhysics2DGroundBody(), box->GetFixtures()[0]->GetBody());
        // The component is produced, entered and woken by hand instead of through Add, so that
        // each case can choose its load mode.
        Rigidbody2D* body =
            static_cast<Rigidbody2D*>(Object::Produce(ClassID::kRigidbody2D, 0, kMemBaseObject, kCreateObjectDefault));
        gameObject->AddComponentEntry(body);
        body->AwakeFromLoad(c.mode);
        ASSERT_NE(nullptr, body->GetBody()) << c.mode;
        ASSERT_EQ(1, box->GetShapeCount()) << c.mode;
        EXPECT_EQ(c.attached, box->GetFixtures()[0]->GetBody() == body->GetBody()) << c.mode;
        // The body's own fixture list must agree with the collider's view: one fixture when it was
        // taken over, an empty list when it stayed on the ground.
        EXPECT_EQ(c.attached ? 1 : 0, body->GetBody()->GetFixtureList() ? 1 : 0) << c.mode;
    }

    // Activated again, the body is new and the colliders, woken after it, build on it themselves.
    Rigidbody2D* body = MakeBody("Ball");
    // Here the body exists before the collider. Both go through deactivation and come back
    // together, and the collider's fixture has to end up on the new body.
    BoxCollider2D* box = Add<BoxCollider2D>(*body->GetGameObject());
    body->GetGameObject()->SetActive(false);
    body->GetGameObject()->SetActive(true);
    ASSERT_EQ(1, box->GetShapeCount());
    EXPECT_EQ(body->GetBody(), box->GetFixtures()[0]->GetBody());
}
