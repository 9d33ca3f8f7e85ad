// Rigidbody's actor and mass: where its colliders' shapes go, how mass and inertia follow them, the
// actor's trip through the inactive scene, constraints, interpolation records and the depth lists.
#include "BodyTestHelpers.h"
#include "PhysicsTestFixture.h"

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Runtime/Physics3D/PhysicsWorld.h"
#include "Runtime/Player/Components/AddComponent.h"
#include "Runtime/Player/Components/DestroyObject.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// The tolerance applies to each axis separately, not to the length of the difference.
void ExpectVector(const Vector3f& actual, const Vector3f& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
} // namespace

class Rigidbodies : public PhysicsTest
{
  protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        StartClasses();
    }
};

TEST_F(Rigidbodies, CollidersOnTheBodyAndBelowItBecomeItsShapes)
{
    Rigidbody& body = MakeBall(Vector3f(0, 5, 0));
    BoxCollider& child = MakeBox(Vector3f(1, 5, 0), Vector3f(1, 1, 1), body.GetGameObject());
    // This pointer is used again after the child has moved out, so the test also relies on the
    // body keeping the same actor while its shapes come and go.
    PhysicsKit::Actor* actor = body.GetActor();
    ASSERT_NE(actor, nullptr);
    EXPECT_TRUE(body.IsInMainScene());
    EXPECT_EQ(actor->GetShapeCount(), 2);
    EXPECT_EQ(child.GetAttachedRigidbody(), &body);
    // The shape's pose is relative to the body: the box at (1, 5, 0) under a body at (0, 5, 0)
    // sits at (1, 0, 0).
    ExpectVector(child.GetShapeIfExists()->GetLocalPose().position, Vector3f(1, 0, 0));

    // Out from under the body: a static actor of its own; back under it: a shape of the body again.
    TransformOf(*child.GetGameObject()).SetParent(nullptr);
    EXPECT_EQ(child.GetAttachedRigidbody(), nullptr);
    EXPECT_FALSE(child.GetShapeIfExists()->GetActor().IsDynamic());
    EXPECT_EQ(actor->GetShapeCount(), 1);
    TransformOf(*child.GetGameObject()).SetParent(&TransformOf(*body.GetGameObject()));
    EXPECT_EQ(child.GetAttachedRigidbody(), &body);
}

