/*
 * Checks WheelCollider from both sides: the values the component keeps and those its live kit
 * shape works with. MakeCart puts four wheels under one body, and KitWheel reads the shape behind
 * a wheel, which must exist at that moment. Several tests call ReCreate in between, because only
 * what the component itself stores comes through a new shape. Others take away the body, reset the
 * wheel to defaults or to mesh bounds, let a loaded cart settle on its springs, or look at the
 * serialized layout.
 */
#include "PhysicsTestFixture.h"

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "BodyTestHelpers.h"
#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitWheelShape.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/MeshFilter.h"
#include "Runtime/MeshRendering/Renderers/RenderersClasses.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Serialize/TypeTree.h"
#include "Runtime/Physics3D/Colliders/PhysicMaterial.h"
#include "Runtime/Physics3D/Colliders/WheelCollider.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Tests/Support/LogCapture.h"

namespace
{
const char kNoBody[] = "WheelCollider requires an attached Rigidbody to function.";

// The cast is not checked and the result is dereferenced, so call this only for a wheel that has a
// shape.
PhysicsKit::WheelShape& KitWheel(WheelCollider& wheel)
{
    return *static_cast<PhysicsKit::WheelShape*>(wheel.GetShape());
}

// The wheel comes after the parenting, so its first shape already finds the body.
WheelCollider& AddWheel(Norvo::GameObject& parent, const Vector3f& localPosition,
                        const Vector3f& scale = Vector3f(1, 1, 1))
{
    Norvo::GameObject& child = MakeObject("Wheel", Vector3f(0, 0, 0), nullptr, nullptr, &parent);
    // Position and scale are set before the component is added, so the first shape is built with
    // the final ones.
    TransformOf(child).SetLocalPosition(localPosition);
    TransformOf(child).SetLocalScale(scale);
    return *static_cast<WheelCollider*>(Norvo::AddComponentUnchecked(child, ClassID::kWheelCollider));
}

// A 100 kg cart: a box body with a wheel under each corner, sprung to carry it.
struct Cart
{
    Norvo::GameObject* body = nullptr;
    WheelCollider* wheels[4] = {};
};

// The wheels sit at the corners of the box: its size of 1.2 by 2 gives x = 0.6 and z = 1 to either
// side. They keep the height of the box's centre, so with a radius of 0.3 they reach well below
// its half height of 0.1.
Cart MakeCart(const Vector3f& position)
{
    Cart cart;
    cart.body = &MakeObject("Cart", position, "Rigidbody", "BoxCollider");
    cart.body->QueryComponent<BoxCollider>()->SetSize(Vector3f(1.2f, 0.2f, 2));
    cart.body->QueryComponent<Rigidbody>()->SetMass(100);
    const Vector3f corners[4] = {Vector3f(-0.6f, 0, -1), Vector3f(0.6f, 0, -1), Vector3f(-0.6f, 0, 1),
                                 Vector3f(0.6f, 0, 1)};
    for (int i = 0; i < 4; ++i)
    {
        WheelCollider& wheel = AddWheel(*cart.body, corners[i]);
        wheel.SetRadius(0.3f);
        wheel.SetSuspensionDistance(0.2f);
        // Only the stiffness and the damping are set; anything else in the spring keeps its
        // constructed value.
        JointSpring spring;
        spring.spring = 5000;
        spring.damper = 500;
        wheel.SetSuspensionSpring(spring);
        cart.wheels[i] = &wheel;
    }
    return cart;
}

// Only the two slips are chosen here. The forces and the stiffness keep the values of a newly
// constructed curve.
WheelFrictionCurve Curve(float extremumSlip, float asymptoteSlip)
{
    WheelFrictionCurve curve;
    curve.extremumSlip = extremumSlip;
    curve.asymptoteSlip = asymptoteSlip;
    return curve;
}
} // namespace

class WheelColliders : public PhysicsTest
{
  protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        StartClasses();
    }
    // Mesh filters, for the fit to bounds.
    void RegisterExtraClasses() override { RegisterRenderersClasses(); }
};

TEST_F(WheelColliders, MassIsClampedBeforeTheKitTakesItsInverse)
{
    Cart cart = MakeCart(Vector3f(0, 5, 0));
    WheelCollider& wheel = *cart.wheels[0];
    // The kit works with the inverse mass, so zero would give infinity. The mass is raised to
    // 0.00001 instead, which makes the inverse 100000.
    wheel.SetMass(0);
    EXPECT_FLOAT_EQ(wheel.GetMass(), 0.00001f);
    EXPECT_FLOAT_EQ(KitWheel(wheel).GetInverseWheelMass(), 100000.0f);
    // The rebuilt shape takes its mass from the component, so this checks the path through
    // creation as well as the setter's.
    wheel.ReCreate();
    EXPECT_FLOAT_EQ(KitWheel(wheel).GetInverseWheelMass(), 100000.0f);
    wheel.SetMass(0);
    EXPECT_FLOAT_EQ(wheel.GetMass(), 0.00001f);
    // An ordinary mass is passed on as it is: 1 / 4 = 0.25.
    wheel.SetMass(4);
    EXPECT_FLOAT_EQ(KitWheel(wheel).GetInverseWheelMass(), 0.25f);
}

