// The cloth renderer: refilling its buffer from the cloth's drawn arrays, missing channels, white
// without colours, world-space bounds, and pausing the cloth while unseen.
#include <gtest/gtest.h>

#include <memory>

#include "BodyTestHelpers.h"
#include "ClothTestHelpers.h"
#include "PhysicsTestFixture.h"
#include "Platform/PhysicsKit/KitCloth.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/MeshRendering/Renderers/RenderersClasses.h"
#include "Runtime/Objects/Scene/BehaviourManager.h"
#include "Runtime/Physics3D/Cloth/ClothRenderer.h"
#include "Runtime/Physics3D/Cloth/InteractiveCloth.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Tests/Support/MeshRendering/RecordingVBO.h"

namespace
{
// Draws a simulated cloth through recording vertex buffers, so the tests can count uploads and
// inspect the bytes, layout and draw calls. The fixture makes one object with both a cloth and its
// renderer, and keeps the cloth in a member that the tests step and question directly. Simulation
// results flow from the kit cloth to the cloth component's arrays, and from there into the
// renderer's buffer and bounds. The recording services are installed before any renderer is made
// and outlive the physics teardown.
class ClothRenderers : public PhysicsTest
{
  protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        buffers.reset(new RecordingVBOServices());
        StartClasses();
    }
    void TearDown() override
    {
        // The base teardown goes first, so that renderers it destroys can still reach the buffer
        // services they got their buffers from.
        PhysicsTest::TearDown();
        buffers.reset();
    }
    void RegisterExtraClasses() override { RegisterRenderersClasses(); }

    // Without a mesh the cloth component exists but has no vertices, which is the empty case for
    // bounds and drawing. Each call also repoints the shared cloth member at the new object.
    ClothRenderer& MakeRenderer(const ClothMeshOptions& options, bool withMesh = true)
    {
        Norvo::GameObject& object = MakeObject("Flag", Vector3f(0, 2, 0), "InteractiveCloth", "ClothRenderer");
        cloth = object.QueryComponent<Norvo::InteractiveCloth>();
        if (withMesh)
            cloth->SetMesh(PPtr<Mesh>(MakeClothMesh(options)));
        return *object.QueryComponent<ClothRenderer>();
    }

    // The cast holds because the fixture's services hand out recording buffers. The renderer must
    // already have a buffer, as the pointer is dereferenced unchecked.
    RecordingVBO& Buffer(ClothRenderer& renderer) { return *static_cast<RecordingVBO*>(renderer.GetVertexBuffer()); }

    void Step(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // The fixed update runs before the simulation step, so changes made by a test reach
            // the kit cloth in the same round.
            GetFixedBehaviourManager().Update();
            manager->StepSimulation();
        }
    }

    static VertexChannelBindings Channels(uint32_t mask)
    {
        VertexChannelBindings channels;
        channels.sourceMask = mask;
        return channels;
    }

    std::unique_ptr<RecordingVBOServices> buffers;
    Norvo::InteractiveCloth* cloth = nullptr;
};

const uint32_t kPositionNormalColorUV0 = ClothRenderer::kChannelPosition | ClothRenderer::kChannelNormal |
                                         ClothRenderer::kChannelColor | ClothRenderer::kChannelUV0;

TEST_F(ClothRenderers, AMeshWithoutUVsDrawsPositionNormalAndColourAndRecordsUV0Missing)
{
    ClothMeshOptions options;
    options.uvs = false;
    ClothRenderer& renderer = MakeRenderer(options);
    EXPECT_EQ(renderer.GetPauseWhenNotVisible(), true);
    ASSERT_NE(renderer.GetVertexBuffer(), nullptr);
    renderer.Render(0, Channels(kPositionNormalColorUV0));
    RecordingVBO& buffer = Buffer(renderer);
    EXPECT_EQ(renderer.GetUploadedChannels(),
              uint32_t(ClothRenderer::kChannelPosition | ClothRenderer::kChannelNormal | ClothRenderer::kChannelColor));
    EXPECT_EQ(renderer.GetMissingChannels(), uint32_t(ClothRenderer::kChannelUV0));
    // Three floats of position, three of normal and four colour bytes make 12 + 12 + 4 = 28. The
    // missing UV0 takes no room in the vertex.
    EXPECT_EQ(buffer.vertexLayout.streams[0].stride, 28);
    EXPECT_EQ(buffer.vertexLayout.vertexCount, 25u);
    ASSERT_EQ(buffer.draws.size(), 1u);
    // Five vertices per side give 4 x 4 quads, with six indices for each: 96.
    EXPECT_EQ(buffer.draws[0].indexCount, 96u);
    EXPECT_EQ(buffer.draws[0].vertexCount, 25u);
    EXPECT_EQ(buffer.indices.size(), 96u);
}

TEST_F(ClothRenderers, AMeshWithoutColoursIsDrawnWhite)
{
    ClothRenderer& renderer = MakeRenderer(ClothMeshOptions());
    renderer.Render(0, Channels(kPositionNormalColorUV0));
    RecordingVBO& buffer = Buffer(renderer);
    // The byte offsets in the loop below rest on this stride: position 12, normal 12, colour 4 and
    // UV0 8. Colour therefore starts at byte 24, and a different layout must stop the test here.
    ASSERT_EQ(buffer.vertexLayout.streams[0].stride, 36);
    for (uint32_t v = 0; v < 25; ++v)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(buffer.vertexBytes[size_t(v) * 36 + 24 + size_t(c)], 255);
    EXPECT_EQ(renderer.GetMissingChannels(), 0u);
}

