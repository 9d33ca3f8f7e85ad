// The cloth base and the interactive cloth: parameters and their clamps, the simulated arrays built
// from a mesh, the shared random sequence, suspension and sleep, rebuilding, tearing and attachments.
#include <gtest/gtest.h>

#include <cstring>

#include "BodyTestHelpers.h"
#include "ClothTestHelpers.h"
#include "PhysicsTestFixture.h"
#include "Platform/PhysicsKit/KitCloth.h"
#include "Platform/PhysicsKit/KitClothDescriptions.h"
#include "Runtime/Foundation/Utility/CallbackArray.h"
#include "Runtime/Objects/Scene/BehaviourManager.h"
#include "Runtime/Physics3D/Cloth/ClothRandom.h"
#include "Runtime/Physics3D/Cloth/InteractiveCloth.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Runs interactive cloths through their life: building from a generated mesh, changing parameters,
// stepping, sleeping, tearing, attaching and colliding. Setting a mesh on an active object builds
// the kit cloth, and the tests then compare the component's stored values with what that kit cloth
// reports. A step first runs the fixed updates, which pass pending changes and accelerations on,
// and then simulates. Results reach the component's arrays when they are taken up, so tests that
// read positions after stepping do that first. The random sequence is shared by all cloths, and
// tests that depend on its values reset it.
class Cloths : public PhysicsTest
{
  protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        StartClasses();
    }

    Norvo::InteractiveCloth& MakeCloth(const ClothMeshOptions& options = ClothMeshOptions(),
                                       const Vector3f& position = Vector3f(0, 2, 0))
    {
        mesh = MakeClothMesh(options);
        Norvo::GameObject& object = MakeObject("Cloth", position, "InteractiveCloth");
        Norvo::InteractiveCloth& cloth = *object.QueryComponent<Norvo::InteractiveCloth>();
        cloth.SetMesh(PPtr<Mesh>(mesh));
        return cloth;
    }

    void Step(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // Fixed updates must come before the simulation, since they hand the kit cloth its
            // acceleration for this step.
            GetFixedBehaviourManager().Update();
            manager->StepSimulation();
        }
    }

    Mesh* mesh = nullptr;
};

TEST_F(Cloths, ANewClothHasTheDefaults)
{
    Norvo::InteractiveCloth& cloth = MakeCloth();
    EXPECT_EQ(cloth.GetStretchingStiffness(), 1.0f);
    EXPECT_EQ(cloth.GetThickness(), 0.2f);
    EXPECT_TRUE(cloth.GetUseGravity());
    EXPECT_EQ(cloth.GetBendingStiffness(), 0.0f);
    EXPECT_EQ(cloth.GetDamping(), 0.0f);
    EXPECT_FALSE(cloth.GetSelfCollision());
    EXPECT_EQ(cloth.GetFriction(), 0.5f);
    EXPECT_EQ(cloth.GetDensity(), 1.0f);
    EXPECT_EQ(cloth.GetAttachmentTearFactor(), 0.5f);
    EXPECT_EQ(cloth.GetAttachmentResponse(), 0.2f);
    EXPECT_EQ(cloth.GetPressure(), 0.0f);
    EXPECT_EQ(cloth.GetTearFactor(), 0.0f);
    EXPECT_EQ(cloth.GetCollisionResponse(), 0.0f);

    PhysicsKit::Cloth* kit = cloth.GetKitCloth();
    ASSERT_NE(kit, nullptr);
    const uint32_t flags = kit->GetFlags();
    // The features whose amount is zero by default, such as bending, damping, pressure and
    // tearing, have their flags off. Gravity is the one flag left in this mask.
    EXPECT_EQ(flags & (PhysicsKit::kClothGravity | PhysicsKit::kClothBending | PhysicsKit::kClothDamping |
                       PhysicsKit::kClothPressure | PhysicsKit::kClothTearable | PhysicsKit::kClothCollisionTwoWay),
              uint32_t(PhysicsKit::kClothGravity));
    EXPECT_EQ(kit->GetStretchingStiffness(), 1.0f);
    EXPECT_EQ(kit->GetThickness(), 0.2f);
    // The kit's tear factor is counted from the unstretched length, so the component's 0.5 becomes
    // 1 + 0.5.
    EXPECT_EQ(kit->GetAttachmentTearFactor(), 1.5f);
    EXPECT_EQ(kit->GetAttachmentResponseCoefficient(), 0.2f);
    EXPECT_EQ(kit->GetFriction(), 0.5f);
}

