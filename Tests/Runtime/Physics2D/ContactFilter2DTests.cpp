// The contact filter over fixtures whose user data is their collider.
#include <box2d/box2d.h>

#include "Runtime/Physics2D/Colliders/CircleCollider2D.h"
#include "Runtime/Physics2D/ContactFilter2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Tests/Runtime/Physics2D/Physics2DTestFixture.h"

namespace
{
// One row of the table below: body type and sensor flag for either side, and the answer expected
// from the filter.
struct FilterCase
{
    b2BodyType typeA, typeB;
    bool sensorA, sensorB;
    bool collide;
};

// Builds a bare fixture directly in Box2D, with no game object or component behind it. The body
// stays in the world; the table test never steps, so the bodies piling up at the origin do not
// matter.
b2Fixture* FixtureOn(b2BodyType type, bool sensor, Behaviour* collider)
{
    b2BodyDef bodyDefinition;
    bodyDefinition.type = type;
    b2Body* body = GetPhysics2DWorld()->CreateBody(&bodyDefinition);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    b2FixtureDef definition;
    definition.shape = &circle;
    definition.isSensor = sensor;
    definition.userData.pointer = reinterpret_cast<uintptr_t>(collider);
    // CreateFixture clones the shape, so the local circle may go out of scope here.
    return body->CreateFixture(&definition);
}

// A circle collider on a weightless dynamic body of its own, with its one fixture.
struct FloatingCircle
{
    CircleCollider2D* collider;
    // Null when the collider made no fixture; the tests assert on it before use.
    b2Fixture* fixture;
};
} // namespace

TEST_F(Physics2DTest, OnlyPairsWithADynamicBodyOrATriggerMayTouch)
{
    // Static and kinematic bodies pass through each other (rows 1 and 2) unless one fixture is a
    // sensor (rows 3 and 4). A dynamic body needs no sensor (row 5).
    const FilterCase cases[] = {
        {b2_staticBody, b2_staticBody, false, false, false},  {b2_staticBody, b2_kinematicBody, false, false, false},
        {b2_staticBody, b2_kinematicBody, true, false, true}, {b2_kinematicBody, b2_kinematicBody, false, true, true},
        {b2_dynamicBody, b2_staticBody, false, false, true},
    };
    ContactFilter2D& filter = GetContactFilter2D();
    // With null as collider there is no layer or enabled state to consult, so body types and
    // sensor flags alone decide. The rows expecting true also show that a null collider is not
    // refused.
    for (const FilterCase& c : cases)
        EXPECT_EQ(c.collide,
                  filter.ShouldCollide(FixtureOn(c.typeA, c.sensorA, nullptr), FixtureOn(c.typeB, c.sensorB, nullptr)))
            << c.typeA << " " << c.typeB << " " << c.sensorA << c.sensorB;
}

namespace
{
class ContactFilter2DTest : public Physics2DTest
{
  protected:
    FloatingCircle Circle(const char* name)
    {
        Rigidbody2D* body = MakeBody(name);
        body->SetGravityScale(0.0f);
        CircleCollider2D* collider = Add<CircleCollider2D>(*body->GetGameObject());
        // An empty fixture list gives null here instead of an index out of range, so that the
        // caller's assert can report it.
        return FloatingCircle{collider, collider->GetFixtures().empty() ? nullptr : collider->GetFixtures()[0]};
    }
};
} // namespace

TEST_F(ContactFilter2DTest, DisabledCollidersAndIgnoredLayersDoNotTouch)
{
    FloatingCircle circleA = Circle("A");
    FloatingCircle circleB = Circle("B");
    ASSERT_TRUE(circleA.fixture && circleB.fixture);
    Collider2D* colliderB = circleB.collider;
    circleA.collider->GetGameObject()->SetLayer(3);
    colliderB->GetGameObject()->SetLayer(8);
    b2Fixture* fixtureA = circleA.fixture;
    b2Fixture* fixtureB = circleB.fixture;
    ContactFilter2D& filter = GetContactFilter2D();
    EXPECT_TRUE(filter.ShouldCollide(fixtureA, fixtureB));
    // The layers are named as 8 and 3 while the fixtures are passed as 3 and 8: the order must not
    // matter.
    m_Settings->IgnoreLayerCollision(8, 3, true);
    EXPECT_FALSE(filter.ShouldCollide(fixtureA, fixtureB));
    // The layer rule is lifted first, so the refusal that follows can come only from the disabled
    // collider.
    m_Settings->IgnoreLayerCollision(8, 3, false);
    colliderB->SetEnabled(false);
    EXPECT_FALSE(filter.ShouldCollide(fixtureA, fixtureB));
}

TEST_F(ContactFilter2DTest, IgnoredColliderPairsAgreeBothWaysAndKeepTheirContactsApart)
{
    FloatingCircle circleA = Circle("A");
    FloatingCircle circleB = Circle("B");
    ASSERT_TRUE(circleA.fixture && circleB.fixture);
    Behaviour* a = circleA.collider;
    Behaviour* b = circleB.collider;
    Physics2DManager& manager = Manager();
    // Ignoring a collider against itself or against null must be harmless; the first of the two
    // must also leave no pair behind.
    manager.IgnoreCollision(a, a, true);
    manager.IgnoreCollision(a, nullptr, true);
    EXPECT_FALSE(manager.GetIgnoreCollision(a, a));

    // Two overlapping dynamic circles touch until their pair is ignored.
    b2Fixture* fixtureA = circleA.fixture;
    b2Fixture* fixtureB = circleB.fixture;
    // Makes the contact first, so that the ignore below has to end one that exists and not merely
    // prevent a new one.
    Steps(1);
    ASSERT_EQ(1, World().GetContactCount());
    // Set as (b, a) and read back in both orders, as the pair has no direction.
    manager.IgnoreCollision(b, a, true);
    EXPECT_TRUE(manager.GetIgnoreCollision(a, b));
    EXPECT_TRUE(manager.GetIgnoreCollision(b, a));
    EXPECT_FALSE(GetContactFilter2D().ShouldCollide(fixtureA, fixtureB));
    Steps(1);
    // GetContactCount includes contacts that do not touch, so 0 means the contact was destroyed.
    // Box2D refilters only flagged contacts, so ignoring a pair has to flag the one it has.
    EXPECT_EQ(0, World().GetContactCount());

    // Naming one of the two colliders is enough to drop the pair. Otherwise an entry could outlive
    // its collider.
    manager.RemoveIgnoredPairs(a);
    EXPECT_FALSE(manager.GetIgnoreCollision(a, b));
}
