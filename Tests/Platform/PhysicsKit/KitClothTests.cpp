// The kit's cloth solver: results in the caller's arrays, constraints, collisions, attachments,
// tearing, pressure, sleep and constraint targets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "KitTestWorld.h"
#include "Platform/PhysicsKit/KitCloth.h"
#include "Platform/PhysicsKit/KitClothMesh.h"
#include "Platform/PhysicsKit/KitCooking.h"

namespace
{
// A triangle mesh with three 16-bit indices per triangle, kept in plain arrays so that tests can
// alter it before cooking.
struct GridMesh
{
    std::vector<Vector3f> vertices;
    std::vector<uint16_t> indices;
};

// n x n vertices spaced `spacing` apart in the xz plane, centred on the origin.
GridMesh MakeGrid(int n, float spacing)
{
    GridMesh grid;
    // Half the width of the grid: for n = 5 and spacing 0.25 it is 0.5, so the coordinates run
    // from -0.5 to 0.5.
    const float offset = 0.5f * spacing * static_cast<float>(n - 1);
    // Rows follow z and x runs fastest, so vertex (x, z) has index z * n + x. The tests pick
    // particles by this rule: in a 5 x 5 grid 12 is the centre, in a 4 x 4 grid 12 to 15 are the
    // last row.
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x)
            grid.vertices.push_back(Vector3f(x * spacing - offset, 0, z * spacing - offset));
    for (int z = 0; z + 1 < n; ++z)
        for (int x = 0; x + 1 < n; ++x)
        {
            // The corners of one square: for n = 4 the first has a = 0, b = 1, c = 4, d = 5 and
            // gives triangles (0, 4, 1) and (1, 4, 5). Both wind so that their normals point to
            // +y.
            const uint16_t a = static_cast<uint16_t>(z * n + x), b = static_cast<uint16_t>(a + 1),
                           c = static_cast<uint16_t>(a + n), d = static_cast<uint16_t>(c + 1);
            grid.indices.insert(grid.indices.end(), {a, c, b, b, c, d});
        }
    return grid;
}

// A closed cube of 8 corners and 12 triangles, wound outwards.
GridMesh MakeCube(float half)
{
    GridMesh cube;
    // Bits 0, 1 and 2 of the index choose the sign of x, y and z: corner 5 is (+, -, +).
    for (int i = 0; i < 8; ++i)
        cube.vertices.push_back(Vector3f(i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half));
    cube.indices = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                    2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    return cube;
}

// Cooks meshes and creates cloths whose results land in the fixture's own arrays. The cloth gets
// raw pointers to them, so they must not be resized while it is being stepped.
class KitCloth : public KitTestWorld
{
  protected:
    void SetUp() override
    {
        KitTestWorld::SetUp();
        PhysicsKit::InitCooking(nullptr, &output);
    }
    void TearDown() override
    {
        // Cooking reports to the base fixture's output, so it is closed before the base is torn
        // down.
        PhysicsKit::CloseCooking();
        KitTestWorld::TearDown();
    }

    PhysicsKit::ClothMesh* Cook(const GridMesh& mesh)
    {
        // This local hides the fixture's member of the same name, which describes the cloth and
        // not the mesh.
        PhysicsKit::ClothMeshDescription description;
        description.numVertices = static_cast<uint32_t>(mesh.vertices.size());
        description.numTriangles = static_cast<uint32_t>(mesh.indices.size() / 3);
        description.points = mesh.vertices.data();
        description.triangles = mesh.indices.data();
        // Each mesh is cooked as tearable, so whether a cloth can tear is left to the flags passed
        // to MakeCloth.
        description.flags = PhysicsKit::kClothMesh16BitIndices | PhysicsKit::kClothMeshTearable;
        ByteStream stream;
        // A refused mesh gives null here, and MakeCloth passes that null on to its caller.
        if (!PhysicsKit::CookClothMesh(description, stream))
            return nullptr;
        return sdk->CreateClothMesh(stream);
    }

