// The renderer component: its stored settings, consistency check, bounds and the link to the
// particle system beside it.
#include <cmath>

#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/ParticleSystems/ParticleSystem.h"
#include "Runtime/ParticleSystems/Rendering/ParticleRenderAttributes.h"
#include "Runtime/ParticleSystems/Rendering/ParticleSystemRenderer.h"
#include "Tests/Runtime/ParticleSystems/ParticleSystemTestFixture.h"

namespace
{
// The game object also carries the ParticleSystem and Transform, which tests reach through
// GetGameObject.
ParticleSystemRenderer* MakeRenderer(const char* name = "Renderer")
{
    Norvo::GameObject* gameObject =
        Norvo::CreateGameObjectUnchecked(name, "Transform", "ParticleSystem", "ParticleSystemRenderer", nullptr);
    return gameObject->QueryComponent<ParticleSystemRenderer>();
}
} // namespace

TEST_F(ParticleSystemTest, RendererDefaultsAndTheClampsOfStoredValues)
{
    ParticleSystemRenderer* renderer = MakeRenderer();
    EXPECT_EQ(renderer->GetRendererType(), Renderer::kRendererParticleSystem);
    EXPECT_EQ(renderer->m_RenderMode, kRenderModeBillboard);
    EXPECT_FLOAT_EQ(renderer->m_MaxParticleSize, 0.5f);
    EXPECT_FLOAT_EQ(renderer->m_LengthScale, 2);
    EXPECT_FLOAT_EQ(renderer->m_NormalDirection, 1);

    struct Case
    {
        float maxSize, normalDirection, expectedMaxSize, expectedNormalDirection;
    };
    // The first two rows leave the ranges: a negative size goes to 0 and the normal direction is
    // held in [0, 1]. NAN must come out as 0, which a clamp built from plain comparisons can miss,
    // since every ordered comparison with NaN is false. The last row is in range and passes
    // unchanged.
    const Case cases[] = {{-1, 1.5f, 0, 1}, {NAN, -0.5f, 0, 0}, {0.25f, 0.5f, 0.25f, 0.5f}};
    for (const Case& c : cases)
    {
        // The fields are written directly, so out-of-range values stay in place until
        // CheckConsistency runs. The renderer is reused, so each row sets both fields.
        renderer->m_MaxParticleSize = c.maxSize;
        renderer->m_NormalDirection = c.normalDirection;
        renderer->CheckConsistency();
        EXPECT_FLOAT_EQ(renderer->m_MaxParticleSize, c.expectedMaxSize);
        EXPECT_FLOAT_EQ(renderer->m_NormalDirection, c.expectedNormalDirection);
    }
}

TEST_F(ParticleSystemTest, RendererRendersOnlyBesideAParticleSystem)
{
    ParticleSystemRenderer* renderer = MakeRenderer();
    renderer->UpdateSceneHandle();
    EXPECT_TRUE(renderer->IsRenderable());

    // Same steps as above but without a ParticleSystem on the object, so the missing neighbour
    // alone makes the difference.
    Norvo::GameObject* lone = Norvo::CreateGameObjectUnchecked("Lone", "Transform", "ParticleSystemRenderer", nullptr);
    ParticleSystemRenderer* alone = lone->QueryComponent<ParticleSystemRenderer>();
    alone->UpdateSceneHandle();
    EXPECT_FALSE(alone->IsRenderable());
}

TEST_F(ParticleSystemTest, RendererWorldBoundsFollowPositionAndRotationButNotScale)
{
    ParticleSystemRenderer* renderer = MakeRenderer();
    Transform* transform = renderer->GetGameObject()->QueryComponent<Transform>();
    transform->SetPosition(Vector3f(0, 0, 0));
    transform->SetRotation(Quaternionf(0, 0.70710677f, 0, 0.70710677f)); // 90° about y: local +z along world +x
    transform->SetLocalScale(Vector3f(3, 3, 3));
    // The rotation takes the centre (0, 0, 10) to (10, 0, 0) and swaps the x and z extents, so (1,
    // 2, 3) becomes (3, 2, 1). Had the scale of 3 been applied, the centre would be at 30 and the
    // y extent 6.
    renderer->SetLocalAABB(AABB(Vector3f(0, 0, 10), Vector3f(1, 2, 3)));
    const AABB world = renderer->GetWorldAABBNoScale();
    EXPECT_NEAR(world.m_Center.x, 10, 1e-4f);
    EXPECT_NEAR(world.m_Center.z, 0, 1e-4f);
    EXPECT_NEAR(world.m_Extent.x, 3, 1e-4f);
    EXPECT_NEAR(world.m_Extent.y, 2, 1e-4f);
}