// One row of the clamp table: which setter to call, with what value, and what the getter and the
// log should show afterwards. The lambdas capture nothing, so they convert to these plain function
// pointers.
struct ClampCase
{
    const char* name;
    void (*set)(Norvo::InteractiveCloth&, float);
    float (*get)(const Norvo::InteractiveCloth&);
    float value;
    float stored;
    const char* message;
};

// An out-of-range value is stored as the nearest bound, so 1.5 becomes 1 and -2 becomes 0, and the
// message names the bound that applied.
const ClampCase kClampCases[] = {
    {"bending above 1", [](Norvo::InteractiveCloth& c, float v) { c.SetBendingStiffness(v); },
     [](const Norvo::InteractiveCloth& c) { return c.GetBendingStiffness(); }, 1.5f, 1.0f,
     "value must be smaller than or equal to 1"},
    {"bending below 0", [](Norvo::InteractiveCloth& c, float v) { c.SetBendingStiffness(v); },
     [](const Norvo::InteractiveCloth& c) { return c.GetBendingStiffness(); }, -1.0f, 0.0f,
     "value must be greater than or equal to 0"},
    {"thickness negative", [](Norvo::InteractiveCloth& c, float v) { c.SetThickness(v); },
     [](const Norvo::InteractiveCloth& c) { return c.GetThickness(); }, -1.0f, 0.0f, "value must be greater than 0"},
    {"stretching zero", [](Norvo::InteractiveCloth& c, float v) { c.SetStretchingStiffness(v); },
     [](const Norvo::InteractiveCloth& c) { return c.GetStretchingStiffness(); }, 0.0f, 0.0f,
     "value must be greater than 0"},
    {"damping above 1", [](Norvo::InteractiveCloth& c, float v) { c.SetDamping(v); },
     [](const Norvo::InteractiveCloth& c) { return c.GetDamping(); }, 2.0f, 1.0f,
     "value must be smaller than or equal to 1"},
    {"friction above 1", [](Norvo::InteractiveCloth& c, float v) { c.SetFriction(v); },
     [](const Norvo::InteractiveCloth& c) { return c.GetFriction(); }, 1.5f, 1.0f,
     "value must be smaller than or equal to 1"},
    {"density zero", [](Norvo::InteractiveCloth& c, float v) { c.SetDensity(v); },
     [](const Norvo::InteractiveCloth& c) { return c.GetDensity(); }, 0.0f, 0.0f, "value must be greater than 0"},
    {"pressure negative", [](Norvo::InteractiveCloth& c, float v) { c.SetPressure(v); },
     [](const Norvo::InteractiveCloth& c) { return c.GetPressure(); }, -2.0f, 0.0f,
     "value must be greater than or equal to 0"},
    {"attachment response above 1", [](Norvo::InteractiveCloth& c, float v) { c.SetAttachmentResponse(v); },
     [](const Norvo::InteractiveCloth& c) { return c.GetAttachmentResponse(); }, 3.0f, 1.0f,
     "value must be smaller than or equal to 1"},
};

TEST_F(Cloths, SettersClampWithTheirMessages)
{
    for (const ClampCase& c : kClampCases)
    {
        // A new cloth for each row keeps one row's value from affecting the next. The log capture
        // starts after the build, so it covers the setter call and not the building.
        Norvo::InteractiveCloth& cloth = MakeCloth();
        LogCapture log;
        c.set(cloth, c.value);
        EXPECT_TRUE(log.Contains(c.message)) << c.name;
        EXPECT_EQ(c.get(cloth), c.stored) << c.name;
    }
}