    // A cloth of the mesh at `position`, writing into this fixture's arrays with room for `factor` x
    // its vertices and indices.
    PhysicsKit::Cloth* MakeCloth(const GridMesh& mesh, const Vector3f& position, uint32_t flags, int factor = 1)
    {
        PhysicsKit::ClothMesh* cooked = Cook(mesh);
        if (!cooked)
            return nullptr;
        // The factor leaves spare room for vertices created by tearing: 16 vertices with factor 2
        // get 32 slots. Assigning also clears what an earlier cloth wrote.
        positions.assign(mesh.vertices.size() * factor, Vector3f(0, 0, 0));
        normals.assign(positions.size(), Vector3f(0, 0, 0));
        indices.assign(mesh.indices.size() * factor, 0);
        parents.assign(positions.size(), 0);
        // Fields not set here keep what the test put in the member beforehand, such as
        // collisionGroup or selfCollisionThickness.
        description.clothMesh = cooked;
        description.globalPose.position = position;
        description.flags = flags;
        description.thickness = 0.05f;
        PhysicsKit::ClothMeshData& data = description.meshData;
        data.positions = positions.data();
        data.normals = normals.data();
        data.maxVertices = static_cast<uint32_t>(positions.size());
        // The counts are passed by address: the solver reports through them how much of each array
        // it has filled.
        data.numVertices = &vertexCount;
        data.indices = indices.data();
        data.maxIndices = static_cast<uint32_t>(indices.size());
        data.numIndices = &indexCount;
        data.parentIndices = parents.data();
        data.maxParentIndices = static_cast<uint32_t>(parents.size());
        data.numParentIndices = &parentCount;
        // Must agree with the uint16_t element type of the index arrays.
        data.flags = PhysicsKit::kClothMeshData16BitIndices;
        return scene->CreateCloth(description);
    }

    PhysicsKit::Actor* AddSphere(const Vector3f& position, float radius)
    {
        PhysicsKit::ActorDescription actor;
        actor.globalPose.position = position;
        PhysicsKit::ShapeDescription sphere;
        sphere.type = PhysicsKit::kShapeSphere;
        sphere.radius = radius;
        actor.shapes.push_back(sphere);
        return scene->CreateActor(actor);
    }

    float LowestY() const
    {
        float y = 1e9f;
        // Stops at the reported count, since slots beyond it may be unused. With nothing written
        // the result is 1e9.
        for (uint32_t i = 0; i < vertexCount; ++i)
            y = std::min(y, positions[i].y);
        return y;
    }

    PhysicsKit::ClothDescription description;
    std::vector<Vector3f> positions, normals;
    std::vector<uint16_t> indices, parents;
    uint32_t vertexCount = 0, indexCount = 0, parentCount = 0;
};

TEST_F(KitCloth, StepWritesResultsIntoTheCallersArraysAndFallsOnlyWithGravity)
{
    const GridMesh grid = MakeGrid(5, 0.25f);
    PhysicsKit::Cloth* cloth = MakeCloth(grid, Vector3f(0, 5, 0), PhysicsKit::kClothGravity);
    ASSERT_NE(cloth, nullptr);
    EXPECT_EQ(vertexCount, 0u); // nothing before the first step
    Step(10);
    EXPECT_EQ(vertexCount, 25u);
    EXPECT_EQ(indexCount, grid.indices.size());
    EXPECT_EQ(parentCount, 25u);
    // Ten steps of 0.02 s free fall: about g t^2 / 2 = 0.196 m.
    EXPECT_NEAR(positions[12].y, 5.0f - 0.196f, 0.02f);
    EXPECT_NEAR(normals[12].y, 1.0f, 1e-3f); // flat cloth, triangles wound upwards
    EXPECT_EQ(parents[7], 7u);

    // Drops the gravity flag while the cloth is falling.
    cloth->SetFlags(0);
    const float y = positions[12].y;
    cloth->SetExternalAcceleration(Vector3f(0, 0, 0));
    for (uint32_t i = 0; i < 25; ++i)
        EXPECT_EQ(cloth->GetPosition(i).y, positions[i].y);
    Step(1);
    // Without gravity the cloth keeps the velocity it had: it still moves, no faster.
    const float fallen = y - positions[12].y;
    Step(1);
    // Equal drops in both steps mean constant velocity: after two steps the height is y minus
    // twice the first drop.
    EXPECT_NEAR(y - 2 * fallen, positions[12].y, 1e-3f);
}

TEST_F(KitCloth, ExternalAccelerationAddsToGravity)
{
    const GridMesh grid = MakeGrid(3, 0.25f);
    PhysicsKit::Cloth* cloth = MakeCloth(grid, Vector3f(0, 5, 0), 0);
    ASSERT_NE(cloth, nullptr);
    cloth->SetExternalAcceleration(Vector3f(10, 0, 0));
    Step(10);
    // Ten steps of 0.02 s make t = 0.2, so the centre moves 0.5 * 10 * 0.04 = 0.2 m along x. The
    // height stays, because the cloth has no gravity flag.
    EXPECT_NEAR(positions[4].x, 0.5f * 10 * 0.2f * 0.2f, 0.02f);
    EXPECT_NEAR(positions[4].y, 5.0f, 1e-4f);
}