TEST_F(ParticleSystemTest, DrawingLeavesTheStoredSizesAndColoursAlone)
{
    ParticleSystem* system = MakeSystem();
    system->EmitCount(3);
    system->GetSizeModule().enabled = true;
    system->GetSizeModule().curve.SetScalar(0.5f);
    system->GetColorModule().enabled = true;
    system->GetColorModule().gradient.maxColor = ColorRGBA32(0, 0, 0, 255);
    // A reference to the live buffer, so the reads after the computation would show any write to
    // the stored particles.
    ParticleBuffer& buffer = system->GetParticles();
    // An assertion rather than an expectation, because the next lines index element 0.
    ASSERT_EQ(buffer.Count(), 3u);
    const float storedSize = buffer.size[0];
    const uint32_t storedColor = buffer.color[0].GetUInt32();
    ParticleRenderData data;
    // Results go to data, for the half-open range from 0 to Count. The size is halved by the
    // constant curve, and the black gradient multiplies red down to 0.
    ComputeRenderAttributes(*system, buffer, 0, buffer.Count(), data);
    EXPECT_FLOAT_EQ(data.sizes[0], storedSize * 0.5f);
    EXPECT_EQ(data.colors[0].r, 0);
    EXPECT_FLOAT_EQ(buffer.size[0], storedSize);
    // The packed value compares the four channels at once.
    EXPECT_EQ(buffer.color[0].GetUInt32(), storedColor);
    EXPECT_TRUE(data.sheetIndices.empty());
}

TEST_F(ParticleSystemTest, WorldSpaceParticleBoundsArriveInTheRenderersFrame)
{
    ParticleSystemRenderer* renderer = MakeRenderer();
    Norvo::GameObject* gameObject = renderer->GetGameObject();
    gameObject->QueryComponent<Transform>()->SetRotation(Quaternionf(0, 0.70710677f, 0, 0.70710677f));
    ParticleSystem* system = gameObject->QueryComponent<ParticleSystem>();
    system->GetSettings().moveWithTransform = false;
    // Bounds are set by hand instead of simulated, and must be in place before FinishUpdate, which
    // passes them to the renderer. With moveWithTransform off they are in world space, centred on
    // (10, 0, 0).
    system->GetState().boundsMin = Vector3f(9, -1, -1);
    system->GetState().boundsMax = Vector3f(11, 1, 1);
    system->FinishUpdate();
    const AABB& local = renderer->GetLocalAABB();
    EXPECT_NEAR(local.m_Center.x, 0, 1e-4f);
    EXPECT_NEAR(local.m_Center.y, 0, 1e-4f);
    // The rotation turns local +z to world +x, so its inverse brings the world centre (10, 0, 0)
    // back to (0, 0, 10).
    EXPECT_NEAR(local.m_Center.z, 10, 1e-4f);
}

namespace
{
::Mesh* MakeMesh(int submeshes)
{
    ::Mesh* mesh = static_cast<::Mesh*>(Object::Produce(::Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    const Vector3f positions[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    mesh->SetVertices(positions, 4);
    // The submeshes have to exist before SetTriangles can fill them by number.
    mesh->SetSubMeshCount(submeshes, false);
    // Two triangles sharing the edge 1-2 make a square. These are the 6 indices the cache test
    // counts.
    const uint32_t indices[] = {0, 1, 2, 2, 1, 3};
    for (int s = 0; s < submeshes; ++s)
        mesh->SetTriangles(indices, 6, s, kTopologyTriangles, 0);
    return mesh;
}
} // namespace

TEST_F(ParticleSystemTest, MeshCacheCompactsUsableMeshesAndForgetsDeletedOnes)
{
    ParticleSystemRenderer* renderer = MakeRenderer();
    ::Mesh* first = MakeMesh(1);
    ::Mesh* third = MakeMesh(1);
    renderer->m_Mesh = first;
    renderer->m_Mesh2 = third;
    renderer->m_Mesh3 = MakeMesh(2); // two submeshes: not a particle mesh
    renderer->RefreshMeshCache();
    // Also a reference: after the deletion below it is read again without another
    // RefreshMeshCache.
    const ParticleMeshCache& cache = renderer->GetMeshCache();
    EXPECT_EQ(cache.GetUsableCount(), 2);
    EXPECT_EQ(cache.GetMesh(0), first);
    EXPECT_EQ(cache.GetMesh(1), third);
    EXPECT_EQ(cache.GetTriangles(0).size(), 6u);
    EXPECT_EQ(cache.GetTriangles(1).size(), 6u);

    // Each particle keeps its pick; both meshes get particles.
    int picks[2] = {0, 0};
    // The pick is a function of the seed and the mesh count, so calling twice must agree. It also
    // indexes picks, so it has to be 0 or 1.
    for (uint32_t seed = 0; seed < 200; ++seed)
    {
        const int pick = MeshIndexForParticle(seed, 2);
        EXPECT_EQ(pick, MeshIndexForParticle(seed, 2));
        ++picks[pick];
    }
    EXPECT_GT(picks[0], 0);
    EXPECT_GT(picks[1], 0);

    // Deleting empties the slot without closing the gap: third stays at index 1 instead of moving
    // to 0.
    DestroySingleObject(first);
    EXPECT_EQ(cache.GetMesh(0), nullptr);
    EXPECT_EQ(cache.GetMesh(1), third);
    EXPECT_EQ(cache.GetUsableCount(), 0); // the empty first slot ends the usable run
}
