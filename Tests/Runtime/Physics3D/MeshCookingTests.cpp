/*
 * Checks the path from a Mesh to a kit mesh: extracting vertices and indices, cooking them to a
 * stream, and creating a kit object from that stream. The fixture supplies a unit quad without
 * triangles, and each test that needs indices sets its own through SetIndices. Most tests take the
 * whole path through Cook, while the last two work on the stream itself. Failures come back as
 * null together with a log message.
 */
#include "PhysicsTestFixture.h"

#include "Platform/PhysicsKit/KitMeshes.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/Physics3D/MemoryStream.h"
#include "Runtime/Physics3D/MeshCooking.h"
#include "Runtime/Physics3D/PhysicsWorld.h"
#include "Tests/Support/LogCapture.h"

class MeshCooking : public PhysicsTest
{
  protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        StartClasses();
        ASSERT_NE(GetPhysicsSDK(), nullptr);
        mesh = static_cast<Mesh*>(Object::Produce(ClassID::kMesh, 0, kMemBaseObject, kCreateObjectDefault));
        const Vector3f quad[4] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(1, 1, 0), Vector3f(0, 1, 0)};
        ASSERT_TRUE(mesh->SetVertices(quad, 4));
    }

    // Adds submeshes up to the requested index first, so a test can give each submesh its own
    // topology. A failed ASSERT here leaves only this helper, not the calling test.
    void SetIndices(const std::vector<uint16_t>& indices, int topology, int submesh = 0)
    {
        if (submesh >= mesh->GetSubMeshCount())
            mesh->SetSubMeshCount(submesh + 1, false);
        ASSERT_TRUE(mesh->SetTriangles(indices.data(), static_cast<uint32_t>(indices.size()), submesh, topology,
                                       Mesh::kIndices16Bit));
    }

    PhysicsKit::TriangleMesh* Cook(uint32_t flags, const Matrix4x4f& matrix = Matrix4x4f())
    {
        return static_cast<PhysicsKit::TriangleMesh*>(CookAndCreateMesh(*mesh, kCookTriangleMesh, matrix, flags));
    }

    Mesh* mesh = nullptr;
};

TEST_F(MeshCooking, OneTriangleReachesTheKitAsTwo)
{
    SetIndices({0, 1, 2}, kTopologyTriangles);
    PhysicsKit::TriangleMesh* cooked = Cook(0);
    ASSERT_NE(cooked, nullptr);
    // Both kit triangles carry the same three indices: the single triangle is repeated, not split.
    ASSERT_EQ(cooked->GetTriangleCount(), 2u);
    EXPECT_EQ(std::vector<uint32_t>(cooked->GetTriangle(0), cooked->GetTriangle(0) + 3),
              std::vector<uint32_t>(cooked->GetTriangle(1), cooked->GetTriangle(1) + 3));
}

TEST_F(MeshCooking, FlagFourFlipsTheWindingAndFlagZeroIgnoresTheMatrix)
{
    SetIndices({0, 1, 2, 0, 2, 3}, kTopologyTriangles);
    Matrix4x4f moved;
    moved.SetTranslate(Vector3f(10, 0, 0));
    PhysicsKit::TriangleMesh* plain = Cook(0, moved);
    // Flag 4 applies the matrix and swaps the second and third corner: vertex 1 moves from x = 1
    // to 11, and corners (0, 1, 2) become (0, 2, 1).
    PhysicsKit::TriangleMesh* flipped = Cook(4, moved);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(flipped, nullptr);
    EXPECT_EQ(plain->GetVertices()[1].x, 1.0f);
    EXPECT_EQ(flipped->GetVertices()[1].x, 11.0f);
    EXPECT_EQ(plain->GetTriangle(0)[1], flipped->GetTriangle(0)[2]);
    EXPECT_EQ(plain->GetTriangle(0)[2], flipped->GetTriangle(0)[1]);
}

TEST_F(MeshCooking, StripsBecomeTriangleLists)
{
    SetIndices({0, 1, 3, 2}, kTopologyTriangleStrip);
    PhysicsKit::TriangleMesh* cooked = Cook(0);
    ASSERT_NE(cooked, nullptr);
    EXPECT_EQ(cooked->GetTriangleCount(), 2u);
    // The strip's second triangle reads 1, 3, 2, which faces the other way from 0, 1, 3; swapping
    // its first two corners gives 3, 1, 2 and restores the facing.
    EXPECT_EQ(std::vector<uint32_t>(cooked->GetTriangle(1), cooked->GetTriangle(1) + 3),
              (std::vector<uint32_t>{3, 1, 2}));
}

TEST_F(MeshCooking, MeshesWithoutCollisionDataAreRefusedWithTheirMessage)
{
    SetIndices({0, 1, 2}, kTopologyTriangles);
    // One line submesh is enough to refuse the mesh, although submesh 0 holds a valid triangle.
    SetIndices({0, 1}, kTopologyLines, 1);
    {
        LogCapture log;
        EXPECT_EQ(Cook(0), nullptr);
        EXPECT_TRUE(log.Contains("Failed to extract collision data: non-triangle mesh."));
    }
    // The line submesh is still there, yet both entry points now report the access message, one
    // each, which makes the two counted below.
    mesh->SetIsReadable(false);
    LogCapture log;
    EXPECT_EQ(Cook(0), nullptr);
    EXPECT_EQ(CookMeshToNewStream(*mesh, kCookTriangleMesh), nullptr);
    EXPECT_EQ(
        log.CountContaining("CollisionMeshData couldn't be created because the mesh has been marked as non-accessible"),
        2u);
}

TEST_F(MeshCooking, ANewStreamHoldsTheCookedMeshAndConvexKindMakesAHull)
{
    SetIndices({0, 1, 2, 0, 2, 3}, kTopologyTriangles);
    MemoryStream* stream = CookMeshToNewStream(*mesh, kCookConvexMesh);
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(stream->OwnsBuffer());
    PhysicsKit::ConvexMesh* hull = static_cast<PhysicsKit::ConvexMesh*>(CreateMeshFromStream(kCookConvexMesh, *stream));
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(hull->GetVertexCount(), 4u);
    // The hull and the stream it was read from are released separately, each by its own call, and
    // releasing a null stream is accepted.
    ReleaseConvexMesh(hull);
    ReleaseStream(stream);
    ReleaseStream(nullptr);
}

TEST_F(MeshCooking, ACorruptCookedStreamMakesNoMesh)
{
    // Elements not listed are zero, so the stream is the full 40 bytes long and borrows this
    // array.
    const uint8_t junk[40] = {'K', 'M', 'S', 'H', 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F};
    MemoryStream stream(junk, sizeof(junk));
    LogCapture log;
    EXPECT_EQ(CreateMeshFromStream(kCookTriangleMesh, stream), nullptr);
    EXPECT_TRUE(log.Contains("invalid vertex or index counts"));
}