TEST_F(KitCloth, AttachedClothHangsFromAShapeWithItsEdgesNearTheirRestLength)
{
    const GridMesh grid = MakeGrid(6, 0.2f);
    // The cloth's last row (z = +0.5) lies inside a thin static box.
    PhysicsKit::Actor* holder = AddBox(Vector3f(0, 3, 0.5f + 0.45f), false);
    ASSERT_NE(holder, nullptr);
    PhysicsKit::Cloth* cloth = MakeCloth(grid, Vector3f(0, 3, 0), PhysicsKit::kClothGravity);
    ASSERT_NE(cloth, nullptr);
    // The return value is the number of particles attached. The box starts at z = 0.95 - 0.5 =
    // 0.45, so it holds the row at 0.5 and not the one at 0.3.
    EXPECT_EQ(cloth->AttachToShape(holder->GetShape(0), 0), 6);
    Step(150);
    for (int x = 0; x < 6; ++x)
        EXPECT_NEAR(positions[30 + x].y, 3.0f, 1e-4f); // pinned row
    // The free row hangs about the cloth's length (1 m) below the pinned one.
    EXPECT_NEAR(positions[0].y, 2.0f, 0.15f);
    // Walks down column 2 and compares each pair of neighbouring rows with the 0.2 spacing,
    // allowing a fifth of it for stretch.
    for (int z = 0; z + 1 < 6; ++z)
        EXPECT_NEAR(Magnitude(positions[z * 6 + 2] - positions[(z + 1) * 6 + 2]), 0.2f, 0.04f);

    // Once detached, the row that was pinned at y = 3 must fall with the rest.
    cloth->DetachFromShape(holder->GetShape(0));
    Step(10);
    EXPECT_LT(positions[30].y, 2.99f);
}

TEST_F(KitCloth, ClothDroppedOnASphereDrapesOverIt)
{
    AddSphere(Vector3f(0, 0, 0), 0.5f);
    // The cloth is 2 m wide over a sphere 1 m across, so its edges overhang. Index 60 is the
    // centre, 0 and 120 are opposite corners.
    const GridMesh grid = MakeGrid(11, 0.2f);
    PhysicsKit::Cloth* cloth =
        MakeCloth(grid, Vector3f(0, 1, 0), PhysicsKit::kClothGravity | PhysicsKit::kClothBending);
    ASSERT_NE(cloth, nullptr);
    Step(150);
    // The centre rests on the top of the sphere (radius plus thickness); the corners hang below it.
    EXPECT_NEAR(positions[60].y, 0.55f, 0.05f);
    EXPECT_LT(positions[0].y, 0.0f);
    EXPECT_LT(positions[120].y, 0.0f);
    // No particle may end up inside the sphere; the bound is the bare radius, without the cloth's
    // thickness.
    for (uint32_t i = 0; i < vertexCount; ++i)
        EXPECT_GE(Magnitude(positions[i]), 0.5f) << i;
}

TEST_F(KitCloth, DisabledCollisionAndOtherGroupsFallThrough)
{
    AddPlane(1);
    const GridMesh grid = MakeGrid(3, 0.25f);
    // Set before MakeCloth, which leaves this field alone and creates the cloth from it.
    description.collisionGroup = 2;
    PhysicsKit::Cloth* cloth = MakeCloth(grid, Vector3f(0, 0.5f, 0), PhysicsKit::kClothGravity);
    ASSERT_NE(cloth, nullptr);
    Step(30);
    EXPECT_NEAR(LowestY(), 0.05f, 0.02f); // resting on the plane at its thickness
    // Takes effect on a cloth that already exists and rests on the plane. The next 0.6 s of fall
    // cover about 1.7 m, far past the limit of -0.5.
    scene->SetGroupCollisionFlag(2, 1, false);
    Step(30);
    EXPECT_LT(LowestY(), -0.5f);
    (void)cloth;
}

