/*
 * Checks what mesh renderers draw, on a device and vertex buffers that record calls instead of
 * drawing. The first tests render one renderer at a time and look at the submesh chosen, the mesh
 * used under non-uniform scale and the world box. The later ones hand lists of batch entries to
 * RenderMultiple and tell the paths apart by what was recorded: a chunk call for dynamic batching,
 * a draw on a mesh's own buffer for single drawing, and the batched draw count for static
 * batching. Recorded calls pile up, so tests clear them just before the calls they mean to count.
 */
#include <algorithm>
#include <string>

#include "Runtime/CameraRendering/BatchInstance.h"
#include "Runtime/GfxDevices/GfxDeviceStats.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/MeshFilter.h"
#include "Runtime/MeshRendering/Renderers/MeshRenderer.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Shading/Material.h"
#include "Tests/Runtime/MeshRendering/Renderers/RendererTestFixture.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class MeshRendererTest : public RendererTest
{
  protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        // Positions come from input 0; tests that need more channels extend a copy.
        m_Channels.Bind(kShaderChannelVertex, 0);
    }
    // What the render loop does for one renderer: submesh GetSubsetIndex(i) for every material slot.
    static void DrawLikeTheRenderLoop(Renderer& renderer, const VertexChannelBindings& channels)
    {
        for (int i = 0; i < renderer.GetMaterialCount(); ++i)
            renderer.Render(renderer.GetSubsetIndex(i), channels);
    }
    // Builds the entry by hand from the renderer's present transform, so the renderer must not
    // move between this and the draw.
    static BatchInstance Entry(MeshRenderer* renderer, int submesh = 0)
    {
        // Called for its effect, not its result: it brings the transform info up to date before
        // the matrix is copied below.
        renderer->GetWorldAABB();
        BatchInstance entry;
        entry.worldMatrix = renderer->GetTransformInfo().worldMatrix;
        entry.renderer = renderer;
        entry.subsetIndex = submesh;
        entry.transformType = renderer->GetTransformInfo().transformType;
        return entry;
    }
    // Compares only the start of each call, because the recorded text carries the arguments after
    // the name.
    int CountCalls(const std::string& prefix) const
    {
        const std::vector<std::string>& calls = m_Device->Calls();
        return int(std::count_if(calls.begin(), calls.end(),
                                 [&](const std::string& call) { return call.compare(0, prefix.size(), prefix) == 0; }));
    }
    // Each dynamic batch ends in one such call, so the number of chunks is the number of batches.
    std::vector<std::string> Chunks() const
    {
        std::vector<std::string> chunks;
        for (const std::string& call : m_Device->Calls())
            if (call.compare(0, 13, "DrawLastChunk") == 0)
                chunks.push_back(call);
        return chunks;
    }
    static Transform& TransformOf(Renderer* renderer)
    {
        return *static_cast<Transform*>(renderer->GetGameObject()->GetTransform());
    }

    VertexChannelBindings m_Channels;
};
} // namespace

TEST_F(MeshRendererTest, DrawsOneSubmeshPerMaterialAndClampsToTheLast)
{
    // One and two triangles give the submeshes 3 and 6 indices, which tells them apart in the
    // recorded draws.
    Mesh* mesh = MakeMesh({1, 2});
    MeshRenderer* renderer = MakeMeshRenderer(mesh, {MakeMaterial("A"), MakeMaterial("B"), MakeMaterial("C")});
    DrawLikeTheRenderLoop(*renderer, m_Channels);
    const std::vector<RecordingVBO::Draw>& draws = m_VBOs.Created().back()->draws;
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].indexCount, 3u);
    EXPECT_EQ(draws[1].indexCount, 6u);
    EXPECT_EQ(draws[2].firstIndexByte, mesh->GetSubMesh(1).firstByte) << "material C draws the last submesh again";

    MeshRenderer* fewer = MakeMeshRenderer(MakeMesh({1, 1, 1}), {MakeMaterial("A")});
    DrawLikeTheRenderLoop(*fewer, m_Channels);
    EXPECT_EQ(m_VBOs.Created().back()->draws.size(), 1u) << "submeshes without a material are not drawn";
}