TEST_F(Rigidbodies, AddingAndRemovingABodyMovesTheCollidersThatAreThere)
{
    BoxCollider& box = MakeBox(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    Norvo::GameObject& gameObject = *box.GetGameObject();
    // The collider is there first, with a static actor, so adding the body has to take over a
    // shape that already exists.
    Rigidbody* body = static_cast<Rigidbody*>(Norvo::AddComponent(gameObject, ClassID::kRigidbody));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(box.GetAttachedRigidbody(), body);
    // The body pointer is dead after this call. What follows looks only at the box, which must
    // have a shape again, on a static actor.
    DestroyObjectWithChecks(body);
    ASSERT_NE(box.GetShapeIfExists(), nullptr);
    EXPECT_FALSE(box.GetShapeIfExists()->GetActor().IsDynamic());
}

TEST_F(Rigidbodies, ATriggerOnlyBodyHasUnitInertiaAtItsOrigin)
{
    Rigidbody& body = MakeBall(Vector3f(0, 0, 0));
    body.SetMass(3);
    // A trigger adds no mass, so the body has no solid shape left to derive a centre or an inertia
    // from. The set mass of 3 stays, while the centre falls back to the origin and the tensor to
    // ones.
    body.GetGameObject()->QueryComponent<SphereCollider>()->SetIsTrigger(true);
    PhysicsKit::Actor& actor = *body.GetActor();
    EXPECT_FLOAT_EQ(actor.GetMass(), 3);
    ExpectVector(actor.GetCMassLocalPose().position, Vector3f(0, 0, 0));
    ExpectVector(actor.GetMassSpaceInertiaTensor(), Vector3f(1, 1, 1));
}

// This goes through both states of the mass distribution: implicit, where the centre and the
// tensor are worked out from the shapes, and explicit, where a value set from outside stays as it
// is when the mass changes.
TEST_F(Rigidbodies, MassFollowsTheShapesUntilAScriptSetsTheCentre)
{
    Rigidbody& body = MakeBall(Vector3f(0, 0, 0));
    // The unit box has volume 1 and the ball of radius 0.5 about 0.52. The common centre is then
    // near 2 * 1 / 1.52 = 1.3, which is why a bound of 1 tells weighting by volume from an even
    // split.
    MakeBox(Vector3f(2, 0, 0), Vector3f(1, 1, 1), body.GetGameObject());
    // The shapes share the mass by volume: the box outweighs the ball and pulls the centre its way.
    EXPECT_GT(body.GetCenterOfMass().x, 1.0f);
    const Vector3f light = body.GetInertiaTensor();
    // Inertia is proportional to mass for a fixed shape, so going from mass 1 to 2 doubles each
    // component.
    body.SetMass(2);
    ExpectVector(body.GetInertiaTensor(), light * 2.0f, 1e-3f);

    // Setting the centre ends the implicit distribution. From here SetMass changes the mass alone
    // and leaves the centre and the tensor as they are.
    body.SetCenterOfMass(Vector3f(0, 1, 0));
    EXPECT_FALSE(body.HasImplicitMassDistribution());
    const Vector3f kept = body.GetInertiaTensor();
    body.SetMass(5);
    EXPECT_FLOAT_EQ(body.GetMass(), 5);
    ExpectVector(body.GetInertiaTensor(), kept);
    ExpectVector(body.GetCenterOfMass(), Vector3f(0, 1, 0));
    // The centre moved, the body did not.
    ExpectVector(body.GetPosition(), Vector3f(0, 0, 0));
    ExpectVector(body.GetWorldCenterOfMass(), Vector3f(0, 1, 0));
}

TEST_F(Rigidbodies, AnInertiaWithAZeroIsRefusedAndTheTensorKept)
{
    Rigidbody& body = MakeBall(Vector3f(0, 0, 0));
    const Vector3f before = body.GetInertiaTensor();
    LogCapture log;
    body.SetInertiaTensor(Vector3f(0, 1, 1));
    EXPECT_TRUE(log.Contains("Inertia tensor must be larger then zero in all coordinates."));
    ExpectVector(body.GetInertiaTensor(), before);
    // The refused call still ends the implicit distribution, even though the tensor keeps its old
    // value. Code that relies on the flag must not take it as a sign that a new tensor was
    // accepted.
    EXPECT_FALSE(body.HasImplicitMassDistribution());
}

TEST_F(Rigidbodies, TheBodyKeepsItsVelocityThroughTheInactiveScene)
{
    Rigidbody& body = MakeBall(Vector3f(0, 0, 0));
    body.SetVelocity(Vector3f(1, 2, 3));
    body.GetGameObject()->SetActive(false);
    // An inactive body still has an actor, only in another scene. That actor is what the velocity
    // is carried through on the way back.
    ASSERT_NE(body.GetActor(), nullptr);
    EXPECT_FALSE(body.IsInMainScene());
    EXPECT_EQ(&body.GetActor()->GetScene(), GetInactiveScene());
    body.GetGameObject()->SetActive(true);
    EXPECT_TRUE(body.IsInMainScene());
    ExpectVector(body.GetVelocity(), Vector3f(1, 2, 3));
    // One shape after the round trip: the collider was neither lost nor added a second time.
    EXPECT_EQ(body.GetActor()->GetShapeCount(), 1);
}

TEST_F(Rigidbodies, TheModuleGivesTheSoundOnABodyItsVelocity)
{
    Rigidbody& body = MakeBall(Vector3f(0, 0, 0));
    body.SetVelocity(Vector3f(1, 2, 3));
    ASSERT_NE(GetIPhysics(), nullptr);
    ExpectVector(GetIPhysics()->GetBodyVelocity(body), Vector3f(1, 2, 3));
    // The module accepts any component here. One that is not a Rigidbody gives zero velocity, even
    // when its object has a moving body.
    ExpectVector(GetIPhysics()->GetBodyVelocity(*body.GetGameObject()->GetTransform()), Vector3f(0, 0, 0));
}

TEST_F(Rigidbodies, TheModuleReadsAndAppliesABodysNetworkState)
{
    Rigidbody& body = MakeBall(Vector3f(1, 2, 3));
    body.SetVelocity(Vector3f(4, 5, 6));
    IPhysics* physics = GetIPhysics();
    ASSERT_NE(physics, nullptr);
    RigidbodyNetworkState state;
    ASSERT_TRUE(physics->GetRigidbodyNetworkState(body, state));
    ExpectVector(state.position, Vector3f(1, 2, 3));
    ExpectVector(state.velocity, Vector3f(4, 5, 6));
    // The state that was read is changed and sent back, so whatever is not set here goes back with
    // the value it had.
    state.position = Vector3f(7, 8, 9);
    state.velocity = Vector3f(0, 1, 0);
    state.angularVelocity = Vector3f(0, 0, 2);
    physics->SetRigidbodyNetworkState(body, state);
    ExpectVector(body.GetPosition(), Vector3f(7, 8, 9));
    ExpectVector(body.GetVelocity(), Vector3f(0, 1, 0));
    ExpectVector(body.GetAngularVelocity(), Vector3f(0, 0, 2));
    RigidbodyNetworkState untouched;
    // For a component that is not a Rigidbody the call reports failure, so callers must check the
    // result before they use the state.
    EXPECT_FALSE(physics->GetRigidbodyNetworkState(*body.GetGameObject()->GetTransform(), untouched));
}

TEST_F(Rigidbodies, ConstraintsKeepOnlyTheFreezeBits)
{
    Rigidbody& body = MakeBall(Vector3f(0, 0, 0));
    // The mask is 0x7E, so bits 0 and 7 are dropped: 0xFF & 0x7E = 0x7E. Within it 0x70 are the
    // rotation bits and 0x0E the position bits.
    body.SetConstraints(0xFF);
    EXPECT_EQ(body.GetConstraints(), 0x7E);
    EXPECT_TRUE(body.GetFreezeRotation());
    // Only the rotation bits are cleared, 0x7E & ~0x70 = 0x0E, so the frozen positions survive.
    // Setting it again brings back all three rotation bits.
    body.SetFreezeRotation(false);
    EXPECT_EQ(body.GetConstraints(), 0x0E);
    body.SetFreezeRotation(true);
    EXPECT_EQ(body.GetConstraints(), 0x7E);

    // A frozen axis does not move under gravity.
    body.SetConstraints(0x04);
    for (int step = 0; step < 5; ++step)
        manager->StepSimulation();
    EXPECT_NEAR(body.GetPosition().y, 0, 1e-5f);
}

TEST_F(Rigidbodies, AMovedDynamicBodySkipsInterpolationAndAKinematicOneKeepsItsTransform)
{
    Rigidbody& body = MakeBall(Vector3f(0, 0, 0));
    body.SetInterpolation(kInterpolateInterpolate);
    ASSERT_NE(body.GetInterpolationRecord(), nullptr);
    manager->StepSimulation();
    EXPECT_EQ(body.GetInterpolationRecord()->skip, 0);
    TransformOf(*body.GetGameObject()).SetPosition(Vector3f(5, 0, 0));
    // Moving the transform of a dynamic body is a jump. The mark keeps interpolation from blending
    // between the old and the new place.
    EXPECT_EQ(body.GetInterpolationRecord()->skip, 1);
    ExpectVector(body.GetPosition(), Vector3f(5, 0, 0));

    body.SetIsKinematic(true);
    TransformOf(*body.GetGameObject()).SetPosition(Vector3f(3, 1, 0));
    // For a kinematic body the transform leads and the actor follows. The write-back is held off
    // so that a step cannot put an older actor pose over the new transform.
    EXPECT_EQ(body.GetBodyLink().writeBackSuppression, 1);
    for (int step = 0; step < 3; ++step)
        manager->StepSimulation();
    ExpectVector(TransformOf(*body.GetGameObject()).GetPosition(), Vector3f(3, 1, 0));
    ExpectVector(body.GetPosition(), Vector3f(3, 1, 0));
}

TEST_F(Rigidbodies, AFallingBodyWritesItsPoseBackToTheTransform)
{
    Rigidbody& body = MakeBall(Vector3f(0, 10, 0));
    for (int step = 0; step < 10; ++step)
        manager->StepSimulation();
    const float y = TransformOf(*body.GetGameObject()).GetPosition().y;
    EXPECT_LT(y, 10.0f);
    // No interpolation is set on this body, so the transform must match the actor's own height and
    // not a blend of two steps.
    EXPECT_NEAR(y, body.GetPosition().y, 1e-5f);
}

TEST_F(Rigidbodies, TooDeepAHierarchyLandsInTheLastDepthList)
{
    // Each link becomes the parent of the next, giving a chain of 70 objects without a body. The
    // log is captured only after the chain stands, so the message comes from adding the ball below
    // it.
    Norvo::GameObject* parent = nullptr;
    for (int depth = 0; depth < 70; ++depth)
        parent = &MakeObject("Link", Vector3f(0, 0, 0), nullptr, nullptr, parent);
    LogCapture log;
    Rigidbody& body = MakeBall(Vector3f(0, 0, 0), parent);
    EXPECT_TRUE(
        log.Contains("Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies might look strange"));
    // The warning is not a refusal: the body is still linked into a depth list.
    EXPECT_TRUE(body.GetBodyLink().depthNode.IsLinked());
}