TEST_F(KitCloth, TwoWayCollisionPushesADynamicBody)
{
    PhysicsKit::Actor* box = AddBox(Vector3f(0, 0, 0), true);
    box->ClearBodyFlag(0);
    // Without gravity of its own, the box can gain downward speed just from the cloth landing on
    // it.
    box->RaiseBodyFlag(PhysicsKit::kBodyDisableGravity);
    const GridMesh grid = MakeGrid(5, 0.25f);
    PhysicsKit::Cloth* cloth =
        MakeCloth(grid, Vector3f(0, 0.6f, 0), PhysicsKit::kClothGravity | PhysicsKit::kClothCollisionTwoWay);
    ASSERT_NE(cloth, nullptr);
    // The cloth starts 0.1 m above the box's top at 0.5, so it arrives well within the 20 steps.
    cloth->SetCollisionResponseCoefficient(1.0f);
    Step(20);
    EXPECT_LT(box->GetLinearVelocity().y, -1e-3f);
}

TEST_F(KitCloth, TearingSplitsVerticesIntoTheReservedCapacity)
{
    const GridMesh grid = MakeGrid(4, 0.25f);
    PhysicsKit::Actor* holder = AddBox(Vector3f(0, 3, 0.375f + 0.45f), false);
    PhysicsKit::Cloth* cloth =
        MakeCloth(grid, Vector3f(0, 3, 0), PhysicsKit::kClothGravity | PhysicsKit::kClothTearable, 2);
    ASSERT_NE(cloth, nullptr);
    ASSERT_EQ(cloth->AttachToShape(holder->GetShape(0), 0), 4);
    cloth->SetTearFactor(1.2f);
    // A pull of about forty times gravity against the pinned row, to stretch the edges until they
    // tear.
    cloth->SetExternalAcceleration(Vector3f(0, -400, 0));
    Step(40);
    // More than the original 16 vertices proves that a split happened; 32 is the room that factor
    // 2 reserved and must not be exceeded.
    EXPECT_GT(vertexCount, 16u);
    EXPECT_LE(vertexCount, 32u);
    EXPECT_EQ(indexCount, grid.indices.size()); // splits keep the triangles
    // Vertices from 16 on come from splits, and each must name one of the original 16 as its
    // parent.
    for (uint32_t i = 16; i < vertexCount; ++i)
        EXPECT_LT(parents[i], 16u) << i;
    // Triangles may refer to split vertices, but never to a slot beyond the reported count.
    for (uint32_t i = 0; i < indexCount; ++i)
        EXPECT_LT(indices[i], vertexCount);
}

TEST_F(KitCloth, UntearableClothOnlyStretches)
{
    const GridMesh grid = MakeGrid(4, 0.25f);
    PhysicsKit::Actor* holder = AddBox(Vector3f(0, 3, 0.375f + 0.45f), false);
    // The same pull, pinned row and spare room as in the tearing test, but without kClothTearable,
    // so the vertex count has to stay at 16.
    PhysicsKit::Cloth* cloth = MakeCloth(grid, Vector3f(0, 3, 0), PhysicsKit::kClothGravity, 2);
    ASSERT_NE(cloth, nullptr);
    cloth->AttachToShape(holder->GetShape(0), 0);
    cloth->SetExternalAcceleration(Vector3f(0, -400, 0));
    Step(40);
    EXPECT_EQ(vertexCount, 16u);
}

TEST_F(KitCloth, TearableAttachmentLetsGoWhenPulledHard)
{
    const GridMesh grid = MakeGrid(4, 0.25f);
    PhysicsKit::Actor* holder = AddBox(Vector3f(0, 3, 0.375f + 0.45f), false);
    PhysicsKit::Cloth* cloth = MakeCloth(grid, Vector3f(0, 3, 0), PhysicsKit::kClothGravity);
    ASSERT_NE(cloth, nullptr);
    cloth->AttachToShape(holder->GetShape(0), PhysicsKit::kClothAttachmentTearable);
    // Under gravity alone the attachment must hold, which shows that the later release is caused
    // by the stronger pull. Particle 12 is the first of the attached row.
    Step(20);
    EXPECT_NEAR(positions[12].y, 3.0f, 1e-4f); // gravity alone does not tear it
    cloth->SetExternalAcceleration(Vector3f(0, -2000, 0));
    Step(20);
    EXPECT_LT(positions[12].y, 2.5f);
}