TEST_F(Cloths, ParameterChangesReachTheKitCloth)
{
    Norvo::InteractiveCloth& cloth = MakeCloth();
    PhysicsKit::Cloth* kit = cloth.GetKitCloth();
    cloth.SetBendingStiffness(0.5f);
    cloth.SetDamping(0.25f);
    cloth.SetUseGravity(false);
    cloth.SetSelfCollision(true);
    cloth.SetCollisionResponse(0.7f);
    EXPECT_EQ(kit->GetBendingStiffness(), 0.5f);
    EXPECT_EQ(kit->GetDampingCoefficient(), 0.25f);
    EXPECT_EQ(kit->GetCollisionResponseCoefficient(), 0.7f);
    // Bending, damping and collision response turn their flags on by being above zero. Gravity was
    // on by default, and its absence from the expected set shows that switching it off got
    // through.
    EXPECT_EQ(kit->GetFlags() & (PhysicsKit::kClothBending | PhysicsKit::kClothDamping | PhysicsKit::kClothGravity |
                                 PhysicsKit::kClothSelfCollision | PhysicsKit::kClothCollisionTwoWay),
              uint32_t(PhysicsKit::kClothBending | PhysicsKit::kClothDamping | PhysicsKit::kClothSelfCollision |
                       PhysicsKit::kClothCollisionTwoWay));
    // Going back to zero must clear the flag as well as the coefficient.
    cloth.SetBendingStiffness(0);
    EXPECT_EQ(kit->GetFlags() & PhysicsKit::kClothBending, 0u);
    EXPECT_EQ(cloth.GetKitCloth(), kit); // none of these rebuilds
}

TEST_F(Cloths, AMeshWithoutASeamHasNoRemap)
{
    ClothMeshOptions options;
    options.colors = true;
    // The grid reaches 0.5 * 0.25 * 4 = 0.5 to each side of its centre. Vertex 0 at local x -0.5
    // therefore lands at world x 0.5 for an object at x = 1.
    Norvo::InteractiveCloth& cloth = MakeCloth(options, Vector3f(1, 2, 3));
    EXPECT_TRUE(cloth.GetRemap().empty());
    EXPECT_EQ(cloth.GetSimulatedVertexCount(), 25u);
    EXPECT_EQ(cloth.GetDrawnVertexCount(), 25u);
    // The addresses are compared, not the contents: without a remap the drawn array is the
    // simulated array itself, with no copy to keep in step.
    EXPECT_EQ(&cloth.GetDrawnPositions(), &cloth.GetPositions());
    EXPECT_EQ(cloth.GetUV0().size(), 25u);
    EXPECT_EQ(cloth.GetColors()[3].g, 20);
    // Built in world space.
    EXPECT_FLOAT_EQ(cloth.GetPositions()[0].x, 1 - 0.5f);
    EXPECT_FLOAT_EQ(cloth.GetPositions()[0].y, 2);
    EXPECT_FLOAT_EQ(cloth.GetNormals()[0].y, 1);
    EXPECT_EQ(cloth.GetKitVertexCount(), 25u);
}

TEST_F(Cloths, AMeshWithAUVSeamKeepsItsRemapAndVertexCount)
{
    ClothMeshOptions options;
    options.seam = true;
    Norvo::InteractiveCloth& cloth = MakeCloth(options);
    // The mesh has 25 grid vertices and 5 copies of the last column. The remap has one entry per
    // drawn vertex, giving the simulated vertex it follows.
    ASSERT_EQ(cloth.GetRemap().size(), 30u);
    EXPECT_EQ(cloth.GetSimulatedVertexCount(), 25u);
    EXPECT_EQ(cloth.GetDrawnVertexCount(), 30u);
    EXPECT_EQ(cloth.GetDrawnPositions().size(), 30u);
    EXPECT_EQ(cloth.GetRemap()[25], 4u); // the copy of the first row's last vertex
    Step(3);
    // The drawn positions are spread from the simulated ones here, so reading them straight after
    // the steps could show older values.
    cloth.TakeUpSimulationResults();
    const std::vector<Vector3f>& drawn = cloth.GetDrawnPositions();
    for (int z = 0; z < 5; ++z)
        EXPECT_EQ(drawn[size_t(25 + z)], drawn[size_t(z * 5 + 4)]) << z; // both copies move as one
    // The cloth must have fallen from y = 2, or the equal copies above would prove nothing about
    // movement.
    EXPECT_LT(drawn[0].y, 2.0f);
}

