/*
 * Checks where the legacy mesh emitter places its particles on a mesh, including malformed ones.
 * Tests build a mesh by hand, which also assigns it to the emitter, choose systematic or
 * interpolated placement, call Emit and compare positions with the corners of a unit square. No
 * frames are run, so the particles stay where they started.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/MeshFilter.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/ParticleSystems/Legacy/MeshParticleEmitter.h"
#include "Tests/Runtime/ParticleSystems/Legacy/LegacyParticleTestFixture.h"

namespace
{
class LegacyMeshEmitterTest : public LegacyParticleTest
{
  protected:
    void SetUp() override
    {
        LegacyParticleTest::SetUp();
        Norvo::GameObject* gameObject =
            Norvo::CreateGameObjectUnchecked("MeshEffect", "Transform", "MeshParticleEmitter", nullptr);
        m_Emitter = gameObject->QueryComponent<MeshParticleEmitter>();
        // Keeps the emitter's own motion out of the particle velocities.
        m_Emitter->emitterVelocityScale = 0;
        AdvanceTime(0.02f);
    }

    // A mesh of the vertices with one submesh of the indices as given (no checks: any count, any value).
    Mesh* MakeMesh(const std::vector<Vector3f>& vertices, const std::vector<uint16_t>& indices, int topology)
    {
        Mesh* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        mesh->SetVertices(vertices.data(), uint32_t(vertices.size()));
        std::vector<uint8_t>& buffer = mesh->GetIndexBuffer();
        // Each index takes two bytes in the raw buffer.
        buffer.resize(indices.size() * 2);
        std::memcpy(buffer.data(), indices.data(), buffer.size());
        SubMesh& submesh = mesh->GetSubMeshes()[0];
        submesh.firstByte = 0;
        submesh.indexCount = uint32_t(indices.size());
        submesh.topology = topology;
        // Each call replaces the emitter's mesh, so after several calls the last one made is in
        // use.
        m_Emitter->SetMesh(PPtr<Mesh>(mesh));
        return mesh;
    }

    MeshParticleEmitter* m_Emitter = nullptr;
};

const std::vector<Vector3f> kSquare = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(1, 1, 0), Vector3f(0, 1, 0)};

// Returns the corner within 0.00001 of the position, since the squared distance is compared with
// 1e-10, or -1 when there is none, as for a point inside a triangle.
int VertexAt(const Vector3f& position)
{
    for (size_t v = 0; v < kSquare.size(); ++v)
        if (SqrMagnitude(position - kSquare[v]) < 1e-10f)
            return int(v);
    return -1;
}

TEST_F(LegacyMeshEmitterTest, SystematicEmissionWalksTheVerticesAcrossCalls)
{
    MakeMesh(kSquare, {0, 1, 2, 0, 2, 3}, kTopologyTriangles);
    m_Emitter->m_Systematic = true;
    // The position in the vertex list survives both the end of a call and ClearParticles: the
    // first call ends at vertex 2, so the second starts at 3 and wraps to 0.
    const int expected[3][3] = {{0, 1, 2}, {3, 0, 1}, {2, 3, 0}};
    for (int call = 0; call < 3; ++call)
    {
        m_Emitter->ClearParticles();
        m_Emitter->Emit(3, 1.0f);
        ASSERT_EQ(m_Emitter->GetParticles().size(), 3u);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(VertexAt(m_Emitter->GetParticles()[size_t(i)].position), expected[call][i])
                << "call " << call << " particle " << i;
    }
}

TEST_F(LegacyMeshEmitterTest, ATriangleListUsesOnlyItsWholeTriangles)
{
    // Triangles 0-1-2 and 0-2-3 cover the square; the seventh index names a far vertex.
    std::vector<Vector3f> vertices = kSquare;
    vertices.push_back(Vector3f(100, 100, 100));
    // Seven indices make two whole triangles with one left over. Using the last index would pull
    // particles towards (100, 100, 100), beyond the limits checked below.
    MakeMesh(vertices, {0, 1, 2, 0, 2, 3, 4}, kTopologyTriangles);
    m_Emitter->m_InterpolateTriangles = true;
    m_Emitter->Emit(200, 1.0f);
    // The diagonal x = y separates the two triangles, so a particle on each side shows that both
    // were chosen.
    bool below = false, above = false;
    for (const Particle& p : m_Emitter->GetParticles())
    {
        ASSERT_LE(p.position.x, 1.0f + 1e-5f);
        ASSERT_LE(p.position.y, 1.0f + 1e-5f);
        (p.position.x > p.position.y ? below : above) = true;
    }
    EXPECT_TRUE(below && above); // both triangles are used
}

TEST_F(LegacyMeshEmitterTest, AStripSkipsItsDegenerateFirstTriangle)
{
    // Four strip indices give the triangles 0-0-1 and 0-1-2, and only the second has an area.
    MakeMesh(kSquare, {0, 0, 1, 2}, kTopologyTriangleStrip);
    m_Emitter->m_InterpolateTriangles = true;
    m_Emitter->Emit(200, 1.0f);
    int offTheEdge = 0; // the degenerate triangle 0-0-1 would put particles on y = 0
    for (const Particle& p : m_Emitter->GetParticles())
        offTheEdge += p.position.y > 1e-6f;
    EXPECT_EQ(offTheEdge, 200);
}

TEST_F(LegacyMeshEmitterTest, AnAllDegenerateStripEndsAtItsFirstVertex)
{
    // Both triangles of this strip collapse to a point, so the search for a usable one must come
    // to an end and settle on vertex 2.
    MakeMesh(kSquare, {2, 2, 2, 2}, kTopologyTriangleStrip);
    m_Emitter->m_InterpolateTriangles = true;
    m_Emitter->Emit(5, 1.0f);
    ASSERT_EQ(m_Emitter->GetParticles().size(), 5u);
    for (const Particle& p : m_Emitter->GetParticles())
        EXPECT_EQ(VertexAt(p.position), 2);
}

TEST_F(LegacyMeshEmitterTest, ShortSubmeshesAndBadIndicesStayInsideTheMesh)
{
    // Two indices make no triangle, so there is nothing to interpolate and the particles must sit
    // exactly on a vertex.
    MakeMesh(kSquare, {0, 1}, kTopologyTriangles);
    m_Emitter->m_InterpolateTriangles = true;
    m_Emitter->Emit(20, 1.0f);
    for (const Particle& p : m_Emitter->GetParticles())
        EXPECT_GE(VertexAt(p.position), 0);

    m_Emitter->ClearParticles();
    // Index 9 lies beyond the four vertices. The particles have to fall back to vertex 0 instead
    // of reading outside the vertex array.
    MakeMesh(kSquare, {0, 1, 9}, kTopologyTriangles);
    m_Emitter->Emit(20, 1.0f);
    for (const Particle& p : m_Emitter->GetParticles())
        EXPECT_EQ(VertexAt(p.position), 0);
}

TEST_F(LegacyMeshEmitterTest, WithoutAMeshParticlesStartAtTheEmitter)
{
    m_Emitter->Emit(3, 1.0f);
    ASSERT_EQ(m_Emitter->GetParticles().size(), 3u);
    for (const Particle& p : m_Emitter->GetParticles())
    {
        EXPECT_EQ(p.position, Vector3f(0, 0, 0));
        EXPECT_GT(p.energy, 0.0f);
    }
}
} // namespace

namespace
{
TEST_F(LegacyMeshEmitterTest, AMeshFilterBesideTheEmitterGivesItsMesh)
{
    Mesh* own = MakeMesh({Vector3f(9, 9, 9)}, {0, 0, 0}, kTopologyTriangles);
    Mesh* filtered = MakeMesh(kSquare, {0, 1, 2}, kTopologyTriangles);
    // Building the square also assigned it to the emitter, so the first mesh is put back.
    // Otherwise the test would pass without the filter being consulted.
    m_Emitter->SetMesh(PPtr<Mesh>(own));
    MeshFilter* filter =
        static_cast<MeshFilter*>(Norvo::AddComponentUnchecked(*m_Emitter->GetGameObject(), ClassID::kMeshFilter));
    ASSERT_NE(filter, nullptr);
    filter->SetSharedMesh(PPtr<Mesh>(filtered));
    m_Emitter->m_Systematic = true;
    m_Emitter->Emit(2, 1.0f);
    // Emitting has replaced the emitter's own mesh with the filter's, and the second particle sits
    // on vertex 1 of the square, whereas the first mesh has a single vertex at (9, 9, 9).
    EXPECT_EQ(m_Emitter->GetMesh(), PPtr<Mesh>(filtered));
    EXPECT_EQ(VertexAt(m_Emitter->GetParticles()[1].position), 1);
}
} // namespace