TEST_F(KitCloth, TwoWayAttachmentPullsItsBody)
{
    PhysicsKit::Actor* holder = AddBox(Vector3f(0, 3, 0.375f + 0.45f), true);
    // The holder would not sink by itself, so a drop in its height has to come from the cloth's
    // weight.
    holder->RaiseBodyFlag(PhysicsKit::kBodyDisableGravity);
    const GridMesh grid = MakeGrid(4, 0.25f);
    PhysicsKit::Cloth* cloth = MakeCloth(grid, Vector3f(0, 3, 0), PhysicsKit::kClothGravity);
    ASSERT_NE(cloth, nullptr);
    cloth->AttachToShape(holder->GetShape(0), PhysicsKit::kClothAttachmentTwoWay);
    cloth->SetAttachmentResponseCoefficient(1.0f);
    Step(30);
    EXPECT_LT(holder->GetGlobalPosition().y, 3.0f - 1e-3f);
    EXPECT_GT(holder->GetGlobalPosition().y, 2.0f); // pulled, not flung
}

TEST_F(KitCloth, PressureInflatesAClosedCloth)
{
    const GridMesh cube = MakeCube(0.5f);
    PhysicsKit::Cloth* cloth = MakeCloth(cube, Vector3f(0, 5, 0), PhysicsKit::kClothPressure);
    ASSERT_NE(cloth, nullptr);
    // Soft edges let the pressure enlarge the cube; stiff ones would hold its shape.
    cloth->SetStretchingStiffness(0.2f);
    cloth->SetPressure(2.0f);
    Step(30);
    // The corners are measured from their mean, so a drift of the whole cloth does not count as
    // growth. A corner starts 0.5 * sqrt(3) = 0.866 from it, and the test asks for at least a
    // tenth more.
    Vector3f centre(0, 0, 0);
    for (uint32_t i = 0; i < 8; ++i)
        centre += positions[i] / 8.0f;
    // Volume doubles: the corners move out by about 2^(1/3).
    EXPECT_GT(Magnitude(positions[0] - centre), 0.866f * 1.1f);
}

TEST_F(KitCloth, SelfCollisionKeepsLayersApart)
{
    // Two cloths would pass through each other; one cloth folded onto itself must not.
    GridMesh layers = MakeGrid(3, 0.25f);
    GridMesh upper = MakeGrid(3, 0.25f);
    // Appends a second sheet 0.5 above the first as vertices 9 to 17, hence the shift of 9 in its
    // indices. No triangle joins the sheets, so stretching can't keep them apart.
    for (Vector3f& v : upper.vertices)
        layers.vertices.push_back(v + Vector3f(0, 0.5f, 0));
    for (uint16_t i : upper.indices)
        layers.indices.push_back(static_cast<uint16_t>(i + 9));
    AddPlane();
    description.selfCollisionThickness = 0.1f;
    PhysicsKit::Cloth* cloth =
        MakeCloth(layers, Vector3f(0, 0.1f, 0), PhysicsKit::kClothGravity | PhysicsKit::kClothSelfCollision);
    ASSERT_NE(cloth, nullptr);
    Step(60);
    // Compares the centres of the two sheets, vertex 13 above and vertex 4 below, after the upper
    // one has had 1.2 s to come down.
    EXPECT_GT(positions[9 + 4].y - positions[4].y, 0.15f);
}

TEST_F(KitCloth, RestingClothSleepsAndWakesOnRequest)
{
    AddPlane();
    const GridMesh grid = MakeGrid(3, 0.25f);
    PhysicsKit::Cloth* cloth = MakeCloth(grid, Vector3f(0, 0.3f, 0), PhysicsKit::kClothGravity);
    ASSERT_NE(cloth, nullptr);
    EXPECT_FALSE(cloth->IsSleeping());
    // An awake cloth reports its 9 vertices as workload, a sleeping one 0.
    EXPECT_EQ(cloth->GetWorkload(), 9u);
    Step(150);
    EXPECT_TRUE(cloth->IsSleeping());
    EXPECT_EQ(cloth->GetWorkload(), 0u);
    // Cleared by hand, so that a value other than 0 after the step would show that the solver
    // wrote.
    vertexCount = 0;
    Step(1);
    EXPECT_EQ(vertexCount, 0u); // a sleeping cloth writes nothing

    cloth->WakeUp(0.4f);
    Step(1);
    EXPECT_EQ(vertexCount, 9u);
    cloth->PutToSleep();
    vertexCount = 0;
    Step(1);
    EXPECT_EQ(vertexCount, 0u);
}