TEST_F(Cloths, AMeshWithoutNormalsWarnsAndSimulatesWithZeroNormals)
{
    ClothMeshOptions options;
    options.normals = false;
    // The warning comes while the cloth is being built, so the capture has to begin before the
    // cloth is made.
    LogCapture log;
    Norvo::InteractiveCloth& cloth = MakeCloth(options);
    EXPECT_TRUE(log.Contains("Cloth simulation requires normals!"));
    ASSERT_NE(cloth.GetKitCloth(), nullptr);
    EXPECT_EQ(cloth.GetNormals()[0], Vector3f(0, 0, 0));
}

TEST_F(Cloths, ANonReadableMeshBuildsNoCloth)
{
    ClothMeshOptions options;
    options.readable = false;
    LogCapture log;
    Norvo::InteractiveCloth& cloth = MakeCloth(options);
    EXPECT_EQ(cloth.GetKitCloth(), nullptr);
    // With no kit cloth, setters still store their values and forces are dropped without harm to
    // the component.
    cloth.SetFriction(0.3f); // still usable
    cloth.AddForceAtPosition(Vector3f(0, 1, 0), Vector3f(0, 0, 0), 1, 0);
    EXPECT_EQ(cloth.GetFriction(), 0.3f);
}

TEST_F(Cloths, AFailedCookLogsAndLeavesAUsableComponent)
{
    Mesh* points = static_cast<Mesh*>(Object::Produce(ClassID::kMesh, 0, kMemBaseObject, kCreateObjectDefault));
    // Three vertices without any triangle list give the cooking nothing to build a cloth from.
    const Vector3f vertex[3] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 0, 1)};
    points->SetVertices(vertex, 3);
    Norvo::GameObject& object = MakeObject("Cloth", Vector3f(0, 0, 0), "InteractiveCloth");
    Norvo::InteractiveCloth& cloth = *object.QueryComponent<Norvo::InteractiveCloth>();
    LogCapture log;
    cloth.SetMesh(PPtr<Mesh>(points)); // no triangles
    EXPECT_TRUE(log.Contains("Failed cooking cloth"));
    EXPECT_EQ(cloth.GetKitCloth(), nullptr);
    cloth.SetThickness(0.1f);
    // Fixed updates and simulation must cope with a cloth component that has no kit cloth.
    Step(2);
    EXPECT_EQ(cloth.GetThickness(), 0.1f);
}

TEST_F(Cloths, ZeroRandomAccelerationGivesExactlyTheExternalOne)
{
    Norvo::InteractiveCloth& cloth = MakeCloth();
    cloth.SetExternalAcceleration(Vector3f(0.1f, 0.2f, 0.3f));
    Step(1);
    // Exact comparison is intended: a random range of zero must add nothing, not even a rounding
    // difference.
    EXPECT_EQ(cloth.GetKitCloth()->GetExternalAcceleration(), Vector3f(0.1f, 0.2f, 0.3f));
    cloth.SetRandomAcceleration(Vector3f(1, 0, 0));
    Step(1);
    const Vector3f applied = cloth.GetKitCloth()->GetExternalAcceleration();
    EXPECT_NE(applied.x, 0.1f);
    // A random range of 1 on x moves the result by at most 1 either way, so x stays within -0.9
    // and 1.1. The zero range on y leaves 0.2 untouched.
    EXPECT_LE(std::abs(applied.x - 0.1f), 1.0f);
    EXPECT_EQ(applied.y, 0.2f);
}