TEST_F(MeshRendererTest, MeshFilterGivesItsMeshToARendererAddedLater)
{
    Mesh* mesh = MakeMesh({1});
    Norvo::GameObject* gameObject = Norvo::CreateGameObjectUnchecked("Late", "Transform", "MeshFilter", nullptr);
    // The mesh is set while the object has no renderer to tell, so the one added later has to
    // fetch it from the filter.
    gameObject->QueryComponent<MeshFilter>()->SetSharedMesh(mesh);
    Norvo::AddComponentUnchecked(*gameObject, ClassID::kMeshRenderer);
    MeshRenderer* renderer = gameObject->QueryComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetSharedMesh(), PPtr<Mesh>(mesh));
    EXPECT_EQ(renderer->GetMeshForRendering(), mesh);
}

TEST_F(MeshRendererTest, DeletedMeshIsForgottenAndDrawsNothing)
{
    Mesh* mesh = MakeMesh({1});
    MeshRenderer* renderer = MakeMeshRenderer(mesh, {MakeMaterial("A")});
    ASSERT_EQ(renderer->GetMeshForRendering(), mesh);
    // Only the message is sent and the mesh itself still exists, so the renderer must drop it
    // because of the message and not because a lookup fails.
    mesh->SendUserMessage(Messages::kDidModifyMeshDelete);
    EXPECT_EQ(renderer->GetMeshForRendering(), nullptr);
    renderer->Render(0, m_Channels); // nothing to draw, nothing to crash on
}

TEST_F(MeshRendererTest, NonUniformScaleDrawsAScaledCopyKeptWhileTheScaleHolds)
{
    Mesh* mesh = MakeMesh({1});
    MeshRenderer* renderer = MakeMeshRenderer(mesh, {MakeMaterial("A")});
    Transform& transform = TransformOf(renderer);
    transform.SetLocalScale(Vector3f(1, 2, 1));
    Mesh* scaled = renderer->GetMeshForRendering();
    ASSERT_NE(scaled, mesh);
    ASSERT_NE(scaled, nullptr);
    // Vertex 2 of the test triangle is (0, 1, 0), so its y reads the scale directly.
    EXPECT_FLOAT_EQ(scaled->GetVertexData().MakeStrideIterator<Vector3f>(kVertexChannelVertex)[2].y, 2.0f);

    // The difference is about 1e-6. Comparing scales exactly would rebuild the copy for such
    // rounding noise.
    transform.SetLocalScale(Vector3f(1, 2.000001f, 1));
    EXPECT_EQ(renderer->GetMeshForRendering(), scaled) << "a change within 1e-5 keeps the copy";
    EXPECT_FLOAT_EQ(scaled->GetVertexData().MakeStrideIterator<Vector3f>(kVertexChannelVertex)[2].y, 2.0f);

    transform.SetLocalScale(Vector3f(1, 3, 1));
    Mesh* rebuilt = renderer->GetMeshForRendering();
    EXPECT_FLOAT_EQ(rebuilt->GetVertexData().MakeStrideIterator<Vector3f>(kVertexChannelVertex)[2].y, 3.0f);

    transform.SetLocalScale(Vector3f(1, 1, 1));
    EXPECT_EQ(renderer->GetMeshForRendering(), mesh);
    EXPECT_FALSE(renderer->HasScaledMesh()) << "a uniform scale again destroys the copy";
}

TEST_F(MeshRendererTest, NonUniformScaleIsDrawnInScaledSpace)
{
    MeshRenderer* renderer = MakeMeshRenderer(MakeMesh({1}), {MakeMaterial("A")});
    TransformOf(renderer).SetLocalScale(Vector3f(1, 2, 1));
    // The triangle's y range of 0 to 1 becomes 0 to 2, so centre and extent are both 1.
    const AABB& world = renderer->GetWorldAABB();
    EXPECT_FLOAT_EQ(world.m_Center.y, 1.0f);
    EXPECT_FLOAT_EQ(world.m_Extent.y, 1.0f);
    // The scale is already in the copied vertices; keeping it in the matrix as well would apply it
    // twice.
    EXPECT_FLOAT_EQ(renderer->GetTransformInfo().worldMatrix.Get(1, 1), 1.0f) << "the matrix keeps no scale";

    // This path works out the box again without a transform change. The matrix has no scale to
    // offer, so a box built from the unscaled mesh would come out with an extent of 0.5.
    renderer->BoundsChanged(); // only the bounds are stale now
    EXPECT_FLOAT_EQ(renderer->GetWorldAABB().m_Extent.y, 1.0f) << "the world box keeps the scale";
}

