// The contact filter over fixtures whose user data is their collider. Colliders are not part of this
// library yet: a joint, a Behaviour as a collider is, stands in for one.
#include <box2d/box2d.h>

#include "Runtime/Physics2D/ContactFilter2D.h"
#include "Runtime/Physics2D/Joints/HingeJoint2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Tests/Runtime/Physics2D/Physics2DTestFixture.h"

namespace
{
struct FilterCase
{
    b2BodyType typeA, typeB;
    bool sensorA, sensorB;
    bool collide;
};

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
    return body->CreateFixture(&definition);
}
} // namespace

TEST_F(Physics2DTest, OnlyPairsWithADynamicBodyOrATriggerMayTouch)
{
    const FilterCase cases[] = {
        {b2_staticBody, b2_staticBody, false, false, false},  {b2_staticBody, b2_kinematicBody, false, false, false},
        {b2_staticBody, b2_kinematicBody, true, false, true}, {b2_kinematicBody, b2_kinematicBody, false, true, true},
        {b2_dynamicBody, b2_staticBody, false, false, true},
    };
    ContactFilter2D& filter = GetContactFilter2D();
    for (const FilterCase& c : cases)
        EXPECT_EQ(c.collide,
                  filter.ShouldCollide(FixtureOn(c.typeA, c.sensorA, nullptr), FixtureOn(c.typeB, c.sensorB, nullptr)))
            << c.typeA << " " << c.typeB << " " << c.sensorA << c.sensorB;
}

TEST_F(Physics2DTest, DisabledCollidersAndIgnoredLayersDoNotTouch)
{
    Norvo::GameObject* a = MakeObject("A");
    Norvo::GameObject* b = MakeObject("B");
    Behaviour* colliderA = Add<HingeJoint2D>(*a);
    Behaviour* colliderB = Add<HingeJoint2D>(*b);
    a->SetLayer(3);
    b->SetLayer(8);
    b2Fixture* fixtureA = FixtureOn(b2_dynamicBody, false, colliderA);
    b2Fixture* fixtureB = FixtureOn(b2_dynamicBody, false, colliderB);
    ContactFilter2D& filter = GetContactFilter2D();
    EXPECT_TRUE(filter.ShouldCollide(fixtureA, fixtureB));
    m_Settings->IgnoreLayerCollision(8, 3, true);
    EXPECT_FALSE(filter.ShouldCollide(fixtureA, fixtureB));
    m_Settings->IgnoreLayerCollision(8, 3, false);
    colliderB->SetEnabled(false);
    EXPECT_FALSE(filter.ShouldCollide(fixtureA, fixtureB));
}

TEST_F(Physics2DTest, IgnoredColliderPairsAgreeBothWaysAndKeepTheirContactsApart)
{
    Behaviour* a = Add<HingeJoint2D>(*MakeObject("A"));
    Behaviour* b = Add<HingeJoint2D>(*MakeObject("B"));
    Physics2DManager& manager = Manager();
    manager.IgnoreCollision(a, a, true);
    manager.IgnoreCollision(a, nullptr, true);
    EXPECT_FALSE(manager.GetIgnoreCollision(a, a));

    // Two overlapping dynamic circles touch until their pair is ignored.
    b2Fixture* fixtureA = FixtureOn(b2_dynamicBody, false, a);
    b2Fixture* fixtureB = FixtureOn(b2_dynamicBody, false, b);
    fixtureA->GetBody()->SetGravityScale(0);
    fixtureB->GetBody()->SetGravityScale(0);
    Steps(1);
    ASSERT_EQ(1, World().GetContactCount());
    manager.IgnoreCollision(b, a, true);
    EXPECT_TRUE(manager.GetIgnoreCollision(a, b));
    EXPECT_TRUE(manager.GetIgnoreCollision(b, a));
    EXPECT_FALSE(GetContactFilter2D().ShouldCollide(fixtureA, fixtureB));
    Steps(1);
    EXPECT_EQ(0, World().GetContactCount());

    manager.RemoveIgnoredPairs(a);
    EXPECT_FALSE(manager.GetIgnoreCollision(a, b));
}