TEST_F(Cloths, TheRandomSequenceIsSharedAndRestartsAfterALevelLoad)
{
    // The sequence is global, so earlier tests may have advanced it. The reset makes the first
    // word predictable.
    ClothRandom::Reset();
    EXPECT_EQ(ClothRandom::NextWord(), 0xDBFFF5AAu); // the first draw from seed 1

    Norvo::InteractiveCloth& first = MakeCloth();
    Norvo::InteractiveCloth& second = MakeCloth();
    first.SetRandomAcceleration(Vector3f(1, 2, 3));
    second.SetRandomAcceleration(Vector3f(1, 2, 3));
    // The second round shows that the load callback really restarts the sequence. Without the
    // restart its clothes would continue with later draws and miss the expected values.
    for (int round = 0; round < 2; ++round)
    {
        GetGlobalCallbacks()[GlobalCallbacks::kDidLoadSceneCallbacks].Invoke(); // as a level load does
        Step(1);
        const Vector3f a = first.GetKitCloth()->GetExternalAcceleration();
        const Vector3f b = second.GetKitCloth()->GetExternalAcceleration();
        // Resetting again replays the draws the clothes have just used, which gives the expected
        // pair.
        ClothRandom::Reset();
        const Vector3f e1 = ClothRandom::NextAcceleration(Vector3f(1, 2, 3));
        const Vector3f e2 = ClothRandom::NextAcceleration(Vector3f(1, 2, 3));
        // One sequence: the two cloths took the first six draws between them.
        EXPECT_TRUE((a == e1 && b == e2) || (a == e2 && b == e1)) << round;
    }
}

TEST_F(Cloths, TheWakeUpCounterIsJustBelowFourTenths)
{
    const float counter = ClothWakeUpCounter();
    uint32_t bits;
    // Copying the bytes gives the exact bit pattern without breaking the aliasing rules. The
    // expected pattern is one step below that of 0.4f, a difference that a tolerance would hide.
    std::memcpy(&bits, &counter, 4);
    EXPECT_EQ(bits, 0x3ECCCCCCu);
}

TEST_F(Cloths, DisablingSleepsEnablingWakesAndASelfSleptClothWaitsForAChange)
{
    Norvo::InteractiveCloth& cloth = MakeCloth();
    PhysicsKit::Cloth* kit = cloth.GetKitCloth();
    cloth.SetEnabled(false);
    EXPECT_TRUE(kit->IsSleeping());
    // The component remembers that it caused this sleep itself, which is what allows enabling to
    // undo it.
    EXPECT_TRUE(cloth.IsSleptByEngine());
    EXPECT_TRUE(kit->GetFlags() & PhysicsKit::kClothStatic);
    cloth.SetEnabled(true);
    EXPECT_FALSE(kit->IsSleeping());
    EXPECT_FALSE(kit->GetFlags() & PhysicsKit::kClothStatic);

    // Changes still pending here would wake the cloth in the later step that expects it to go on
    // sleeping.
    Step(1);           // takes up the changes made so far
    kit->PutToSleep(); // the kit's own sleep
    // The cloth is already asleep by the kit's own decision, so disabling does not claim that
    // sleep and enabling must not end it.
    cloth.SetEnabled(false);
    cloth.SetEnabled(true);
    EXPECT_TRUE(kit->IsSleeping());
    Step(1);
    EXPECT_TRUE(kit->IsSleeping());
    // A changed parameter is a reason to simulate again, and it takes effect in the following
    // step.
    cloth.SetDamping(0.1f);
    Step(1);
    EXPECT_FALSE(kit->IsSleeping());
}

TEST_F(Cloths, AClothLoadedDisabledResumesWhenEnabled)
{
    mesh = MakeClothMesh();
    Norvo::GameObject& object = MakeObject("Cloth", Vector3f(0, 2, 0), "InteractiveCloth");
    Norvo::InteractiveCloth& cloth = *object.QueryComponent<Norvo::InteractiveCloth>();
    // Disabling comes before the mesh is set, so the kit cloth is built while the component is
    // already suspended and has to start asleep.
    cloth.SetEnabled(false);
    cloth.SetMesh(PPtr<Mesh>(mesh));
    cloth.AwakeFromLoad(kDefaultAwakeFromLoad);
    // Disabling and then waking from load must count as one suspension. With a count of 2 the
    // single enable below would leave the cloth asleep.
    EXPECT_EQ(cloth.GetSuspendCount(), 1);
    ASSERT_NE(cloth.GetKitCloth(), nullptr);
    EXPECT_TRUE(cloth.GetKitCloth()->IsSleeping());
    cloth.SetEnabled(true);
    EXPECT_EQ(cloth.GetSuspendCount(), 0);
    EXPECT_FALSE(cloth.GetKitCloth()->IsSleeping());
}

