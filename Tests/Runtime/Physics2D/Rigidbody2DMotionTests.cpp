// Rigidbody2D's motion: kinematic moves and their finish, teleports by the transform, clamps of the pose
// setters, children that follow a parent, and root motion handed over by the animator.
#include <cmath>

#include <box2d/box2d.h>

#include "Runtime/Animation/AnimatorMoveRecord.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Physics2D/Colliders/BoxCollider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Tests/Runtime/Physics2D/Physics2DTestFixture.h"

TEST_F(Physics2DTest, MovePositionArrivesInOneStepWithoutGravityOrDragThenGivesTheVelocityBack)
{
    Rigidbody2D* body = MakeBody("Mover");
    body->SetDrag(3);
    body->SetVelocity(Vector2f(2, 1));
    body->MovePosition(Vector2f(1, 0));
    b2Body& b = *body->GetBody();
    EXPECT_FLOAT_EQ(50.0f, b.GetLinearVelocity().x);
    EXPECT_FLOAT_EQ(0.0f, b.GetLinearVelocity().y);
    EXPECT_FLOAT_EQ(0.0f, b.GetGravityScale());
    EXPECT_FLOAT_EQ(0.0f, b.GetLinearDamping());
    // Scripts see the velocity the body will have again.
    EXPECT_FLOAT_EQ(2.0f, body->GetVelocity().x);

    Steps(1);
    EXPECT_NEAR(1.0f, body->GetPosition().x, 1e-5f);
    EXPECT_NEAR(0.0f, body->GetPosition().y, 1e-5f);
    EXPECT_FALSE(body->GetMotionState().movePending);
    EXPECT_FLOAT_EQ(2.0f, body->GetVelocity().x);
    EXPECT_FLOAT_EQ(1.0f, body->GetVelocity().y);
    EXPECT_FLOAT_EQ(1.0f, b.GetGravityScale());
    EXPECT_FLOAT_EQ(3.0f, b.GetLinearDamping());
    // The transform shows where this step's gravity takes the body: g·dt·scale/mass lower.
    EXPECT_NEAR(-9.81f * kStep, TransformOf(*body->GetGameObject())->GetPosition().y, 1e-5f);
}

TEST_F(Physics2DTest, AngularVelocitySetDuringAMoveRotationTakesEffectAfterTheStep)
{
    Rigidbody2D* body = MakeBody("Turner");
    body->MoveRotation(45);
    body->SetAngularVelocity(90);
    EXPECT_FLOAT_EQ(90.0f, body->GetAngularVelocity());
    Steps(1);
    EXPECT_NEAR(3.14159265f / 2, body->GetBody()->GetAngularVelocity(), 1e-4f);
    EXPECT_NEAR(45.0f, body->GetRotation(), 1e-2f);
}

TEST_F(Physics2DTest, PoseSettersClampHugeValues)
{
    Rigidbody2D* body = MakeBody("Body");
    body->SetRotation(2000000);
    EXPECT_FLOAT_EQ(17453.293f, body->GetBody()->GetAngle());
    body->SetRotation(-2000000);
    EXPECT_FLOAT_EQ(-17453.293f, body->GetBody()->GetAngle());
    body->SetPosition(Vector2f(3e6f, -2));
    EXPECT_FLOAT_EQ(1000000.0f, body->GetPosition().x);
    EXPECT_FLOAT_EQ(-2.0f, body->GetPosition().y);
}

TEST_F(Physics2DTest, MovingTheTransformTeleportsTheBodyAndCancelsAMove)
{
    Rigidbody2D* body = MakeBody("Body");
    body->SetVelocity(Vector2f(4, 0));
    body->MovePosition(Vector2f(10, 10));
    TransformOf(*body->GetGameObject())->SetPosition(Vector3f(-3, 2, 0));
    EXPECT_FLOAT_EQ(-3.0f, body->GetPosition().x);
    EXPECT_FLOAT_EQ(2.0f, body->GetPosition().y);
    EXPECT_FALSE(body->GetMotionState().movePending);
    EXPECT_FLOAT_EQ(4.0f, body->GetBody()->GetLinearVelocity().x);
    EXPECT_FLOAT_EQ(1.0f, body->GetBody()->GetGravityScale());
}

