/*
 * Draws terrain patches into recording vertex buffers and checks the bytes, uploads and draws that
 * arrive there. Some tests go through Frame, which selects levels, renders the tree and runs the
 * queued renderers for the camera; others call BuildPatchVertices on a buffer of their own and
 * need no frame. Every tree starts with huge node errors, so maximumLOD decides the level drawn
 * until a test lowers an error. The fixture owns the trees and drops them before the base
 * fixture's teardown.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/Intermediate/IntermediateRenderer.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/TerrainSystem/PatchIndices.h"
#include "Runtime/TerrainSystem/PatchMeshBuilder.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "Runtime/TerrainSystem/TerrainQuadTree.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "TerrainShaderFixture.h"
#include "Tests/Support/MeshRendering/RecordingVBO.h"

namespace
{
// Mirrors the bytes of one vertex in the buffer: eight floats, 32 bytes without padding. A change
// of the vertex layout must be repeated here, or VertexOf reads the wrong fields.
struct Vertex
{
    float position[3], normal[3], uv[2];
};

// i counts along x and j along z, each from 0 to 16. Vertex (3, 5) has index 56 and starts at byte
// 1792.
Vertex VertexOf(const RecordingVBO& buffer, int i, int j)
{
    Vertex v;
    std::memcpy(&v, buffer.vertexBytes.data() + static_cast<size_t>(i * 17 + j) * sizeof(Vertex), sizeof(Vertex));
    return v;
}

// As a node's error this is too large for a coarse patch to be accepted, so selection goes on down
// to the finest level that maximumLOD allows.
constexpr float kHuge = 1e6f;
} // namespace

// Terrains of 33 x 33 samples over 64 x 64 units: one level above full detail, 2 x 2 patches.
class PatchMeshes : public TerrainShaderTest
{
  protected:
    void SetUp() override
    {
        TerrainShaderTest::SetUp();
        GetRenderManager().SetWindowRect(Rectf(0, 0, 1024, 768));
        camera = &MakeCurrentCamera(~0u);
        camera->SetFieldOfView(60);
        static_cast<Transform*>(camera->GetGameObject()->GetTransform())->SetPosition(Vector3f(-20, 5, -20));
    }
    void TearDown() override
    {
        // Taken down in reverse order of making: the queued renderers first, then the trees they
        // came from, then what the base fixture set up.
        GetCameraIntermediateRenderers(*camera).Clear();
        trees.clear();
        TerrainShaderTest::TearDown();
    }
    TerrainData& MakeHills()
    {
        TerrainData& data = MakeData(33, Vector3f(64, 20, 64));
        FillHeights(data, [](int x, int z) { return 0.5f + 0.4f * std::sin(x * 0.7f) * std::cos(z * 0.3f); });
        return data;
    }
    TerrainQuadTree& MakeTree(TerrainData& data, const Vector3f& position = Vector3f(0, 0, 0))
    {
        // Each tree has its own heap allocation, so a returned reference stays valid when a second
        // MakeTree grows the vector.
        trees.emplace_back(new TerrainQuadTree(data.GetInstanceID(), position, -1));
        TerrainQuadTree& tree = *trees.back();
        for (const PatchNode& node : tree.GetNodes())
            tree.GetNode(node.x, node.y, node.level).error = kHuge;
        return tree;
    }
    int Frame(TerrainQuadTree& tree, int maximumLOD, float basemapDistance)
    {
        // The order matters: neighbour levels can only be evened out once levels are chosen, and
        // Render must see the final ones. Render queues renderers on the camera, and the loop
        // below makes them draw.
        tree.SelectLevels(*camera, maximumLOD, 5, basemapDistance);
        tree.EnforceNeighbourLevels();
        tree.Render(*camera, 0, false, nullptr);
        IntermediateRenderers& list = GetCameraIntermediateRenderers(*camera);
        const int count = list.GetCount();
        VertexChannelBindings channels;
        for (int i = 0; i < count; ++i)
            list.GetNodes()[i].renderer->Render(0, channels);
        // Left in place, these renderers would be drawn and counted again by the next Frame.
        list.Clear();
        return count;
    }
    void SetLayers(TerrainData& data, int count)
    {
        std::vector<SplatPrototype> layers(static_cast<size_t>(count));
        data.GetSplatDatabase().SetAlphamapResolution(16);
        data.GetSplatDatabase().SetBaseMapResolution(16);
        data.GetSplatDatabase().SetSplatPrototypes(layers);
    }

    RecordingVBOServices buffers;
    Camera* camera = nullptr;
    std::vector<std::unique_ptr<TerrainQuadTree>> trees;
};

TEST_F(PatchMeshes, APatchOfThreeSplatMaterialsBuildsItsVerticesOnce)
{
    AddBuiltinShaders();
    TerrainData& data = MakeHills();
    SetLayers(data, 10); // three layer materials
    TerrainQuadTree& tree = MakeTree(data);
    // 33 samples give levels 0 and 1, so a maximumLOD of 1 stops at the root and leaves a single
    // patch. The count is therefore one renderer per material.
    EXPECT_EQ(Frame(tree, 1, 1000), 3); // the root: near, three materials
    ASSERT_EQ(buffers.Created().size(), 1u);
    const RecordingVBO& buffer = *buffers.Created()[0];
    EXPECT_EQ(buffer.vertexUploads, 1);
    EXPECT_EQ(buffer.indexUploads, 1);
    EXPECT_EQ(buffer.draws.size(), 3u);
    EXPECT_EQ(buffer.draws[0].vertexCount, 289u);
    EXPECT_EQ(buffer.draws[0].topology, kPrimitiveTriangleStrip);

    // A base map distance of 0 puts the patch beyond it. The upload count staying at 1 shows that
    // the vertices last from frame to frame.
    EXPECT_EQ(Frame(tree, 1, 0), 1); // far: the base map only
    EXPECT_EQ(buffer.vertexUploads, 1);
}

TEST_F(PatchMeshes, VerticesFollowTheSamplesAndTheLastColumnEndsAtOne)
{
    TerrainData& data = MakeHills();
    TerrainQuadTree& tree = MakeTree(data);
    RecordingVBO buffer;
    PatchDrawParameters draw;
    // Patch (1, 0) of level 0 starts at sample 16, so its column 16 is sample 32, the terrain's
    // last. Samples lie 2 units apart, which puts that column at x = 64.
    BuildPatchVertices(data.GetHeightmap(), buffer, draw, 1, 0, 0, tree);
    EXPECT_EQ(draw.vertexCount, 289u);
    ASSERT_EQ(buffer.vertexBytes.size(), 289u * 32u);
    const Heightmap& heightmap = data.GetHeightmap();
    for (int j = 0; j <= 16; ++j)
    {
        const Vertex last = VertexOf(buffer, 16, j);
        EXPECT_EQ(last.uv[0], 1.0f);
        EXPECT_FLOAT_EQ(last.uv[1], j / 32.0f);
        EXPECT_FLOAT_EQ(last.position[0], 64.0f);
        EXPECT_FLOAT_EQ(last.position[1], heightmap.GetHeight(32, j));
        EXPECT_FLOAT_EQ(last.position[2], j * 2.0f);
    }
    // The lightmap coordinates read the splat coordinates' bytes.
    EXPECT_EQ(buffer.vertexLayout.channels[4].offset, buffer.vertexLayout.channels[3].offset);
    // A coarser patch steps over every second sample.
    BuildPatchVertices(heightmap, buffer, draw, 0, 0, 1, tree);
    // Level 1 doubles the step, so vertex (3, 5) of patch (0, 0) is sample (6, 10).
    EXPECT_FLOAT_EQ(VertexOf(buffer, 3, 5).position[1], heightmap.GetHeight(6, 10));
}

TEST_F(PatchMeshes, LinkedNeighboursShareTheirBorderNormals)
{
    // One hill across both terrains: the right one continues the left one's samples.
    TerrainData& leftData = MakeData(33, Vector3f(64, 20, 64));
    TerrainData& rightData = MakeData(33, Vector3f(64, 20, 64));
    auto hill = [](int x, int z) { return 0.5f + 0.4f * std::sin(x * 0.5f) * std::cos(z * 0.2f); };
    FillHeights(leftData, hill);
    // Column 0 here equals column 32 of the left terrain, so both hold the same heights along the
    // shared border.
    FillHeights(rightData, [&](int x, int z) { return hill(x + 32, z); });
    TerrainQuadTree& left = MakeTree(leftData);
    TerrainQuadTree& right = MakeTree(rightData, Vector3f(64, 0, 0));

    RecordingVBO unlinked, leftBuffer, rightBuffer;
    PatchDrawParameters draw;
    // Must be built before the links are set, as it is the reference that shows what linking
    // changes.
    BuildPatchVertices(leftData.GetHeightmap(), unlinked, draw, 1, 0, 0, left);
    // The right neighbour is the third argument and the left one the first. Both directions are
    // linked because each border is built from its own tree.
    left.SetNeighbors(nullptr, nullptr, &right, nullptr);
    right.SetNeighbors(&left, nullptr, nullptr, nullptr);
    BuildPatchVertices(leftData.GetHeightmap(), leftBuffer, draw, 1, 0, 0, left);
    BuildPatchVertices(rightData.GetHeightmap(), rightBuffer, draw, 0, 0, 0, right);
    bool anyDiffers = false;
    for (int j = 0; j <= 16; ++j)
    {
        const Vertex a = VertexOf(leftBuffer, 16, j), b = VertexOf(rightBuffer, 0, j);
        for (int c = 0; c < 3; ++c)
            EXPECT_FLOAT_EQ(a.normal[c], b.normal[c]) << j << " " << c;
        // One differing row is enough, since the slopes on some rows may happen to agree.
        anyDiffers = anyDiffers || VertexOf(unlinked, 16, j).normal[0] != a.normal[0];
    }
    EXPECT_TRUE(anyDiffers) << "without links the border reads its own clamped samples";
}

TEST_F(PatchMeshes, AnEdgeMaskChangeRebuildsOnlyTheIndices)
{
    TerrainData& wide = MakeData(129, Vector3f(128, 10, 128));
    TerrainQuadTree& tree = MakeTree(wide);
    Frame(tree, 1, 0); // all 16 patches of level 1, every mask 15
    // At level 1 a patch spans 32 samples, so this one starts at sample 64, just where node (0, 0)
    // of level 2 ends.
    PatchNode& patch = tree.GetNode(2, 0, 1);
    EXPECT_EQ(patch.edgeMask, 15);
    RecordingVBO* buffer = static_cast<RecordingVBO*>(patch.vertexBuffer);
    ASSERT_NE(buffer, nullptr);
    const int vertexUploads = buffer->vertexUploads, indexUploads = buffer->indexUploads;
    int plain = 0, stitched = 0;
    // Called for the counts alone; the returned arrays are not needed.
    GetPatchIndices(15, plain);
    GetPatchIndices(14, stitched);
    EXPECT_EQ(buffer->draws.back().indexCount, static_cast<uint32_t>(plain));

    tree.GetNode(0, 0, 2).error = 0; // drawn one level coarser on the patch's left
    Frame(tree, 1, 0);
    // Mask 15 loses bit 0, the side where a is 0, because the left neighbour is now coarser. The
    // patch's own samples are unchanged, so its buffer and vertices stay and just one index upload
    // is added.
    EXPECT_EQ(patch.edgeMask, 14);
    EXPECT_EQ(patch.vertexBuffer, buffer);
    EXPECT_EQ(buffer->vertexUploads, vertexUploads);
    EXPECT_EQ(buffer->indexUploads, indexUploads + 1);
    EXPECT_EQ(buffer->draws.back().indexCount, static_cast<uint32_t>(stitched));
    // Were the two strips equally long, the index counts checked above could not tell them apart.
    EXPECT_NE(plain, stitched);
}