TEST_F(Cloths, DeactivationReleasesAndActivationRebuilds)
{
    Norvo::InteractiveCloth& cloth = MakeCloth();
    ASSERT_NE(cloth.GetKitCloth(), nullptr);
    cloth.GetGameObject()->SetActive(false);
    EXPECT_EQ(cloth.GetKitCloth(), nullptr);
    // Releasing the kit cloth also drops the simulated vertices, and activation has to build them
    // again from the mesh.
    EXPECT_EQ(cloth.GetSimulatedVertexCount(), 0u);
    cloth.GetGameObject()->SetActive(true);
    EXPECT_NE(cloth.GetKitCloth(), nullptr);
}

TEST_F(Cloths, TearFactorRebuildsOnlyWhenTearingSwitches)
{
    Norvo::InteractiveCloth& cloth = MakeCloth();
    EXPECT_EQ(cloth.GetPositions().size(), 25u);
    cloth.SetTearFactor(0.3f);
    // The kit cloth is fetched after the switch, because going from 0 to 0.3 turns tearing on and
    // replaces the one built before.
    PhysicsKit::Cloth* kit = cloth.GetKitCloth();
    ASSERT_NE(kit, nullptr);
    // Tearing splits vertices, so the arrays hold 2 * 25 = 50 places, of which 25 are in use at
    // first.
    EXPECT_EQ(cloth.GetPositions().size(), 50u); // twice the capacity
    EXPECT_TRUE(kit->GetFlags() & PhysicsKit::kClothTearable);
    EXPECT_FLOAT_EQ(kit->GetTearFactor(), 1.3f);
    // Tearing is already on, so this only updates the kit's factor to 1 + 0.5, and the same kit
    // cloth stays.
    cloth.SetTearFactor(0.5f);
    EXPECT_EQ(cloth.GetKitCloth(), kit);
    EXPECT_FLOAT_EQ(kit->GetTearFactor(), 1.5f);
    // The managed vertices of a tearable cloth include the reserve.
    EXPECT_EQ(cloth.GetPositions().size(), 2 * cloth.GetSimulatedVertexCount());
}

TEST_F(Cloths, TheSameDensityOrMeshDoesNotRebuild)
{
    Norvo::InteractiveCloth& cloth = MakeCloth();
    PhysicsKit::Cloth* kit = cloth.GetKitCloth();
    // 1.0 is already the default density, so nothing has changed and the costly build is not
    // repeated.
    cloth.SetDensity(1.0f);
    cloth.SetMesh(cloth.GetMesh());
    EXPECT_EQ(cloth.GetKitCloth(), kit);
    cloth.SetDensity(2.0f);
    // A pointer taken before the density change may no longer be valid, so the kit cloth is asked
    // for again.
    ASSERT_NE(cloth.GetKitCloth(), nullptr);
    EXPECT_EQ(cloth.GetKitCloth()->GetDensity(), 2.0f);
}

TEST_F(Cloths, AfterATearTheClothIsTornAndPressureStaysOff)
{
    // The last row of the cloth lies at z = 0.5, and the box begins at 0.95 - 0.5 = 0.45. That row
    // is inside the box, while the next one at 0.25 is outside and free to be pulled away.
    BoxCollider& holder = MakeBox(Vector3f(0, 2, 0.5f + 0.45f), Vector3f(2, 1, 1));
    Norvo::InteractiveCloth& cloth = MakeCloth();
    cloth.SetTearFactor(0.2f);
    ASSERT_TRUE(cloth.AttachToCollider(holder, false, false));
    cloth.SetExternalAcceleration(Vector3f(0, -400, 0));
    // The loop ends at the first tear and gives up after 40 steps, so a cloth that never tears
    // fails the check below instead of looping on.
    for (int i = 0; i < 40 && !cloth.IsTeared(); ++i)
        Step(1);
    EXPECT_TRUE(cloth.IsTeared());
    // Pressure needs a closed surface, which a torn cloth no longer has, so the flag stays off
    // despite the amount above zero.
    cloth.SetPressure(1.0f);
    EXPECT_EQ(cloth.GetKitCloth()->GetFlags() & PhysicsKit::kClothPressure, 0u);
    cloth.TakeUpSimulationResults();
    EXPECT_GT(cloth.GetSimulatedVertexCount(), 25u);
    // The UV array has the full capacity of 50, not the current vertex count, leaving places for
    // vertices that later tears add.
    EXPECT_EQ(cloth.GetUV0().size(), 50u);
}