// New texture coordinates keep the world box; new positions (with the box worked out again) move it,
// and a scaled copy follows both.
TEST_F(MeshRendererTest, TheWorldBoxFollowsTheMeshOnlyWhereItsBoxChanged)
{
    Mesh* mesh = MakeMesh({1});
    MeshRenderer* renderer = MakeMeshRenderer(mesh, {MakeMaterial("A")});
    TransformOf(renderer).SetLocalPosition(Vector3f(5, 0, 0));
    // The triangle spans 0 to 1 on x, so its centre is 5 + 0.5.
    EXPECT_FLOAT_EQ(renderer->GetWorldAABB().m_Center.x, 5.5f);

    const Vector2f uv[] = {Vector2f(0, 0), Vector2f(1, 0), Vector2f(0, 1)};
    EXPECT_EQ(renderer->GetMeshForRendering(), mesh);
    mesh->SetUv(0, uv, 3);
    EXPECT_FLOAT_EQ(renderer->GetWorldAABB().m_Center.x, 5.5f);
    EXPECT_EQ(renderer->GetMeshForRendering(), mesh) << "a uniform scale needs no copy";
    // The change of coordinates must not leave the renderer in a state where later moves are
    // missed.
    TransformOf(renderer).SetLocalPosition(Vector3f(6, 0, 0));
    EXPECT_FLOAT_EQ(renderer->GetWorldAABB().m_Center.x, 6.5f) << "a move after the change still counts";

    const Vector3f wider[] = {Vector3f(0, 0, 0), Vector3f(3, 0, 0), Vector3f(0, 1, 0)};
    mesh->SetVertices(wider, 3);
    mesh->RecalculateBounds();
    // The mesh now spans 0 to 3 on x and the object is at 6: the centre is 6 + 1.5 and the extent
    // 1.5.
    EXPECT_FLOAT_EQ(renderer->GetWorldAABB().m_Center.x, 7.5f);
    EXPECT_FLOAT_EQ(renderer->GetWorldAABB().m_Extent.x, 1.5f);

    TransformOf(renderer).SetLocalScale(Vector3f(1, 2, 1));
    Mesh* scaled = renderer->GetMeshForRendering();
    ASSERT_NE(scaled, mesh);
    const Vector2f flipped[] = {Vector2f(1, 1), Vector2f(0, 1), Vector2f(1, 0)};
    // The copy has vertex data of its own, so a change to the source has to reach it although the
    // scale is the same. The first x was 0 before and is 1 now.
    mesh->SetUv(0, flipped, 3);
    EXPECT_FLOAT_EQ(
        renderer->GetMeshForRendering()->GetVertexData().MakeStrideIterator<Vector2f>(kVertexChannelTexCoord0)[0].x,
        1.0f)
        << "the scaled copy takes the new coordinates";
    EXPECT_FLOAT_EQ(renderer->GetWorldAABB().m_Extent.y, 1.0f);
}

TEST_F(MeshRendererTest, StaticallyBatchedBoundsAreTheUnionOfItsSubmeshes)
{
    // Eight submeshes of one triangle each; submesh s starts at x = 10 * s and is 1 wide.
    std::vector<int> triangles(8, 1);
    Mesh* combined = MakeMesh(triangles);
    MeshRenderer* renderer = MakeMeshRenderer(combined, {MakeMaterial("A"), MakeMaterial("B")});
    renderer->SetSubsetIndex(0, 4);
    renderer->SetSubsetIndex(1, 7);
    renderer->GetWorldAABB();
    const AABB& local = renderer->GetLocalAABB();
    // Submesh 4 starts at 40 and submesh 7 ends at 70 + 1 = 71. The box of the whole combined mesh
    // would start at 0.
    EXPECT_FLOAT_EQ(local.GetMin().x, 40.0f);
    EXPECT_FLOAT_EQ(local.GetMax().x, 71.0f);
    EXPECT_EQ(renderer->GetStaticBatchIndex(), combined->GetInstanceID());
}