TEST_F(ClothRenderers, TheBufferIsRefilledOnlyForNewResultsOrMoreChannels)
{
    ClothRenderer& renderer = MakeRenderer(ClothMeshOptions());
    renderer.Render(0, Channels(ClothRenderer::kChannelPosition));
    RecordingVBO& buffer = Buffer(renderer);
    // The later checks count from this baseline, so they don't depend on how many uploads the
    // first draw needed.
    const int uploads = buffer.vertexUploads;
    renderer.Render(0, Channels(ClothRenderer::kChannelPosition));
    EXPECT_EQ(buffer.vertexUploads, uploads); // nothing new
    // The cloth has not moved, but the filled buffer lacks UV0, so a wider request forces a
    // refill.
    renderer.Render(0, Channels(ClothRenderer::kChannelPosition | ClothRenderer::kChannelUV0));
    EXPECT_EQ(buffer.vertexUploads, uploads + 1);
    Step(1);
    renderer.Render(0, Channels(ClothRenderer::kChannelPosition | ClothRenderer::kChannelUV0));
    EXPECT_EQ(buffer.vertexUploads, uploads + 2);
    EXPECT_EQ(cloth->GetKitVertexCount(), 0u); // consumed
    // A lost buffer has to be filled again even though there are no new results and the channels
    // are unchanged.
    buffer.lost = true;
    renderer.Render(0, Channels(ClothRenderer::kChannelPosition | ClothRenderer::kChannelUV0));
    EXPECT_EQ(buffer.vertexUploads, uploads + 3);
}

TEST_F(ClothRenderers, BoundsFollowTheWorldVerticesAndTheLocalBoundsIgnoreScale)
{
    ClothRenderer& renderer = MakeRenderer(ClothMeshOptions());
    Transform& transform = TransformOf(*cloth->GetGameObject());
    Step(10);
    renderer.RefreshFromCloth();
    const AABB& bounds = renderer.GetClothBounds();
    const std::vector<Vector3f>& p = cloth->GetPositions();
    float lowest = 1e9f;
    // The loop stops at the simulated count because the position array can be larger than that, as
    // it is for a tearable cloth.
    for (uint32_t i = 0; i < cloth->GetSimulatedVertexCount(); ++i)
        lowest = std::min(lowest, p[i].y);
    EXPECT_FLOAT_EQ(bounds.GetMin().y, lowest);
    EXPECT_NEAR(bounds.m_Center.x, 0.0f, 1e-4f);
    // Four gaps of 0.25 make the grid 1 wide, so its half extent is 0.5.
    EXPECT_NEAR(bounds.m_Extent.x, 0.5f, 1e-3f);
    // Moving and scaling the object moves nothing: the vertices are in world space.
    transform.SetLocalScale(Vector3f(3, 3, 3));
    renderer.UpdateTransformInfo();
    const TransformInfo& info = renderer.GetTransformInfo();
    EXPECT_EQ(info.transformType, 0);
    EXPECT_FLOAT_EQ(info.worldAABB.m_Center.y, bounds.m_Center.y);
    // The object stands at y = 2, so the local centre is the world centre less 2. The scale of 3
    // must not divide the local extent, which the next line checks.
    EXPECT_NEAR(info.localAABB.m_Center.y, bounds.m_Center.y - 2.0f, 1e-4f);
    EXPECT_NEAR(info.localAABB.m_Extent.x, bounds.m_Extent.x, 1e-4f);
}

TEST_F(ClothRenderers, AClothWithoutVerticesHasEmptyBoundsAtTheOriginAndDrawsNothing)
{
    ClothRenderer& renderer = MakeRenderer(ClothMeshOptions(), false);
    renderer.UpdateBounds();
    EXPECT_EQ(renderer.GetClothBounds().m_Center, Vector3f(0, 0, 0));
    EXPECT_EQ(renderer.GetClothBounds().m_Extent, Vector3f(0, 0, 0));
    renderer.Render(0, Channels(ClothRenderer::kChannelPosition));
    EXPECT_TRUE(Buffer(renderer).draws.empty());
}

TEST_F(ClothRenderers, AnUnseenClothSleepsAndResumesWhenSeen)
{
    ClothRenderer& renderer = MakeRenderer(ClothMeshOptions());
    PhysicsKit::Cloth* kit = cloth->GetKitCloth();
    renderer.RendererBecameInvisible();
    EXPECT_TRUE(renderer.IsPausedByInvisibility());
    EXPECT_TRUE(kit->IsSleeping());
    renderer.RendererBecameVisible();
    EXPECT_FALSE(kit->IsSleeping());
    // The suspension made on going unseen has to be matched by one resume, or the cloth would stay
    // suspended.
    EXPECT_EQ(cloth->GetSuspendCount(), 0);

    renderer.SetPauseWhenNotVisible(false);
    renderer.RendererBecameInvisible();
    EXPECT_FALSE(kit->IsSleeping()); // simulates off-screen
    // The option changes while the cloth is unseen. Suspends and resumes must still balance, so
    // the count ends at 0 and not at -1 or 1.
    renderer.SetPauseWhenNotVisible(true);
    renderer.RendererBecameVisible();
    EXPECT_EQ(cloth->GetSuspendCount(), 0);
}
} // namespace