TEST_F(WheelColliders, RadiusAndTravelFollowTheYScaleOnly)
{
    Norvo::GameObject& body = MakeObject("Body", Vector3f(0, 5, 0), "Rigidbody");
    // Each axis has its own scale, so the use of a wrong one would show. With y = 3 the radius
    // becomes 0.5 * 3 = 1.5 and the travel 0.2 * 3 = 0.6.
    WheelCollider& wheel = AddWheel(body, Vector3f(0, 0, 0), Vector3f(2, 3, 4));
    wheel.SetRadius(0.5f);
    wheel.SetSuspensionDistance(0.2f);
    EXPECT_FLOAT_EQ(wheel.GetGlobalRadius(), 1.5f);
    EXPECT_FLOAT_EQ(wheel.GetGlobalSuspensionDistance(), 0.6f);
    EXPECT_FLOAT_EQ(KitWheel(wheel).GetRadius(), 1.5f);
    EXPECT_FLOAT_EQ(KitWheel(wheel).GetSuspensionTravel(), 0.6f);
    // A new scale reaches the live shape without building it again.
    PhysicsKit::Shape* shape = wheel.GetShape();
    TransformOf(*wheel.GetGameObject()).SetLocalScale(Vector3f(1, 0, 1));
    EXPECT_EQ(wheel.GetShape(), shape);
    // A y scale of 0 would make the radius 0. The kit receives the lower limit of 0.00001 instead.
    EXPECT_FLOAT_EQ(KitWheel(wheel).GetRadius(), 0.00001f);
}

TEST_F(WheelColliders, TorquesAndSteeringLiveInTheShapeOnly)
{
    Cart cart = MakeCart(Vector3f(0, 5, 0));
    WheelCollider& wheel = *cart.wheels[0];
    wheel.SetSteerAngle(30);
    wheel.SetMotorTorque(12);
    wheel.SetBrakeTorque(3);
    EXPECT_NEAR(wheel.GetSteerAngle(), 30.0f, 1e-4f);
    // The component speaks degrees and the kit radians: 30 * pi / 180 = 0.5235988.
    EXPECT_NEAR(KitWheel(wheel).GetSteerAngle(), 0.5235988f, 1e-6f);
    EXPECT_FLOAT_EQ(wheel.GetMotorTorque(), 12.0f);
    EXPECT_FLOAT_EQ(wheel.GetBrakeTorque(), 3.0f);
    // The component keeps no copy of these three values, so a new shape starts with all of them at
    // zero. Anyone who rebuilds a wheel has to set them again.
    wheel.ReCreate();
    EXPECT_EQ(wheel.GetSteerAngle(), 0.0f);
    EXPECT_EQ(wheel.GetMotorTorque(), 0.0f);
    EXPECT_EQ(wheel.GetBrakeTorque(), 0.0f);
    // Without a live shape the setter has nowhere to put the angle, so the value is dropped and
    // reads back as 0.
    wheel.GetGameObject()->Deactivate(0);
    wheel.SetSteerAngle(30);
    EXPECT_EQ(wheel.GetSteerAngle(), 0.0f);
}

TEST_F(WheelColliders, SettersWakeTheSleepingBody)
{
    Cart cart = MakeCart(Vector3f(0, 5, 0));
    PhysicsKit::Actor& actor = cart.wheels[0]->GetShape()->GetActor();
    actor.PutToSleep();
    // The test means something only if the actor really sleeps at this point.
    ASSERT_TRUE(actor.IsSleeping());
    // A sleeping actor is not simulated, so the torque would have no effect until something else
    // woke it.
    cart.wheels[0]->SetMotorTorque(1);
    EXPECT_FALSE(actor.IsSleeping());
}

TEST_F(WheelColliders, AnUnorderedCurveIsTakenAtRunTimeButRefusedAtCreation)
{
    Cart cart = MakeCart(Vector3f(0, 5, 0));
    WheelCollider& wheel = *cart.wheels[0];
    // The peak at slip 2 lies beyond the asymptote at slip 1. The setter passes such a curve
    // straight on to the live shape; only creation checks the order, and then the wheel is left
    // without a shape.
    wheel.SetForwardFriction(Curve(2, 1));
    EXPECT_FLOAT_EQ(KitWheel(wheel).GetLongitudinalTireForceFunction().extremumSlip, 2.0f);
    EXPECT_FLOAT_EQ(KitWheel(wheel).GetLongitudinalTireForceFunction().asymptoteSlip, 1.0f);
    LogCapture log;
    wheel.ReCreate();
    EXPECT_TRUE(log.Contains(
        "This collider has some illegal parameters. Choose 'Reset' in the component popup menu to fix it."));
    EXPECT_EQ(wheel.GetShapeIfExists(), nullptr);
}