TEST_F(MeshRendererTest, DynamicBatchingLimits)
{
    struct Case
    {
        int vertices;
        int channels;
        bool batches;
    };
    // The cases fit two limits, both inclusive: 300 vertices, and 900 vertices times channels. 300
    // * 3 and 225 * 4 are exactly 900, 300 * 4 = 1200 is too many, and 301 fails on the vertex
    // count alone.
    const Case cases[] = {{300, 3, true}, {300, 4, false}, {301, 1, false}, {225, 4, true}};
    Mesh* mesh = MakeMesh({1});
    for (const Case& c : cases)
        EXPECT_EQ(MeshRenderer::CanDynamicBatch(*mesh, (1u << c.channels) - 1, uint32_t(c.vertices)), c.batches)
            << c.vertices << " vertices, " << c.channels << " channels";
}

TEST_F(MeshRendererTest, SmallMeshesBatchUpTo32000Indices)
{
    // 1000 triangles over 100 distinct vertices: 3000 indices each, small enough to batch.
    std::vector<BatchInstance> entries;
    // Twenty meshes of 3000 indices make 60000 in all. Ten fit under 32000 with 30000 and an
    // eleventh would make 33000, so two batches of ten are expected, each with 10 * 100 = 1000
    // vertices.
    for (int r = 0; r < 20; ++r)
    {
        Mesh* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        std::vector<Vector3f> positions;
        for (int v = 0; v < 100; ++v)
            positions.push_back(Vector3f(float(v), float(r), 0));
        mesh->SetVertices(positions.data(), 100);
        std::vector<uint32_t> indices;
        // The indices wrap round the 100 vertices, which gives many indices while the vertex count
        // stays within the batching limit.
        for (int t = 0; t < 1000; ++t)
            for (int k = 0; k < 3; ++k)
                indices.push_back(uint32_t((t + k) % 100));
        mesh->SetTriangles(indices.data(), uint32_t(indices.size()), 0, kTopologyTriangles, 0);
        entries.push_back(Entry(MakeMeshRenderer(mesh, {MakeMaterial("A")})));
    }
    m_Device->ClearCalls();
    MeshRenderer::RenderMultiple(entries.data(), int(entries.size()), m_Channels);
    const std::vector<std::string> chunks = Chunks();
    ASSERT_EQ(chunks.size(), 2u);
    EXPECT_NE(chunks[0].find("1000 vertices, 30000 indices"), std::string::npos) << chunks[0];
    EXPECT_NE(chunks[1].find("1000 vertices, 30000 indices"), std::string::npos) << chunks[1];
}

TEST_F(MeshRendererTest, MeshesLackingAChannelTheShaderReadsStillBatch)
{
    // Positions only, under a pass that also reads uv: the device supplies the missing uv.
    VertexChannelBindings withUV = m_Channels;
    // The meshes from MakeMesh are batched here with a channel bound that they do not hold.
    withUV.Bind(kShaderChannelTexCoord0, 5); // the first texture coordinate input
    std::vector<BatchInstance> entries;
    for (int r = 0; r < 4; ++r)
        entries.push_back(Entry(MakeMeshRenderer(MakeMesh({8}), {MakeMaterial("A")})));
    m_Device->ClearCalls();
    LogCapture log;
    MeshRenderer::RenderMultiple(entries.data(), int(entries.size()), withUV);
    // An empty log matters as much as the single chunk: a mesh dropped from the batch with a
    // message would still leave one chunk.
    EXPECT_EQ(log.Count(), 0u) << "no geometry is left out";
    EXPECT_EQ(Chunks().size(), 1u) << "the four meshes share one batch";
}