TEST_F(Cloths, AttachingToADisabledColliderOnAnInactiveObjectAnswersFalse)
{
    BoxCollider& holder = MakeBox(Vector3f(0, 2, 0.5f + 0.45f), Vector3f(2, 1, 1));
    Norvo::InteractiveCloth& cloth = MakeCloth();
    holder.SetEnabled(false);
    holder.GetGameObject()->SetActive(false);
    EXPECT_FALSE(cloth.AttachToCollider(holder, false, false));
    // This collider was never attached, so detaching it has to be harmless.
    cloth.DetachFromCollider(holder); // ignored
}

TEST_F(Cloths, AClothHangsFromItsAttachedColliders)
{
    BoxCollider& holder = MakeBox(Vector3f(0, 2, 0.5f + 0.45f), Vector3f(2, 1, 1));
    mesh = MakeClothMesh();
    Norvo::GameObject& object = MakeObject("Cloth", Vector3f(0, 2, 0), "InteractiveCloth");
    Norvo::InteractiveCloth& cloth = *object.QueryComponent<Norvo::InteractiveCloth>();
    ClothAttachment attachment;
    attachment.m_Collider = PPtr<Collider>(&holder);
    // The attachment is listed before the mesh is set, so that it is there when the cloth is
    // built.
    cloth.GetAttachedColliders().push_back(attachment);
    cloth.SetMesh(PPtr<Mesh>(mesh));
    Step(100);
    cloth.TakeUpSimulationResults();
    // Vertex 20 begins the last row, 4 * 5 + 0, which the box holds at its starting height.
    EXPECT_NEAR(cloth.GetPositions()[20].y, 2.0f, 1e-3f); // the row inside the box
    // Vertex 0 is on the free edge, 1 metre from the held row, so hanging down brings it towards y
    // = 1.
    EXPECT_LT(cloth.GetPositions()[0].y, 1.3f);
}

TEST_F(Cloths, AClothDroppedOnASphereDrapesOverIt)
{
    Norvo::GameObject& ball = MakeObject("Ball", Vector3f(0, 0, 0), "SphereCollider");
    ball.QueryComponent<SphereCollider>()->SetRadius(0.5f);
    ClothMeshOptions options;
    options.size = 11;
    options.spacing = 0.2f;
    Norvo::InteractiveCloth& cloth = MakeCloth(options, Vector3f(0, 1, 0));
    cloth.SetThickness(0.05f);
    Step(150);
    cloth.TakeUpSimulationResults();
    const std::vector<Vector3f>& p = cloth.GetPositions();
    // Vertex 60 is the middle of the 11 x 11 grid, 5 * 11 + 5. It rests on top of the ball at the
    // radius plus the thickness, 0.5 + 0.05 = 0.55.
    EXPECT_NEAR(p[60].y, 0.55f, 0.06f);
    // Vertices 0 and 120 are opposite corners. The grid is 2 metres wide, so they reach past the
    // ball and hang below its centre.
    EXPECT_LT(p[0].y, 0.0f);
    EXPECT_LT(p[120].y, 0.0f);
}

TEST_F(Cloths, AForceAtAPositionWakesAndPushesTheCloth)
{
    Norvo::InteractiveCloth& cloth = MakeCloth();
    // With gravity off, any rise of the vertex comes from the force alone.
    cloth.SetUseGravity(false);
    cloth.GetKitCloth()->PutToSleep();
    // The position is where vertex 0 starts, so that vertex is the one checked for movement. The
    // call itself wakes the cloth, before any step has run.
    cloth.AddForceAtPosition(Vector3f(0, 5, 0), Vector3f(-0.5f, 2, -0.5f), 0.3f, 2);
    EXPECT_FALSE(cloth.GetKitCloth()->IsSleeping());
    Step(1);
    cloth.TakeUpSimulationResults();
    EXPECT_GT(cloth.GetPositions()[0].y, 2.0f);
}
} // namespace