TEST_F(Physics2DTest, AKinematicChildFollowsItsParentAndADynamicChildDoesNot)
{
    Rigidbody2D* parent = MakeBody("Parent");
    parent->SetGravityScale(0);
    Rigidbody2D* kinematic = MakeBody("Kinematic", Vector3f(1, 0, 0), Quaternionf(), parent->GetGameObject());
    kinematic->SetIsKinematic(true);
    Rigidbody2D* dynamic = MakeBody("Dynamic", Vector3f(2, 0, 0), Quaternionf(), parent->GetGameObject());
    dynamic->SetGravityScale(0);
    parent->SetVelocity(Vector2f(0, 5));
    Steps(2);
    EXPECT_NEAR(0.2f, kinematic->GetPosition().y, 1e-5f);
    EXPECT_NEAR(0.0f, dynamic->GetPosition().y, 1e-5f);
    EXPECT_NEAR(0.0f, TransformOf(*dynamic->GetGameObject())->GetPosition().y, 1e-5f);
}

TEST_F(Physics2DTest, RootMotionWithGravityWeightZeroCancelsGravity)
{
    const struct
    {
        float weight;
        float velocityAfterStep;
    } cases[] = {{0.0f, 0.0f}, {1.0f, -9.81f * kStep}};
    for (const auto& c : cases)
    {
        Rigidbody2D* body = MakeBody("Animated");
        AnimatorMoveRecord record;
        record.gravityWeight = c.weight;
        MessagePayload payload = MessagePayload::FromObject(&record, kMessageParamAnimatorMove);
        body->SendMessage(Messages::kAnimatorMoveBuiltin, payload);
        EXPECT_TRUE(record.handled);
        Steps(1);
        EXPECT_NEAR(c.velocityAfterStep, body->GetVelocity().y, 1e-4f) << c.weight;
        Norvo::DestroyGameObjectHierarchy(*body->GetGameObject());
    }
}

TEST_F(Physics2DTest, RootMotionMovesAKinematicBodyByTheDelta)
{
    Rigidbody2D* body = MakeBody("Kinematic", Vector3f(1, 1, 0));
    body->SetIsKinematic(true);
    AnimatorMoveRecord record;
    record.deltaPosition = Vector3f(0.5f, -0.25f, 3);
    record.rotation = Quaternionf(0, 0, std::sin(0.25f), std::cos(0.25f));
    body->AnimatorMove(record);
    EXPECT_TRUE(record.handled);
    EXPECT_FLOAT_EQ(1.5f, body->GetPosition().x);
    EXPECT_FLOAT_EQ(0.75f, body->GetPosition().y);
    EXPECT_NEAR(0.5f, body->GetBody()->GetAngle(), 1e-5f);
    // A record another component already handled is left alone.
    body->AnimatorMove(record);
    EXPECT_FLOAT_EQ(1.5f, body->GetPosition().x);
}

// Forces act where they say: a relative impulse turns with the body, an impulse at the centre of mass of an
// off-centre body does not spin it, and a finished turn gives the body its angular drag back.
TEST_F(Physics2DTest, ForcesAndTurnsActWhereTheySay)
{
    Rigidbody2D* turned = MakeBody("Turned");
    turned->SetGravityScale(0);
    turned->SetRotation(90);
    turned->AddRelativeForce(Vector2f(1, 0), Rigidbody2D::kImpulse);
    EXPECT_NEAR(0.0f, turned->GetVelocity().x, 1e-5f);
    EXPECT_NEAR(1.0f / turned->GetBody()->GetMass(), turned->GetVelocity().y, 1e-5f) << "local x is world y";

    Rigidbody2D* offCentre = MakeBody("Off centre");
    offCentre->SetGravityScale(0);
    BoxCollider2D* box = Add<BoxCollider2D>(*offCentre->GetGameObject());
    box->SetCenter(Vector2f(2, 0));
    offCentre->AddForce(Vector2f(0, 1), Rigidbody2D::kImpulse);
    EXPECT_NEAR(0.0f, offCentre->GetBody()->GetAngularVelocity(), 1e-6f) << "pushed through its centre of mass";

    Rigidbody2D* spun = MakeBody("Spun");
    spun->SetAngularDrag(0.7f);
    spun->MoveRotation(30);
    Steps(1);
    EXPECT_FLOAT_EQ(0.7f, spun->GetBody()->GetAngularDamping());
}