TEST_F(WheelColliders, WithoutABodyEveryAttemptLogsAndTheWheelIsAirborne)
{
    LogCapture log;
    Norvo::GameObject& loose = MakeObject("Loose", Vector3f(0, 1, 0), "WheelCollider");
    WheelCollider& wheel = *loose.QueryComponent<WheelCollider>();
    // Adding the component may try to create the shape more than once, so the count so far is
    // taken as the base and only the next attempt is checked exactly.
    const size_t first = log.CountContaining(kNoBody);
    EXPECT_GE(first, 1u);
    wheel.Create();
    EXPECT_EQ(log.CountContaining(kNoBody), first + 1);
    EXPECT_EQ(wheel.GetShapeIfExists(), nullptr);
    // Without a shape the queries answer as for a wheel in the air: no ground, no hit and no
    // rotation.
    EXPECT_FALSE(wheel.IsGrounded());
    WheelGroundHit hit;
    EXPECT_FALSE(wheel.GetGroundHit(hit));
    EXPECT_EQ(wheel.GetRpm(), 0.0f);
    // Setters only store.
    wheel.SetRadius(2);
    EXPECT_EQ(wheel.GetRadius(), 2.0f);
}

TEST_F(WheelColliders, AMaterialIsNotSupportedAndTheWheelIsNeverATrigger)
{
    Cart cart = MakeCart(Vector3f(0, 5, 0));
    WheelCollider& wheel = *cart.wheels[0];
    LogCapture log;
    wheel.SetMaterial(0);
    EXPECT_TRUE(log.Contains("Setting the Material property is not supported for Colliders of type WheelCollider."));
    wheel.SetIsTrigger(true);
    // The rebuild makes sure that the trigger flag does not come in through creation either.
    wheel.ReCreate();
    EXPECT_FALSE(wheel.GetIsTrigger());
    EXPECT_EQ(wheel.GetShape()->GetMaterialIndex(), 2);
}

TEST_F(WheelColliders, ResetFitsTheRadiusToTheBoundsAndRestoresTheCurves)
{
    Cart cart = MakeCart(Vector3f(0, 5, 0));
    WheelCollider& wheel = *cart.wheels[0];
    // The curve is moved away from its defaults first, so that the reset has something to restore:
    // the slip goes from 0.5 back to 1.
    wheel.SetSidewaysFriction(Curve(0.5f, 3));
    JointSpring spring = wheel.GetSuspensionSpring();
    wheel.Reset(); // no renderer: the unit defaults
    EXPECT_EQ(wheel.GetRadius(), 1.0f);
    // The suspension distance is a tenth of the radius, here 1 * 0.1.
    EXPECT_FLOAT_EQ(wheel.GetSuspensionDistance(), 0.1f);
    EXPECT_EQ(wheel.GetSidewaysFriction().extremumSlip, 1.0f);
    EXPECT_EQ(wheel.GetSidewaysFriction().extremumValue, 20000.0f);
    // The reset leaves the suspension spring alone, so the cart's stiffness of 5000 is still
    // there.
    EXPECT_EQ(wheel.GetSuspensionSpring().spring, spring.spring);
}

TEST_F(WheelColliders, ResetFitsTheWheelToTheMeshBounds)
{
    // Two opposite corners are enough, because only the bounds of the mesh matter here.
    Mesh* mesh = static_cast<Mesh*>(Object::Produce(ClassID::kMesh, 0, kMemBaseObject, kCreateObjectDefault));
    const Vector3f span[2] = {Vector3f(-1, -1, -1), Vector3f(1, 5, 1)}; // centre (0, 2, 0), half-extents (1, 3, 1)
    ASSERT_TRUE(mesh->SetVertices(span, 2));
    Norvo::GameObject& body = MakeObject("Body", Vector3f(0, 5, 0), "Rigidbody");
    Norvo::GameObject& child = MakeObject("Wheel", Vector3f(0, 5, 0), "MeshFilter", nullptr, &body);
    child.QueryComponent<MeshFilter>()->SetSharedMesh(PPtr<Mesh>(mesh));
    WheelCollider& wheel = *static_cast<WheelCollider*>(Norvo::AddComponentUnchecked(child, ClassID::kWheelCollider));
    wheel.SetMass(3);
    wheel.Reset();
    EXPECT_EQ(wheel.GetCenter(), Vector3f(0, 2, 0));
    // The radius is the half-extent of 3, not the 1 of the other two axes, and the suspension
    // distance follows as 3 * 0.1 = 0.3.
    EXPECT_FLOAT_EQ(wheel.GetRadius(), 3.0f);
    EXPECT_FLOAT_EQ(wheel.GetSuspensionDistance(), 0.3f);
    // The mass is not among the values that the reset changes.
    EXPECT_FLOAT_EQ(wheel.GetMass(), 3.0f);
    // The fitted radius must also reach the kit's shape, not just the component.
    EXPECT_FLOAT_EQ(KitWheel(wheel).GetRadius(), 3.0f);
}