TEST_F(KitCloth, DirectedForceMovesOnlyTheParticlesInItsRadius)
{
    const GridMesh grid = MakeGrid(5, 0.25f);
    PhysicsKit::Cloth* cloth = MakeCloth(grid, Vector3f(0, 2, 0), 0);
    ASSERT_NE(cloth, nullptr);
    // Keeps the edges soft, so that the pushed corner drags the rest of the cloth along as little
    // as possible.
    cloth->SetStretchingStiffness(0.01f);
    // Centred on vertex 0. The radius of 0.3 takes in its neighbours at 0.25 but not the diagonal
    // one at about 0.35; the opposite corner, 24, is some 1.4 m away and must stay put.
    cloth->AddDirectedForceAtPos(Vector3f(-0.5f, 2, -0.5f), Vector3f(0, 1, 0), 0.3f, PhysicsKit::kVelocityChange);
    Step(1);
    EXPECT_GT(positions[0].y, 2.005f);
    EXPECT_NEAR(positions[24].y, 2.0f, 1e-3f);
}

TEST_F(KitCloth, ConstraintTargetsLimitEachParticle)
{
    const GridMesh grid = MakeGrid(3, 0.25f);
    PhysicsKit::Cloth* cloth = MakeCloth(grid, Vector3f(0, 0, 0), PhysicsKit::kClothGravity);
    ASSERT_NE(cloth, nullptr);
    // The cloth sits at the origin, so the mesh's own vertices are also the world positions the
    // particles start from.
    std::vector<Vector3f> targets = grid.vertices;
    std::vector<Vector3f> up(9, Vector3f(0, 1, 0));
    std::vector<PhysicsKit::ClothConstrainCoefficients> coefficients(9);
    for (auto& c : coefficients)
        c.maxDistance = 0.1f;
    // A distance of 0 pins the centre particle to its target, while the others may stray up to
    // 0.1.
    coefficients[4].maxDistance = 0;
    // The second argument is the stride in bytes: 12 for a vector of three floats, 16 for a set of
    // coefficients. The arrays stay alive through all the steps below.
    cloth->SetConstrainPositions(targets.data(), 12);
    cloth->SetConstrainNormals(up.data(), 12);
    cloth->SetConstrainCoefficients(coefficients.data(), 16);
    Step(50);
    EXPECT_NEAR(Magnitude(positions[4] - targets[4]), 0.0f, 1e-4f);
    for (uint32_t i = 0; i < 9; ++i)
        EXPECT_LE(Magnitude(positions[i] - targets[i]), 0.1f + 1e-4f) << i;

    // The collision sphere behind each target keeps the particle from falling below it.
    for (auto& c : coefficients)
    {
        // The distance limit now allows a fall of 1 m, so it is the spheres that must hold the
        // particles up. The normals point up, which puts each sphere below its target.
        c.maxDistance = 1.0f;
        c.collisionSphereRadius = 0.5f;
    }
    cloth->SetConstrainCoefficients(coefficients.data(), 16);
    Step(50);
    for (uint32_t i = 0; i < 9; ++i)
        EXPECT_GE(positions[i].y, targets[i].y - 1e-3f) << i;
}

TEST_F(KitCloth, CookingRefusesBadMeshesAndTheSdkKeepsAMeshInUse)
{
    GridMesh bad = MakeGrid(2, 1.0f);
    // The 2 x 2 grid has vertices 0 to 3, so index 9 refers to none. Cooking must return failure
    // and leave a message in the output.
    bad.indices[2] = 9;
    EXPECT_EQ(Cook(bad), nullptr);
    EXPECT_FALSE(output.messages.empty());
    ByteStream empty;
    EXPECT_EQ(sdk->CreateClothMesh(empty), nullptr);

    const GridMesh grid = MakeGrid(2, 1.0f);
    PhysicsKit::Cloth* cloth = MakeCloth(grid, Vector3f(0, 0, 0), 0);
    ASSERT_NE(cloth, nullptr);
    PhysicsKit::ClothMesh* mesh = cloth->GetClothMesh();
    // The cloth still uses the mesh, so this release has no effect: the count stays at 1 and the
    // pointer remains usable for the second release, after the cloth is gone.
    sdk->ReleaseClothMesh(*mesh);
    EXPECT_EQ(sdk->GetClothMeshCount(), 1);
    scene->ReleaseCloth(*cloth);
    sdk->ReleaseClothMesh(*mesh);
    EXPECT_EQ(sdk->GetClothMeshCount(), 0);
    // A description without a mesh yields null and not an empty cloth.
    PhysicsKit::ClothDescription none;
    EXPECT_EQ(scene->CreateCloth(none), nullptr);
}
} // namespace