TEST_F(MeshRendererTest, ABatchedMeshChangedEveryFrameIsNotUploadedToItsBuffer)
{
    // A batch reads the meshes' own arrays; their buffers wait until a mesh is drawn on its own.
    std::vector<Mesh*> meshes;
    std::vector<BatchInstance> entries;
    for (int r = 0; r < 3; ++r)
    {
        meshes.push_back(MakeMesh({1}));
        entries.push_back(Entry(MakeMeshRenderer(meshes.back(), {MakeMaterial("A")})));
    }
    const Vector3f moved[] = {Vector3f(0, 0, 0), Vector3f(2, 0, 0), Vector3f(0, 2, 0)};
    // Two frames, because the change in the second one reaches a mesh that has already been
    // batched.
    for (int frame = 0; frame < 2; ++frame)
    {
        meshes[0]->SetVertices(moved, 3);
        // Cleared in each frame, so the count below covers that frame's batch alone.
        m_Device->ClearCalls();
        MeshRenderer::RenderMultiple(entries.data(), int(entries.size()), m_Channels);
        EXPECT_EQ(Chunks().size(), 1u) << "frame " << frame;
    }
    // Added up over all buffers created so far, since a batch must not upload any of the meshes.
    int uploads = 0;
    for (RecordingVBO* vbo : m_VBOs.Created())
        uploads += vbo->vertexUploads;
    EXPECT_EQ(uploads, 0);

    // A list of one entry is not batched, so the mesh needs its own buffer and the delayed upload
    // happens here, once for both earlier changes.
    MeshRenderer::RenderMultiple(entries.data(), 1, m_Channels);
    ASSERT_FALSE(m_VBOs.Created().empty());
    EXPECT_EQ(m_VBOs.Created().back()->vertexUploads, 1) << "drawn alone, the mesh uploads what it holds";
    EXPECT_EQ(m_VBOs.Created().back()->draws.size(), 1u);
}

TEST_F(MeshRendererTest, LargeMeshesAreDrawnOneByOne)
{
    std::vector<BatchInstance> entries;
    // 101 triangles of three vertices each make 303, just over the limit of 300.
    for (int r = 0; r < 3; ++r)
        entries.push_back(Entry(MakeMeshRenderer(MakeMesh({101}), {MakeMaterial("A")})));
    m_Device->ClearCalls();
    MeshRenderer::RenderMultiple(entries.data(), int(entries.size()), m_Channels);
    EXPECT_TRUE(Chunks().empty());
    int draws = 0;
    for (RecordingVBO* vbo : m_VBOs.Created())
        draws += int(vbo->draws.size());
    EXPECT_EQ(draws, 3) << "303 vertices each: never batched";
    // Drawn separately, the vertices stay in each mesh's own space, so every draw needs its matrix
    // set first.
    EXPECT_EQ(CountCalls("SetWorldMatrix"), 3) << "each entry gets its own matrix";
}

TEST_F(MeshRendererTest, StaticallyBatchedRenderersShareOneDraw)
{
    Mesh* combined = MakeMesh({1, 1, 1});
    std::vector<BatchInstance> entries;
    for (int s = 0; s < 3; ++s)
    {
        MeshRenderer* renderer = MakeMeshRenderer(combined, {MakeMaterial("A")});
        // The entry and the renderer must name the same submesh of the combined mesh, so s is
        // given to both.
        renderer->SetSubsetIndex(0, s);
        entries.push_back(Entry(renderer, s));
    }
    // The counter keeps running over the frame, so the test compares it with its value before the
    // draw.
    const uint32_t batchedBefore = m_Device->GetFrameStats().batchedDrawCalls;
    m_Device->ClearCalls();
    MeshRenderer::RenderMultiple(entries.data(), int(entries.size()), m_Channels);
    EXPECT_EQ(m_Device->GetFrameStats().batchedDrawCalls, batchedBefore + 3) << "three meshes in one batch";
    EXPECT_EQ(CountCalls("SetWorldMatrix"), 1) << "the batch is drawn with one matrix";
    for (RecordingVBO* vbo : m_VBOs.Created())
        EXPECT_TRUE(vbo->draws.empty()) << "no entry is drawn on its own";
}