TEST_F(WheelColliders, ACartDroppedOnAPlaneSettlesOnAllFourWheels)
{
    Norvo::GameObject& ground = MakeObject("Ground", Vector3f(0, 0, 0), "BoxCollider");
    // The ground is 1 thick, so with its centre at -0.5 its top lies at y = 0 and heights can be
    // read as distances from it.
    TransformOf(ground).SetPosition(Vector3f(0, -0.5f, 0));
    ground.QueryComponent<BoxCollider>()->SetSize(Vector3f(40, 1, 40));
    Cart cart = MakeCart(Vector3f(0, 1.5f, 0));
    // At a fixed step of 0.02 s these are 5 seconds, long enough for the fall and the swinging of
    // the springs to die down.
    for (int i = 0; i < 250; ++i)
        manager->StepSimulation();
    Rigidbody& body = *cart.body->QueryComponent<Rigidbody>();
    EXPECT_LT(Magnitude(body.GetVelocity()), 0.05f);
    // 100 kg on four 5000 N/m springs: about 0.05 m of each 0.2 m travel taken up.
    EXPECT_NEAR(TransformOf(*cart.body).GetPosition().y, 0.3f + 0.2f - 0.049f, 0.03f);
    for (WheelCollider* wheel : cart.wheels)
    {
        EXPECT_TRUE(wheel->IsGrounded());
        WheelGroundHit hit;
        ASSERT_TRUE(wheel->GetGroundHit(hit));
        EXPECT_EQ(hit.collider, ground.QueryComponent<BoxCollider>());
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
        // A quarter of the weight, about 245 N, with a tenth of it allowed for the remaining
        // movement.
        EXPECT_NEAR(hit.force, 100 * 9.81f / 4, 25.0f);
        // The cart is neither turned nor steered, so the wheel rolls along z.
        EXPECT_NEAR(hit.forwardDir.z, 1.0f, 1e-3f);
    }
    // The wheels carry the body: its own box never touches the ground, and the mass is its own.
    EXPECT_FLOAT_EQ(body.GetActor()->GetMass(), 100.0f);
}

TEST_F(WheelColliders, TheLayoutHasNoMaterialNorTriggerAndTheWheelsOwnFields)
{
    Cart cart = MakeCart(Vector3f(0, 5, 0));
    TypeTree tree;
    GenerateTypeTree(*cart.wheels[0], tree);
    std::vector<std::string> names;
    std::vector<uint32_t> flags;
    for (const TypeTree& child : tree.m_Children)
    {
        names.push_back(child.m_Name.c_str());
        flags.push_back(child.m_MetaFlag);
    }
    // The order counts as well as the names, since the fields are written and read in this
    // sequence.
    const std::vector<std::string> expected = {"m_GameObject",         "m_Center",           "m_Radius",
                                               "m_SuspensionDistance", "m_SuspensionSpring", "m_Mass",
                                               "m_ForwardFriction",    "m_SidewaysFriction", "m_Enabled"};
    EXPECT_EQ(names, expected);
    // The flags are read by index below, so the test stops here if there are fewer than expected.
    ASSERT_EQ(flags.size(), expected.size());
    // The centre and the curves are no simple editor fields; the scalars are.
    EXPECT_EQ(flags[1] & kSimpleEditorMask, 0u);
    EXPECT_EQ(flags[2], 2048u);
    EXPECT_EQ(flags[6] & kSimpleEditorMask, 0u);
    EXPECT_EQ(flags[8] & 257u, 257u);
    // Child 6 is m_ForwardFriction, the first of the two curves.
    const TypeTree& curve = *std::next(tree.m_Children.begin(), 6);
    // A wrong count ends the test before the first and last child are taken.
    ASSERT_EQ(curve.m_Children.size(), 5u);
    EXPECT_EQ(std::string(curve.m_Children.front().m_Name.c_str()), "extremumSlip");
    EXPECT_EQ(std::string(curve.m_Children.back().m_Name.c_str()), "stiffnessFactor");
    EXPECT_EQ(curve.m_Children.back().m_MetaFlag, 2048u);
    EXPECT_EQ(std::string(curve.m_Type.c_str()), "WheelFrictionCurve");
}