// A velocity set while a move is pending is what the body gets back after the move: the move's own velocity
// stays on the body until the step.
TEST_F(Physics2DTest, AVelocitySetDuringAPendingMoveTakesEffectAfterTheStep)
{
    Rigidbody2D* body = MakeBody("Mover");
    body->SetGravityScale(0);
    body->MovePosition(Vector2f(1, 0));
    body->SetVelocity(Vector2f(3, 4));
    EXPECT_FLOAT_EQ(3.0f, body->GetVelocity().x) << "scripts read the velocity to come";
    EXPECT_FLOAT_EQ(1.0f / kStep, body->GetBody()->GetLinearVelocity().x) << "the move's velocity is kept";
    EXPECT_FLOAT_EQ(0.0f, body->GetBody()->GetLinearVelocity().y);
    Steps(1);
    EXPECT_NEAR(1.0f, body->GetPosition().x, 1e-5f);
    EXPECT_FLOAT_EQ(3.0f, body->GetBody()->GetLinearVelocity().x);
    EXPECT_FLOAT_EQ(4.0f, body->GetBody()->GetLinearVelocity().y);
}

// A turn takes the short way round: from 10 degrees, 350 is 20 degrees back, -350 is no turn at all, 200 is
// 170 degrees back and 30 is 20 degrees on; the step's angular velocity is that turn over one fixed step.
TEST_F(Physics2DTest, MoveRotationTurnsTheShortWayRound)
{
    struct Row
    {
        float target;
        float degrees;
    };
    const Row rows[] = {{350.0f, -20.0f}, {-350.0f, 0.0f}, {200.0f, -170.0f}, {30.0f, 20.0f}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.target);
        Rigidbody2D* body = MakeBody("Turner");
        body->SetRotation(10);
        body->MoveRotation(row.target);
        const float expected = row.degrees * 0.017453292f / kStep;
        EXPECT_NEAR(expected, body->GetBody()->GetAngularVelocity(), 1e-3f);
    }
}

// Root motion turns the frame's delta into a velocity (delta / frame time) and, along the transform's up
// axis, mixes in the body's own velocity by the gravity weight; the share of gravity the weight takes
// away is pushed back as a force of -(1 - weight) m scale g.
TEST_F(Physics2DTest, RootMotionTurnsTheDeltaIntoAVelocityMixedByTheGravityWeight)
{
    // A frame of 0.05 s: the animator's delta (0.1, 0.2) is a velocity of (2, 4).
    m_Time->SetTime(1.0);
    m_Time->SetTime(1.05);
    ASSERT_NEAR(0.05f, m_Time->GetDeltaTime(), 1e-6f);
    const float half = 0.25f * 3.14159265f; // 90 degrees about z
    const struct
    {
        float weight;
        Quaternionf rotation;
        Vector2f velocity; // right after the move
        float fallInStep;  // change of the vertical velocity over the next fixed step
    } cases[] = {
        {0.0f, Quaternionf(), Vector2f(2, 4), 0.0f},
        {1.0f, Quaternionf(), Vector2f(2, -3), -2 * 9.81f * kStep},
        {0.5f, Quaternionf(), Vector2f(2, 0.5f), -9.81f * kStep},
        // Turned a quarter: the local up axis is world -x, so the mix acts on x.
        {0.5f, Quaternionf(0, 0, std::sin(half), std::cos(half)), Vector2f(1.5f, 4), -9.81f * kStep},
    };
    for (const auto& c : cases)
    {
        Rigidbody2D* body = MakeBody("Walker", Vector3f(), c.rotation);
        body->SetMass(2);
        body->SetGravityScale(2);
        body->SetVelocity(Vector2f(1, -3));
        AnimatorMoveRecord record;
        record.deltaPosition = Vector3f(0.1f, 0.2f, 0);
        record.rotation = c.rotation;
        record.gravityWeight = c.weight;
        body->AnimatorMove(record);
        ASSERT_TRUE(record.handled);
        const b2Vec2 velocity = body->GetBody()->GetLinearVelocity();
        EXPECT_NEAR(c.velocity.x, velocity.x, 1e-4f) << c.weight;
        EXPECT_NEAR(c.velocity.y, velocity.y, 1e-4f) << c.weight;
        Steps(1);
        EXPECT_NEAR(c.velocity.y + c.fallInStep, body->GetVelocity().y, 1e-4f) << c.weight;
        Norvo::DestroyGameObjectHierarchy(*body->GetGameObject());
    }
}
