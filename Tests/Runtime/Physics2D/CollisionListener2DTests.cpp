/*
 * Drives the world with colliders and bodies and checks which enter, stay and exit messages arrive
 * at both sides of a pair. The shared setup leaves a crate overlapping a floor; a test then steps,
 * changes one thing (position, layer, enabled state, shapes) and counts the probe's log by exact
 * text. Most tests clear that static log between phases, so a count covers just the steps after
 * the clear. The first step of contact gives an enter, and later ones give one stay each. The
 * listener reports pairs of colliders, not Box2D contacts, which the arch test and the direct
 * listener test rely on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Physics2D/Colliders/BoxCollider2D.h"
#include "Runtime/Physics2D/Colliders/CircleCollider2D.h"
#include "Runtime/Physics2D/Colliders/PolygonCollider2D.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Player/Components/DestroyObject.h"
#include "Tests/Runtime/Physics2D/Collision2DProbe.h"
#include "Tests/Runtime/Physics2D/Physics2DTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Matches the whole "<message>:<object name>" text, so the two sides of one event are counted
// apart. The cast keeps comparisons with int literals free of sign warnings.
int CountOf(const std::vector<std::string>& texts, const std::string& text)
{
    return int(std::count(texts.begin(), texts.end(), text));
}

// Box2D's touching contacts between two bodies.
int TouchingContacts(const b2Body* a, const b2Body* b)
{
    // The world's list also holds contacts whose bounding boxes merely overlap, hence the
    // IsTouching test. Box2D picks which fixture is A, so both orders are accepted. The count is
    // per fixture pair: a collider made of two pieces can add 2.
    int count = 0;
    for (const b2Contact* contact = World().GetContactList(); contact; contact = contact->GetNext())
    {
        const b2Body* first = contact->GetFixtureA()->GetBody();
        const b2Body* second = contact->GetFixtureB()->GetBody();
        if (contact->IsTouching() && ((first == a && second == b) || (first == b && second == a)))
            ++count;
    }
    return count;
}

// With a box half height of 0.5 the crate's bottom starts at 0.49 - 0.5 = -0.01, so the pair
// already overlaps in the first step and no test has to wait for a fall.
class CollisionMessages2DTest : public Physics2DTest
{
  protected:
    // A static floor (top at y = 0) and a box body resting just into it, both with probes.
    void SetUp() override
    {
        Physics2DTest::SetUp();
        m_Floor = MakeObject("Floor", Vector3f(0.0f, -0.5f, 0.0f));
        // The floor's collider is made before the crate's. EachSideReadsTheOtherSideNegated
        // expects the floor as side A, which goes by instance id, so keep this order.
        m_FloorBox = Add<BoxCollider2D>(*m_Floor);
        m_FloorBox->SetSize(Vector2f(20.0f, 1.0f));
        Add<Collision2DProbe>(*m_Floor);
        m_Crate = MakeBody("Crate", Vector3f(0.0f, 0.49f, 0.0f));
        m_CrateBox = Add<BoxCollider2D>(*m_Crate->GetGameObject());
        Add<Collision2DProbe>(*m_Crate->GetGameObject());
        // A sleeping pair gets no stays, so a crate that dozed off would upset the tests that
        // count one stay per step.
        m_Crate->SetSleepMode(Rigidbody2D::kNeverSleep);
    }

    // Plain pointers set anew by SetUp for each test; this class deletes none of them.
    Norvo::GameObject* m_Floor = nullptr;
    BoxCollider2D* m_FloorBox = nullptr;
    Rigidbody2D* m_Crate = nullptr;
    BoxCollider2D* m_CrateBox = nullptr;
};
} // namespace

TEST_F(CollisionMessages2DTest, TouchingSendsOneEnterThenStaysToBothSides)
{
    // Step one sends the enter and steps two and three a stay each, which makes the 2 stays below.
    // The enter step sends no stay of its own.
    Steps(3);
    const std::vector<std::string> texts = Collision2DProbe::Texts();
    EXPECT_EQ(CountOf(texts, "OnCollisionEnter2D:Floor"), 1);
    EXPECT_EQ(CountOf(texts, "OnCollisionEnter2D:Crate"), 1);
    EXPECT_EQ(CountOf(texts, "OnCollisionStay2D:Crate"), 2);
    EXPECT_EQ(CountOf(texts, "OnCollisionExit2D:Crate"), 0);

    // Clears the shared log only; texts is a separate vector and keeps the earlier messages.
    Collision2DProbe::Log().clear();
    m_Crate->SetPosition(Vector2f(0.0f, 10.0f));
    // The contact ends in the first of these steps. The second one shows that the exit is not sent
    // again.
    Steps(2);
    const std::vector<std::string> after = Collision2DProbe::Texts();
    EXPECT_EQ(CountOf(after, "OnCollisionExit2D:Crate"), 1);
    EXPECT_EQ(CountOf(after, "OnCollisionExit2D:Floor"), 1);
}

TEST_F(CollisionMessages2DTest, EachSideReadsTheOtherSideNegated)
{
    // Sliding and turning into the floor: the velocity of B's body at the first point, less A's (at rest).
    m_Crate->SetVelocity(Vector2f(0.5f, -1.0f));
    // Given in degrees per second; the expected values below use the same speed as w = pi / 2
    // radians per second.
    m_Crate->SetAngularVelocity(90.0f);
    Steps(1);
    // These point into the log's vector. Another step could add messages and move its elements, so
    // nothing may step the world while they are in use.
    const Collision2DProbe::Received* onFloor = nullptr;
    const Collision2DProbe::Received* onCrate = nullptr;
    for (const Collision2DProbe::Received& received : Collision2DProbe::Log())
    {
        if (received.text == "OnCollisionEnter2D:Floor")
            onFloor = &received;
        if (received.text == "OnCollisionEnter2D:Crate")
            onCrate = &received;
    }
    ASSERT_NE(onFloor, nullptr);
    ASSERT_NE(onCrate, nullptr);
    // Side A is the collider with the lower instance id: the floor.
    EXPECT_EQ(onFloor->record.colliderA, m_FloorBox);
    // Both receivers get the same A and B order, and sentToA alone tells them apart. A receiver on
    // side B has to negate the normal and the velocity to see them from its own side.
    EXPECT_EQ(onFloor->record.sentToA, 1);
    EXPECT_EQ(onCrate->record.sentToA, 0);
    EXPECT_EQ(onCrate->record.rigidbodyB, m_Crate);
    EXPECT_GT(onFloor->record.pointCount, 0);
    // The stored normal points from A (floor) to B (crate): up.
    EXPECT_NEAR(onFloor->record.manifold.normal.y, 1.0f, 1e-4f);
    // Pre-solve runs before the step moves anything: the velocities set above, about the crate's start.
    const b2Vec2 point = onFloor->record.manifold.points[0];
    // The crate's position from SetUp, about which it turns. It must change along with the start
    // position there.
    const b2Vec2 centre(0.0f, 0.49f);
    const float w = 0.5f * 3.14159265f;
    // Velocity of a point on a turning body: v + w x r, that is (vx - w * ry, vy + w * rx). For a
    // point 0.5 below the centre x is 0.5 + 0.5 * 1.571 = 1.285; for one 0.5 to its right y is -1
    // + 0.785 = -0.215.
    EXPECT_NEAR(onFloor->record.relativeVelocity.x, 0.5f - (point.y - centre.y) * w, 1e-4f);
    EXPECT_NEAR(onFloor->record.relativeVelocity.y, -1.0f + (point.x - centre.x) * w, 1e-4f);
}

TEST_F(CollisionMessages2DTest, ATouchingColliderMovedByScriptKeepsItsStays)
{
    // Gets the enter and the first stay out of the way, so that what follows the clear stems from
    // the change alone.
    Steps(2);
    Collision2DProbe::Log().clear();
    // A shift of 0.1 on a floor 20 wide leaves the crate well over it. The pair therefore has to
    // count as one unbroken touch, even if the collider's shapes are replaced underneath.
    m_FloorBox->SetCenter(Vector2f(0.1f, 0.0f));
    Steps(2);
    const std::vector<std::string> texts = Collision2DProbe::Texts();
    EXPECT_EQ(CountOf(texts, "OnCollisionStay2D:Crate"), 2);
    EXPECT_EQ(CountOf(texts, "OnCollisionExit2D:Crate"), 0);
    EXPECT_EQ(CountOf(texts, "OnCollisionEnter2D:Crate"), 0);
}

TEST_F(CollisionMessages2DTest, DisablingSendsNoExitAndReenablingANewEnter)
{
    Steps(2);
    Collision2DProbe::Log().clear();
    m_CrateBox->SetEnabled(false);
    // Two steps, so that an exit sent late would show up as well. The crate has nothing to rest on
    // meanwhile, but stays low enough to overlap the floor when its box returns.
    Steps(2);
    EXPECT_TRUE(Collision2DProbe::Texts().empty());
    m_CrateBox->SetEnabled(true);
    // The old touch was forgotten on disabling, so this counts as a first meeting: an enter and
    // not a stay.
    Steps(1);
    EXPECT_EQ(CountOf(Collision2DProbe::Texts(), "OnCollisionEnter2D:Crate"), 1);
}

TEST_F(CollisionMessages2DTest, APairTouchingThroughTwoPiecesEntersAndExitsOnce)
{
    // An arch: two legs, each its own convex piece, standing into the floor.
    m_CrateBox->SetEnabled(false);
    PolygonCollider2D* arch = Add<PolygonCollider2D>(*m_Crate->GetGameObject());
    // The legs span x -1 to -0.6 and 0.6 to 1 and reach down to -0.5, the crossbar starts at 0.1.
    // With the body at 0.49 the legs end at -0.01, inside the floor, while the bar hangs at 0.59
    // and touches nothing. The outline is concave and a Box2D polygon is convex, so it needs
    // several pieces.
    arch->GetPolygon().SetPath(0, {Vector2f(-1.0f, -0.5f), Vector2f(-0.6f, -0.5f), Vector2f(-0.6f, 0.1f),
                                   Vector2f(0.6f, 0.1f), Vector2f(0.6f, -0.5f), Vector2f(1.0f, -0.5f),
                                   Vector2f(1.0f, 0.5f), Vector2f(-1.0f, 0.5f)});
    // The path was edited in place through GetPolygon, so the shapes are brought up to date by a
    // call of their own.
    arch->RefreshShapes();
    ASSERT_GE(arch->GetShapeCount(), 2);
    Steps(3);
    // The floor has no Rigidbody2D, so its Box2D body is reached through its first fixture. Two
    // touching contacts are the premise here: without them a single enter would prove nothing
    // about merging.
    ASSERT_EQ(TouchingContacts(m_Crate->GetBody(), m_FloorBox->GetFixtures()[0]->GetBody()), 2);
    std::vector<std::string> texts = Collision2DProbe::Texts();
    EXPECT_EQ(CountOf(texts, "OnCollisionEnter2D:Crate"), 1);
    EXPECT_EQ(CountOf(texts, "OnCollisionEnter2D:Floor"), 1);
    EXPECT_EQ(CountOf(texts, "OnCollisionStay2D:Crate"), 2);

    // Off the floor's right end with one leg: that piece's contact ends, the pair goes on.
    Collision2DProbe::Log().clear();
    // The legs now cover x 9.8 to 10.2 and 11.4 to 11.8. The floor ends at x = 10, so only the
    // left one still stands on it.
    m_Crate->SetPosition(Vector2f(10.8f, 0.49f));
    Steps(2);
    ASSERT_EQ(TouchingContacts(m_Crate->GetBody(), m_FloorBox->GetFixtures()[0]->GetBody()), 1);
    texts = Collision2DProbe::Texts();
    EXPECT_EQ(CountOf(texts, "OnCollisionExit2D:Crate"), 0);
    EXPECT_EQ(CountOf(texts, "OnCollisionEnter2D:Crate"), 0);
    EXPECT_EQ(CountOf(texts, "OnCollisionStay2D:Crate"), 2);

    Collision2DProbe::Log().clear();
    // Now the last contact of the pair ends too, and only that sends the exit.
    m_Crate->SetPosition(Vector2f(0.0f, 10.0f));
    Steps(2);
    texts = Collision2DProbe::Texts();
    EXPECT_EQ(CountOf(texts, "OnCollisionExit2D:Crate"), 1);
    EXPECT_EQ(CountOf(texts, "OnCollisionExit2D:Floor"), 1);
}

TEST_F(CollisionMessages2DTest, ALayerChangeRefiltersTheTouchingPair)
{
    const int kApart = 9;
    // Set while both objects still share a layer, so this alone leaves the touching pair as it is.
    m_Settings->IgnoreLayerCollision(0, kApart, true);
    Steps(2);
    Collision2DProbe::Log().clear();
    // Box2D asks the filter when a contact is made or has been flagged for filtering, not in every
    // step. The layer change must therefore flag the existing contact, or the pair would go on
    // touching.
    m_Crate->GetGameObject()->SetLayer(kApart);
    Steps(1);
    EXPECT_EQ(CountOf(Collision2DProbe::Texts(), "OnCollisionExit2D:Crate"), 1);
    EXPECT_EQ(CountOf(Collision2DProbe::Texts(), "OnCollisionExit2D:Floor"), 1);

    // Back on a layer that collides: the pair is found again without the crate having moved far.
    Collision2DProbe::Log().clear();
    // Box2D's broad phase looks for new pairs only around proxies that moved or were touched, so
    // the layer change itself has to prompt the search.
    m_Crate->GetGameObject()->SetLayer(0);
    Steps(1);
    EXPECT_EQ(CountOf(Collision2DProbe::Texts(), "OnCollisionEnter2D:Crate"), 1);
}

TEST_F(CollisionMessages2DTest, SleepingBodiesGetNoStays)
{
    // The lower face is at 1.48 - 0.5 = 0.98 and the crate's top at 0.99, so the two boxes overlap
    // by 0.01 from the start.
    Rigidbody2D* other = MakeBody("Other", Vector3f(0.0f, 1.48f, 0.0f));
    Add<BoxCollider2D>(*other->GetGameObject());
    Add<Collision2DProbe>(*other->GetGameObject());
    Steps(1);
    Collision2DProbe::Log().clear();
    // Both bodies are put to sleep, since Box2D goes on updating a contact as long as one of its
    // moving bodies is awake.
    m_Crate->SetSleeping(true);
    other->SetSleeping(true);
    Steps(1);
    EXPECT_EQ(CountOf(Collision2DProbe::Texts(), "OnCollisionStay2D:Other"), 0);
}

TEST_F(CollisionMessages2DTest, DestroyImmediateInAMessageIsRefused)
{
    // The hook runs in the middle of a delivery, while the listener still works with the pair, so
    // an immediate destroy there has to be turned down.
    Collision2DProbe::s_OnMessage = [this](Collision2DProbe&) { DestroyObjectWithChecks(m_CrateBox); };
    LogCapture log;
    Steps(1);
    // The hook is static and holds this test's this pointer; left set, it would be called in later
    // tests after the fixture is gone.
    Collision2DProbe::s_OnMessage = nullptr;
    EXPECT_TRUE(log.Contains("Destroying components immediately is not permitted"));
    // Besides the logged message, the collider must still have its shape.
    EXPECT_EQ(m_CrateBox->GetShapeCount(), 1);
}

TEST_F(Physics2DTest, StaticCollidersNeverTouchButAStaticTriggerMeetsABody)
{
    Norvo::GameObject* a = MakeObject("A");
    Add<BoxCollider2D>(*a);
    Add<Collision2DProbe>(*a);
    // Half a unit apart, so the two boxes overlap. The log stays empty because neither has a
    // moving body, not because they are out of reach.
    Norvo::GameObject* b = MakeObject("B", Vector3f(0.5f, 0.0f, 0.0f));
    Add<BoxCollider2D>(*b);
    Add<Collision2DProbe>(*b);
    Steps(2);
    EXPECT_TRUE(Collision2DProbe::Texts().empty());

    Norvo::GameObject* zone = MakeObject("Zone", Vector3f(5.0f, 0.0f, 0.0f));
    Add<BoxCollider2D>(*zone)->SetIsTrigger(true);
    Add<Collision2DProbe>(*zone);
    Rigidbody2D* mover = MakeBody("Mover", Vector3f(5.5f, 0.0f, 0.0f));
    // A weightless dynamic body; kinematic ones meet triggers through TriggerOverlaps2D.
    mover->SetGravityScale(0.0f);
    Add<CircleCollider2D>(*mover->GetGameObject());
    Add<Collision2DProbe>(*mover->GetGameObject());
    // The first step sends the trigger enter and the second the single stay expected below.
    Steps(2);
    const std::vector<std::string> texts = Collision2DProbe::Texts();
    EXPECT_EQ(CountOf(texts, "OnTriggerEnter2D:Zone"), 1);
    EXPECT_EQ(CountOf(texts, "OnTriggerEnter2D:Mover"), 1);
    EXPECT_EQ(CountOf(texts, "OnTriggerStay2D:Mover"), 1);
    // The texts name just the receiver, so the log is walked again to check that the zone was
    // handed the mover's collider as the other side.
    for (const Collision2DProbe::Received& received : Collision2DProbe::Log())
        if (received.text == "OnTriggerEnter2D:Zone")
        {
            EXPECT_EQ(received.other->GetGameObject(), mover->GetGameObject());
        }
}

TEST_F(Physics2DTest, TheListenerDropsAPairThatBeganAndEndedBeforeAReport)
{
    CollisionListener2D& listener = *GetCollisionListener2D();
    BoxCollider2D* a = Add<BoxCollider2D>(*MakeObject("A"));
    Rigidbody2D* body = MakeBody("B", Vector3f(0.5f, 0.0f, 0.0f));
    BoxCollider2D* b = Add<BoxCollider2D>(*body->GetGameObject());
    Add<Collision2DProbe>(*body->GetGameObject());
    // One world step makes the contact; its end arrives before the report pass.
    GetPhysics2DWorld()->Step(kStep, 8, 3);
    // The contact is recorded but not yet reported: stepping the world directly skips the report
    // pass, which this test calls by hand further down.
    ASSERT_NE(listener.FindRecord(a, b), nullptr);
    body->SetPosition(Vector2f(30.0f, 0.0f));
    GetPhysics2DWorld()->Step(kStep, 8, 3);
    // No enter went out for this pair, so its record goes without an exit. An exit alone would
    // confuse receivers that match the two.
    EXPECT_EQ(listener.FindRecord(a, b), nullptr);
    listener.ReportCollisions();
    EXPECT_TRUE(Collision2DProbe::Texts().empty());
}

// A receiver that switches the crate's collider off in the first enter message cancels the pair: with
// "m_ChangeStopsCallbacks" on the other side hears nothing of it, with it off the other side still hears
// its enter.
TEST_F(CollisionMessages2DTest, AChangeInAMessageStopsTheOtherSidesSendOnlyWhenTheSettingsSaySo)
{
    for (bool stops : {true, false})
    {
        SCOPED_TRACE(stops);
        m_Settings->SetChangeStopsCallbacks(stops);
        // Stepping with the collider off ends any earlier touch, so switching it back on gives a
        // fresh enter in both rounds.
        m_CrateBox->SetEnabled(false);
        Steps(1);
        Collision2DProbe::Log().clear();
        bool switched = false;
        // Captures locals of this round by reference, so the hook has to be cleared before the
        // round ends.
        Collision2DProbe::s_OnMessage = [&](Collision2DProbe&)
        {
            // Only the first delivery switches the collider off. Any later one just gets logged.
            if (!switched)
                m_CrateBox->SetEnabled(false);
            switched = true;
        };
        m_CrateBox->SetEnabled(true);
        Steps(1);
        Collision2DProbe::s_OnMessage = nullptr;
        const std::vector<std::string> texts = Collision2DProbe::Texts();
        const int enters = CountOf(texts, "OnCollisionEnter2D:Floor") + CountOf(texts, "OnCollisionEnter2D:Crate");
        // Which side is told first is left open, so the enters of both are added up: 1 when the
        // change stops the second send, 2 when it does not.
        EXPECT_EQ(enters, stops ? 1 : 2);
    }
    // The last round leaves the setting off already; this keeps it so if the order of the rounds
    // changes.
    m_Settings->SetChangeStopsCallbacks(false);
}
