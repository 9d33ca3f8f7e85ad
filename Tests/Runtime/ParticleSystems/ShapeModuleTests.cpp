// Where new particles start and where they head: the analytic shapes, meshes and their cache, the
// axis of rotation, seeding and the consistency clamps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/ParticleSystems/ParticleSystem.h"
#include "Tests/Runtime/ParticleSystems/ParticleSystemTestFixture.h"

namespace
{
// Degrees in one radian, so dividing by it turns degrees into radians and multiplying turns
// radians back.
const float kDegrees = 57.2957795f;

// Runs a ShapeModule by itself on settings, run state and a particle buffer owned by the fixture,
// so most tests need no playing system. Emit prepares the particles and lets the shape change
// them, and the test then reads the result from m_Particles. Tests about loading and mesh notices
// go through a real ParticleSystem instead.
class ShapeModuleTest : public ParticleSystemTest
{
  protected:
    // n new particles at the emitter origin heading along +z at speed 1, white, then the shape.
    void Emit(ShapeModule& shape, size_t n, bool withAxis = false)
    {
        // A new buffer each time drops the last call's particles and its axis setting, so one test
        // can call Emit repeatedly with different shapes.
        m_Particles = ParticleBuffer();
        if (withAxis)
            m_Particles.SetUsesAxisOfRotation();
        m_Particles.Resize(n);
        for (size_t i = 0; i < n; ++i)
        {
            m_Particles.position[i] = Vector3f(0, 0, 0);
            m_Particles.velocity[i] = Vector3f(0, 0, 1);
            // Three unequal channels, so a test can tell a tinted colour from one left as it was.
            m_Particles.color[i] = ColorRGBA32(200, 100, 50, 255);
        }
        shape.Start(m_Settings, m_State, m_Particles, Matrix4x4f(), 0);
    }
    // One triangle in the z = 0 plane, optionally with normals (+z) and colours.
    static ::Mesh* MakeTriangleMesh(bool normals, bool colors, bool triangles = true)
    {
        ::Mesh* mesh = static_cast<::Mesh*>(Object::Produce(::Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // A right triangle with legs of length 1: a point lies on it when x >= 0, y >= 0 and x + y
        // <= 1, which is what the placement test checks.
        const Vector3f positions[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        mesh->SetVertices(positions, 3);
        if (normals)
        {
            const Vector3f up[] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
            mesh->SetNormals(up, 3);
        }
        if (colors)
        {
            const ColorRGBA32 red[] = {{255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}};
            mesh->SetColors32(red, 3);
        }
        mesh->SetSubMeshCount(1, false);
        // Without triangles the mesh still has its vertices and one submesh, but no indices.
        if (triangles)
        {
            const uint32_t indices[] = {0, 1, 2};
            mesh->SetTriangles(indices, 3, 0, kTopologyTriangles, 0);
        }
        return mesh;
    }
    // AwakeFromLoad must come last, because the shape picks up the mesh and its cache from the
    // fields set before it. Call this again after changing the mesh or the placement.
    void UseMesh(ShapeModule& shape, ::Mesh* mesh, int placement)
    {
        shape.type = ShapeModule::kMesh;
        shape.placementMode = placement;
        shape.m_Mesh = mesh;
        shape.AwakeFromLoad(m_Settings);
    }

    ParticleMainSettings m_Settings;
    ParticleRunState m_State;
    ParticleBuffer m_Particles;
};
} // namespace

TEST_F(ShapeModuleTest, TheDefaultConeTiltsDirectionsFromTheAxisToTwentyFiveDegreesAtTheRim)
{
    ShapeModule shape;
    ASSERT_TRUE(shape.enabled);
    // The limits below, radius 1 and 25 degrees, are those of the default cone, so a changed
    // default type should fail here first.
    ASSERT_EQ(shape.type, ShapeModule::kCone);
    Emit(shape, 400);
    float widest = 0.0f;
    for (size_t i = 0; i < m_Particles.Count(); ++i)
    {
        const Vector3f& p = m_Particles.position[i];
        const Vector3f& v = m_Particles.velocity[i];
        const float rho = std::sqrt(p.x * p.x + p.y * p.y);
        ASSERT_EQ(p.z, 0.0f);
        ASSERT_LE(rho, 1.0f + 1e-5f);
        ASSERT_NEAR(Magnitude(v), 1.0f, 1e-5f) << "the speed is kept";
        const float tilt = std::atan2(std::sqrt(v.x * v.x + v.y * v.y), v.z) * kDegrees;
        // The tangent of the tilt grows in proportion to the distance from the axis, not the angle
        // itself. Halfway out, tan 25° × 0.5 = 0.233, which is about 13.1 degrees rather than
        // 12.5.
        ASSERT_NEAR(tilt, std::atan(std::tan(25.0f / kDegrees) * rho) * kDegrees, 1e-3f);
        ASSERT_GE(Dot(Vector3f(p.x, p.y, 0), v), 0.0f) << "tilted outwards";
        widest = std::max(widest, tilt);
    }
    // More than 24 degrees needs a particle beyond about 0.955 of the radius, so the sample has to
    // be large enough to reach near the rim.
    EXPECT_GT(widest, 24.0f);
    EXPECT_LE(widest, 25.0f + 1e-3f);
}

TEST_F(ShapeModuleTest, ConeAnglesZeroAndNinetyGiveTheAxisAndThePlane)
{
    ShapeModule shape;
    shape.angle = 0.0f;
    Emit(shape, 50);
    for (size_t i = 0; i < m_Particles.Count(); ++i)
        ASSERT_EQ(m_Particles.velocity[i], Vector3f(0, 0, 1));
    shape.angle = 90.0f;
    // The shell puts each particle at distance 1 from the axis, where the tilt is the full cone
    // angle; at 90 degrees nothing is left along z except rounding.
    shape.type = ShapeModule::kConeShell;
    Emit(shape, 50);
    for (size_t i = 0; i < m_Particles.Count(); ++i)
    {
        ASSERT_NEAR(m_Particles.velocity[i].z, 0.0f, 1e-6f);
        ASSERT_NEAR(Magnitude(m_Particles.position[i]), 1.0f, 1e-5f) << "on the rim";
    }
}

TEST_F(ShapeModuleTest, BoxesHeadAlongZAndHemispheresStayAboveTheBase)
{
    ShapeModule shape;
    shape.type = ShapeModule::kBox;
    shape.boxX = 2.0f;
    Emit(shape, 100);
    for (size_t i = 0; i < m_Particles.Count(); ++i)
    {
        ASSERT_EQ(m_Particles.velocity[i], Vector3f(0, 0, 1));
        // Box sizes are full widths centred on the emitter: boxX = 2 allows x from -1 to 1, and
        // the default boxY allows y from -0.5 to 0.5.
        ASSERT_LE(std::fabs(m_Particles.position[i].x), 1.0f);
        ASSERT_LE(std::fabs(m_Particles.position[i].y), 0.5f);
    }
    for (int type : {ShapeModule::kHemisphere, ShapeModule::kHemisphereShell})
    {
        shape.type = type;
        Emit(shape, 200);
        for (size_t i = 0; i < m_Particles.Count(); ++i)
        {
            ASSERT_GE(m_Particles.position[i].z, 0.0f);
            ASSERT_LE(Magnitude(m_Particles.position[i]), 1.0f + 1e-5f);
            ASSERT_GE(m_Particles.velocity[i].z, 0.0f) << "outwards";
        }
    }
}

TEST_F(ShapeModuleTest, TheConsistencyStepClampsAfterALoad)
{
    ParticleSystem* source = MakeSystem("Source");
    ShapeModule& written = source->GetShapeModule();
    // Each value lies outside its range, some below and some above, so both ends of the clamping
    // are covered.
    written.radius = 0.0f;
    written.boxX = -1.0f;
    written.angle = 120.0f;
    written.type = 12;
    written.placementMode = -3;
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*source, bytes, 0x4000);
    ParticleSystem* target = MakeSystem("Target");
    ReadObjectFromVector(*target, bytes, 0x4000);
    const ShapeModule& read = target->GetShapeModule();
    // The radius stops at a small positive value, while a box side may be exactly zero.
    EXPECT_EQ(read.radius, 0.01f);
    EXPECT_EQ(read.boxX, 0.0f);
    EXPECT_EQ(read.angle, 90.0f);
    EXPECT_EQ(read.type, 9);
    EXPECT_EQ(read.placementMode, 0);
}

TEST_F(ShapeModuleTest, AMeshWithoutTrianglesPlacesNothingEvenOnVertices)
{
    ShapeModule shape;
    // The mesh does have vertices and normals, so the missing triangles alone must leave the
    // particles as Emit set them.
    UseMesh(shape, MakeTriangleMesh(true, false, false), ShapeModule::kVertex);
    Emit(shape, 5);
    for (size_t i = 0; i < m_Particles.Count(); ++i)
    {
        EXPECT_EQ(m_Particles.position[i], Vector3f(0, 0, 0));
        EXPECT_EQ(m_Particles.velocity[i], Vector3f(0, 0, 1));
    }
}

TEST_F(ShapeModuleTest, MeshPlacementLiesOnTheMeshAndTakesItsNormalsAndColours)
{
    ::Mesh* mesh = MakeTriangleMesh(true, true);
    ShapeModule shape;
    for (int placement : {ShapeModule::kVertex, ShapeModule::kEdge, ShapeModule::kTriangle})
    {
        UseMesh(shape, mesh, placement);
        Emit(shape, 100);
        for (size_t i = 0; i < m_Particles.Count(); ++i)
        {
            const Vector3f& p = m_Particles.position[i];
            ASSERT_EQ(m_Particles.velocity[i], Vector3f(0, 0, 1));
            ASSERT_GE(p.x, -1e-6f);
            ASSERT_GE(p.y, -1e-6f);
            ASSERT_LE(p.x + p.y, 1.0f + 1e-5f);
            if (placement == ShapeModule::kEdge)
            {
                // Only the edges x = 0 and x + y = 1 are accepted; a particle in the middle of the
                // edge y = 0 would fail here.
                ASSERT_TRUE(std::fabs(p.x) < 1e-5f || std::fabs(p.x + p.y - 1.0f) < 1e-5f) << "on an edge";
            }
            // Red × particle colour by ((tint + 1) × colour) >> 8.
            ASSERT_EQ(m_Particles.color[i].r, 200);
            // Red tint 255 gives (256 × 200) >> 8 = 200, while green tint 0 gives (1 × 100) >> 8 =
            // 0.
            ASSERT_EQ(m_Particles.color[i].g, 0);
        }
    }
}

TEST_F(ShapeModuleTest, AMeshWithoutNormalsOrColoursGivesZeroVelocityAndKeepsColours)
{
    ShapeModule shape;
    for (int placement : {ShapeModule::kVertex, ShapeModule::kTriangle})
    {
        UseMesh(shape, MakeTriangleMesh(false, false), placement);
        Emit(shape, 20);
        for (size_t i = 0; i < m_Particles.Count(); ++i)
        {
            // With no normal there is no direction to carry the speed, so the incoming +z velocity
            // is lost rather than kept.
            ASSERT_EQ(m_Particles.velocity[i], Vector3f(0, 0, 0));
            ASSERT_EQ(m_Particles.color[i].GetUInt32(), ColorRGBA32(200, 100, 50, 255).GetUInt32());
        }
    }
    // The shape still uses the last mesh of the loop, without normals; a random direction stands
    // in for the normal and the speed of 1 returns.
    shape.randomDirection = true;
    Emit(shape, 1);
    EXPECT_NEAR(Magnitude(m_Particles.velocity[0]), 1.0f, 1e-5f);
}

TEST_F(ShapeModuleTest, TrianglesIndexingPastTheVerticesAreSkippedWhenTheCacheIsBuilt)
{
    ::Mesh* mesh = MakeTriangleMesh(true, false);
    const uint16_t bad = 99;
    // Overwrites one index in place, so the triangle refers to vertex 99 of a mesh with three.
    // This has to precede UseMesh, which builds the cache.
    std::memcpy(mesh->GetIndexBuffer().data() + 2, &bad, sizeof bad);
    ShapeModule shape;
    UseMesh(shape, mesh, ShapeModule::kTriangle);
    EXPECT_TRUE(shape.GetMeshCache().GetTriangles().empty());
    Emit(shape, 3);
    EXPECT_EQ(m_Particles.position[0], Vector3f(0, 0, 0)) << "nothing to place on";
}

TEST_F(ShapeModuleTest, TheSystemHearsItsMeshChangeAndGoAway)
{
    ParticleSystem* system = MakeSystem();
    ::Mesh* mesh = MakeTriangleMesh(true, false, false);
    ShapeModule& shape = system->GetShapeModule();
    shape.type = ShapeModule::kMesh;
    shape.m_Mesh = mesh;
    system->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(shape.GetResolvedMesh(), mesh);
    EXPECT_TRUE(shape.GetMeshCache().GetTriangles().empty());
    const uint32_t indices[] = {0, 1, 2};
    mesh->SetTriangles(indices, 3, 0, kTopologyTriangles, 0);
    // AwakeFromLoad is not called again, so the new triangle can reach the cache only through the
    // mesh's change notice.
    mesh->SetChannelsDirty(0, true);
    EXPECT_EQ(shape.GetMeshCache().GetTriangles().size(), 1u) << "rebuilt on the change";
    DestroySingleObject(mesh);
    EXPECT_EQ(shape.GetResolvedMesh(), nullptr);
}

TEST_F(ShapeModuleTest, TwoSystemsWithTheSameSeedPlaceAlike)
{
    m_Settings.randomSeed = 1234;
    ShapeModule first, second;
    first.type = second.type = ShapeModule::kSphere;
    first.ResetSeed(m_Settings);
    second.ResetSeed(m_Settings);
    Emit(first, 30);
    // A copy, because the next Emit replaces the buffer.
    const std::vector<Vector3f> positions = m_Particles.position;
    Emit(second, 30);
    EXPECT_EQ(m_Particles.position, positions);
    for (const Vector3f& p : positions)
        EXPECT_LE(Magnitude(p), 1.0f + 1e-5f);
}

TEST_F(ShapeModuleTest, TheAxisOfRotationComesFromTheDirectionThePositionOrDefaultsToUp)
{
    ShapeModule shape;
    shape.type = ShapeModule::kBox;
    // A box of no size keeps the particle at the origin heading along +z, so z × direction and z ×
    // position are both zero and only the default is left.
    shape.boxX = shape.boxY = shape.boxZ = 0.0f;
    Emit(shape, 1, true);
    EXPECT_EQ(m_Particles.axisOfRotation[0], Vector3f(0, 1, 0)) << "at the origin along +z";

    shape.boxY = 2.0f; // positions (0, y, 0): axis z × p = (−y, 0, 0)
    Emit(shape, 20, true);
    for (size_t i = 0; i < m_Particles.Count(); ++i)
    {
        const float y = m_Particles.position[i].y;
        // Close to the origin z × p shrinks towards zero, so those particles are left out. At y =
        // 0.5 it is (-0.5, 0, 0), normalised to (-1, 0, 0).
        if (std::fabs(y) > 0.1f)
        {
            ASSERT_EQ(m_Particles.axisOfRotation[i], Vector3f(y > 0 ? -1.0f : 1.0f, 0, 0));
        }
    }

    shape.type = ShapeModule::kSphereShell; // outward directions: axis z × d
    Emit(shape, 20, true);
    for (size_t i = 0; i < m_Particles.Count(); ++i)
    {
        const Vector3f expected = Normalize(Cross(Vector3f(0, 0, 1), m_Particles.velocity[i]));
        // For a unit direction this is the squared sine of its angle to the z axis, so directions
        // within about 5.7 degrees of that axis, where the cross product is nearly zero, are
        // skipped.
        if (SqrMagnitude(Cross(Vector3f(0, 0, 1), m_Particles.velocity[i])) > 0.01f)
        {
            // Comparing x and y is enough, since a cross product with the z axis has no z part.
            ASSERT_NEAR(m_Particles.axisOfRotation[i].x, expected.x, 1e-5f);
            ASSERT_NEAR(m_Particles.axisOfRotation[i].y, expected.y, 1e-5f);
        }
    }
}
